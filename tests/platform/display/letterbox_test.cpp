#include "platform/display/letterbox.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(Letterbox, ThePointerFindsTheSameContentOnADenseScreen) {
    // A window of 200 x 200 points, and content half as wide as high between bars of 50 points.
    const std::pair<Point, Point> places[] = {
        {{50, 0}, {0, 0}}, {{100, 100}, {50, 100}}, {{150, 200}, {100, 200}}};
    for (const double density : {1.0, 1.5, 2.0}) {
        const PixelSize screen{static_cast<int>(200 * density), static_cast<int>(200 * density)};
        const Transform toContent = pointerToContent({100, 200}, screen, density);
        for (const auto& [pointer, content] : places) {
            const Point found = toContent.apply(pointer);
            EXPECT_NEAR(found.x, content.x, 1e-9) << density;
            EXPECT_NEAR(found.y, content.y, 1e-9) << density;
        }
    }
}

}  // namespace
}  // namespace bw::test
