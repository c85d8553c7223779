/// The numbers and words that leap from a hit and sink away.
#pragma once

#include "platform/display/node.h"

#include <array>

namespace bw {

class Label;
class TuiNode;
struct Toolkit;

enum class LabelColor { white, yellow, blue, green, red };

/// Each colour has three labels, made at its first throw and used in turn.
class FloatingLabels final : public Group {
public:
    explicit FloatingLabels(Toolkit& toolkit) : toolkit_(toolkit) {}

    /// It drifts to the right for a `dir` of 1, and to the left for -1.
    void throwLabel(LabelColor color, const std::string& text, Point from, int dir);
    void clear();

private:
    struct Pooled {
        TuiNode* layout = nullptr;
        Label* caption = nullptr;
        Handle flight;
    };

    struct Pool {
        std::array<Pooled, 3> labels;
        std::size_t current = 0;
    };

    Pooled& take(LabelColor color);

    Toolkit& toolkit_;
    std::array<Pool, static_cast<int>(LabelColor::red) + 1> pools_;
};

}  // namespace bw
