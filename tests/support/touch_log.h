/// Writes touches down as words, for tests that care about who heard what in which order.
#pragma once

#include "platform/display/node.h"

#include <array>

namespace bw::test {

using Words = std::vector<std::string>;

inline std::string phaseName(TouchPhase phase) {
    constexpr std::array kNames{"began", "moved", "ended", "cancelled"};
    return kNames.at(static_cast<std::size_t>(phase));
}

/// Adds "NAME PHASE" to `log`, and answers `ends`.
inline TouchListener logTouches(Words& log, std::string name, bool ends = true) {
    return [&log, name = std::move(name), ends](const TouchEvent& event) {
        log.push_back(name + " " + phaseName(event.phase));
        return ends;
    };
}

}  // namespace bw::test
