/// What "scn_port" is entered with: the scene that it passes on to, and that scene's parameters.
#pragma once

#include <any>
#include <string>

namespace bw {

struct PortParams {
    std::string nextScene;
    std::any params;
};

}  // namespace bw
