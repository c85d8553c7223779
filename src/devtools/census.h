/// Everything that the running game holds: display nodes and scenes ("table"), pending callbacks
/// ("function"), and textures, sounds and bodies ("userdata").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bw {

struct Services;

struct Mark {
    std::string kind;
    std::string desc;                  ///< Its type; for a callback also where it was made.
    std::vector<std::string> holders;  ///< One for each way to it, in the order found. The roots' is "0".
};

/// By identity. That is the way to an object and not its address, so a screen that has been built anew is
/// the same screen, and only what has piled up counts as new.
using Census = std::map<std::string, Mark>;

Census takeCensus(Services& services);

}  // namespace bw
