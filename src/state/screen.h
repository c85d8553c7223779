/// The base classes of the game's scenes, dialogs and widgets: the toolkit's own, with the game at hand.
#pragma once

#include "common/ui/layout_scene.h"
#include "common/ui/popup.h"
#include "state/context.h"

namespace bw {

template <std::derived_from<LayoutOwner> Base>
class InGame : public Base {
public:
    /// For one that builds its view by hand, or calls `loadLayout` later.
    explicit InGame(Context& context) : Base(context), context_(context) {}
    InGame(Context& context, std::string_view layoutFile) : Base(context, layoutFile), context_(context) {}

protected:
    Context& ctx() const { return context_; }
    MgrGame& game() const { return context_.mgr_game; }
    const Tables& tables() const { return game().tables(); }
    ValueStore& values() const { return game().values; }
    const Items& items() const { return game().items; }
    RecPlayer& player() const { return game().playerRec; }

    /// The text of a key, with "{1}", "{2}"... filled in. The toasts take the same.
    template <class... Params>
    std::string text(std::string_view key, const Params&... params) const {
        return context_.mgr_lang.getString(key, {Value(params)...});
    }

    template <class... Params>
    void showtip(std::string_view key, const Params&... params) const {
        game().showtip(key, {Value(params)...});
    }

    template <class... Params>
    void showtip2(std::string_view key, const Params&... params) const {
        game().showtip2(key, {Value(params)...});
    }

    void audio(std::string_view name) const { game().audio(name); }

    Image& addIcon(Group& into, std::string_view icon) const {
        return into.add(game().icons.newItemSprite(icon));
    }

    /// Loops an animation of the common sprite at the group's origin.
    AnimatedSprite& addLoop(Group& into, std::string_view animation) const {
        AnimatedSprite& sprite = into.add(context_.asprite.newSprite(game().commonSpriteData));
        sprite.play(animation);
        return sprite;
    }

    /// Fades through black.
    void gotoScene(const std::string& name, Millis fade = 300ms, std::any params = {}) const {
        context_.platform.scenes.gotoScene(name, {SceneEffect::fade, fade, std::move(params)});
    }

    /// Opens a popup as the game's dialogs open: modal, over a dark backdrop.
    void showDialog(const std::string& name, Effect effect, Millis time, std::any params = {}) const {
        context_.mgr_popup.showModal(name, effect, time, std::move(params));
    }

    void tourTrigger(Pausable* engine = nullptr) { player().tour.tourTrigger(this->tui(), engine); }
    void tourPass(std::string_view id, Pausable* engine = nullptr) {
        player().tour.tourPass(this->tui(), id, engine);
    }

    /// From now on the tutorial sees each release before its handler does.
    void passReleasesToTour() {
        this->onAnyRelease([this](const std::string& id) { tourPass(id); });
    }

private:
    Context& context_;
};

using GameScene = InGame<LayoutScene>;
using DlgScene = InGame<Popup>;
using GameWidget = InGame<Widget>;

}  // namespace bw
