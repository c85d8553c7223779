/// Effects that no stage of ours uses: rising smoke, drifting dust, and the tutorial's plain frame.
#pragma once

#include "common/core/aparticle.h"

namespace bw {

struct Context;
class FocusedFrame;

/// Registers the particle type "Smoke" once it is made.
class SmokeEffect {
public:
    static constexpr const char* kType = "Smoke";

    explicit SmokeEffect(Context& ctx);

    /// One puff at content coordinates; when it is over the emitter goes and `onDone` is called.
    Node& newEmitter(Point at, std::function<void()> onDone = {});

private:
    Context& ctx_;
};

/// Registers the particle type "cross" once it is made.
class CrossDust {
public:
    static constexpr const char* kType = "cross";

    explicit CrossDust(Context& ctx);
    ~CrossDust() { uninit(); }
    CrossDust(const CrossDust&) = delete;
    CrossDust& operator=(const CrossDust&) = delete;

    /// Scatters dust until `uninit`; its node is named "emitter_fog" and the id.
    Node& newEmitter(const std::string& id, Point at);

    /// Takes away every emitter that it made.
    void uninit();

private:
    Context& ctx_;
    std::vector<EmitterName> emitters_;
};

/// The tutorial's frame for a step: the screen darkened but for a window at (20, 20) of 120 x 40, and
/// nothing below it touched. Throws `TableError` for an unknown step.
FocusedFrame& showTourFrame(Context& ctx, int step);

}  // namespace bw
