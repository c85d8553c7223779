/// A dialog over the current scene. Its constructor creates it; `MgrPopup` shows and removes it.
#pragma once

#include "common/ui/layout_owner.h"
#include "common/ui/popup_effects.h"

#include <any>

namespace bw {

class Popup : public Group, public LayoutOwner {
public:
    /// For a popup that builds its view by hand.
    explicit Popup(Toolkit& toolkit) : LayoutOwner(toolkit, *this) {}
    Popup(Toolkit& toolkit, std::string_view layoutFile);

    Group& bg = add<Group>();    ///< Holds the modal backdrop.
    Group& view = add<Group>();  ///< What the effects move.

    /// The name that it was opened by; empty until its constructor has returned.
    const std::string& sceneName() const { return sceneName_; }

    /// Closes it. `params` reach the scene below with `overlayEnded`.
    void hide(Effect effect = Effect::none, Millis time = 400ms, std::any params = {});

protected:
    virtual void enterScene(const std::any& /*params*/) {}     ///< At each showing, before the effect.
    virtual void didEnterScene(const std::any& /*params*/) {}  ///< After the effect.
    virtual void exitScene() {}                                ///< It starts to close; its buttons are off.
    virtual void didExitScene() {}                             ///< After the closing effect.
    virtual void destroyScene() {}                             ///< It is removed, with or without closing.

private:
    friend class MgrPopup;

    void onSilenced() final { effect_.close(); }

    std::string sceneName_;
    Scope effect_;
};

}  // namespace bw
