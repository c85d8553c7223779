/// A full-screen scene built from a layout, which hears of the popups over it.
#pragma once

#include "common/ui/layout_owner.h"
#include "platform/display/scene_manager.h"

namespace bw {

class LayoutScene : public Scene, public LayoutOwner {
public:
    /// For a scene that has no layout, or puts something beneath it before it calls `loadLayout`.
    explicit LayoutScene(Toolkit& toolkit) : LayoutOwner(toolkit, *this) {}
    LayoutScene(Toolkit& toolkit, std::string_view layoutFile);

    void onHide() final;

    /// An override passes on to this whatever it does not handle.
    void onSceneEvent(const SceneEvent& event) override;

protected:
    /// It is being left, and its buttons are off.
    virtual void exitScene() {}

    virtual void overlayBegan(const std::string& /*popupName*/) {}

    /// `params` are those of the popup's closing; empty when it gave none.
    virtual void overlayEnded(const std::string& /*popupName*/, const std::any& /*params*/) {}
};

}  // namespace bw
