/*
 * Measures heap use and prints it with the texture memory from a repeating timer, whose callback
 * refers to core, so core must outlive it.
 */
#include "common/core/memory_check.h"

#include "common/core/core.h"

#include <fmt/core.h>

#include <malloc.h>

namespace bw::sptools {

double heapKilobytes() {
    // mallinfo2 counts large blocks mapped on their own apart from the rest, hence the sum.
    const auto heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

Handle startMemoryChecking(Core& core) {
    return core.platform.loop.every(1s, [&core] {
        const double textureMb = static_cast<double>(core.platform.textures.bytesHeld()) / 1048576;
        core.log.print(
            fmt::format("MEMORY = {:.3f} KB\tTEXTURE = {}", heapKilobytes(), numberText(textureMb)));
    });
}

}  // namespace bw::sptools
