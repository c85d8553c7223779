#include "common/core/content_area.h"

#include <cstdint>

namespace bw {

Size contentAreaOf(PixelSize screen) {
    // Height over width in hundredths, a half rounded up.
    const auto shape = (std::int64_t{200} * screen.height + screen.width) / (std::int64_t{2} * screen.width);
    if (shape > 100) {
        const double width = shape == 133 ? 260 : 240;
        return {width, width * screen.height / screen.width};
    }
    const double height = shape == 67 ? 360 : shape == 75 ? 346 : 428;
    return {height * screen.width / screen.height, height};
}

}  // namespace bw
