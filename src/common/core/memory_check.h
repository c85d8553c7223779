/// Watches memory from the console.
#pragma once

#include "platform/base/handle.h"

namespace bw {
struct Core;
}

namespace bw::sptools {

double heapKilobytes();

/// Prints the sizes of the heap and of the textures every second.
Handle startMemoryChecking(Core& core);

}  // namespace bw::sptools
