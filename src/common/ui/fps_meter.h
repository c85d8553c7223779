/// Shows how many frames are drawn in a real second, and the memory that the textures take.
#pragma once

#include "platform/display/shapes.h"

#include <chrono>

namespace bw {

class OutlinedLabel;
class Platform;

class FpsMeter final : public Group {
public:
    /// At the bottom of the screen, above the whole game.
    static FpsMeter& show(Platform& platform);

    explicit FpsMeter(Platform& platform);

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    void measure();

    Platform& platform_;
    OutlinedLabel* label_;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    mutable int drawn_ = 0;
};

}  // namespace bw
