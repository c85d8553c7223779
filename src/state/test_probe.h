/// Asks the maker's test server whether there is a test build, and offers the player the way to it.
#pragma once

#include "platform/base/handle.h"

namespace bw {

struct Toolkit;

/// Sends nothing unless the build names a test server.
Handle sendTestProbe(Toolkit& toolkit);

}  // namespace bw
