/// The spotlight: darkens the screen around a hole, and points at the hole. It lies above everything and
/// outlasts a change of scene.
#pragma once

#include "common/core/sprite_data.h"
#include "platform/display/node.h"

namespace bw {

struct Core;

struct FocusParams {
    Rect rect;         ///< What is darkened.
    Rect focusedRect;  ///< The hole.
    Color color = kBlack;
    double alpha = 1;
    bool blockTouch = false;   ///< Only the hole lets touches through.
    SpriteDataPtr spriteData;  ///< Its "arrow" animation plays in the middle of the hole.
};

class FocusedFrame final : public Group {
public:
    static FocusedFrame& show(Core& core, const FocusParams& params);

    FocusedFrame(Core& core, const FocusParams& params);

    const Rect& hole() const { return hole_; }
    void clear() { removeSelf(); }

private:
    Rect hole_;
};

}  // namespace bw
