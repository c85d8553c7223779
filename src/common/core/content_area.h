/// How many content units a screen shows. One side is fixed by the screen's shape and the other follows it.
#pragma once

#include "platform/base/geometry.h"

namespace bw {

Size contentAreaOf(PixelSize screen);

}  // namespace bw
