/*
 * Changes scenes in two steps: `gotoScene` silences the present scene at once and defers `enter`,
 * which makes the next one in a frame of its own above the old. `animate` then lays a curtain over
 * both and starts the tweens, and `finishTransition` removes the curtain and the old frame. The
 * curtain in `blocker_` also marks a transition as under way. A new entry first completes the one
 * before it.
 */
#include "platform/display/scene_manager.h"

#include "platform/display/shapes.h"

#include <stdexcept>

namespace bw {
namespace {

/// The way that both scenes travel, in screens.
Point slideDirection(SceneEffect effect) {
    switch (effect) {
    case SceneEffect::slideLeft: return {-1, 0};
    case SceneEffect::slideRight: return {1, 0};
    case SceneEffect::slideUp: return {0, -1};
    case SceneEffect::slideDown: return {0, 1};
    default: return {};
    }
}

}  // namespace

SceneManager::SceneManager(EventLoop& loop, Stage& stage, Tweens& tweens)
    : loop_(loop), stage_(stage), tweens_(tweens) {}

void SceneManager::define(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories_) all.push_back(name);
    return all;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    // Checked before anything changes, so an unknown name leaves the present scene running.
    if (!isDefined(name)) throw std::invalid_argument("no scene \"" + name + "\"");
    name_ = name;
    entering_ = loop_.defer([this, options = std::move(options)] { enter(options); });
    // `current_` is emptied before `onHide`, so a `gotoScene` from within that callback does not
    // hide the scene twice. Until `enter` sets it again, `send` drops its events.
    if (Scene* leaving = std::exchange(current_, {}).get()) {
        leaving->onHide();
        leaving->silence();
    }
}

void SceneManager::send(const SceneEvent& event) {
    if (current_) current_->onSceneEvent(event);
}

void SceneManager::enter(const SceneOptions& options) {
    // Must come before `oldFrame_` and `blocker_` are overwritten, or the last transition's nodes
    // would stay on the stage.
    finishTransition();
    auto made = factories_.at(name_)(options.params);
    // A scene that moved on while it was being made is never seen.
    if (entering_.active()) return made->silence();

    oldFrame_ = std::exchange(frame_, stage_.scenes().add<Group>());
    frame_->id = name_;
    current_ = frame_->add(std::move(made));
    animate(options);
    current_->onShow();
    // Ends at once, but after `onShow`, so `onShown` comes second here as with the other effects.
    if (options.effect == SceneEffect::none) finishTransition();
}

void SceneManager::animate(const SceneOptions& options) {
    auto& curtain = stage_.scenes().add<Rectangle>(stage_.bounds(), kBlack);
    curtain.alpha = 0;
    curtain.isHitTestable = true;
    curtain.onTouch = curtain.onTap = [](const TouchEvent&) { return true; };
    blocker_ = curtain;

    const Millis time = options.time;
    const auto finish = [this] { finishTransition(); };
    // The curtain is needed even without an effect, because `finishTransition` does nothing
    // without one.
    if (options.effect == SceneEffect::none) return;

    if (options.effect == SceneEffect::fade) {
        // A curtain, because the parts of a scene that faded itself would show through each other.
        const auto reveal = [=, this] {
            if (oldFrame_) oldFrame_->isVisible = false;
            frame_->isVisible = true;
            transition_ += tweens_.to(*blocker_, {.time = time, .alpha = 0, .onComplete = finish});
        };
        frame_->isVisible = false;
        // The fade takes `time` twice, once to cover the old scene and once to reveal the new: 500
        // ms make a full second.
        transition_ += tweens_.to(curtain, {.time = time, .alpha = 1, .onComplete = reveal});
    } else if (options.effect == SceneEffect::crossFade) {
        transition_ += tweens_.from(*frame_, {.time = time, .alpha = 0, .onComplete = finish});
    } else {
        const Point way = slideDirection(options.effect);
        // Sliding left on a stage 800 wide gives -800: the old frame leaves for x = -800 while the
        // new one comes in from 800.
        const Point shift{way.x * stage_.size().width, way.y * stage_.size().height};
        frame_->clip = {stage_.bounds()};
        if (oldFrame_) {
            oldFrame_->clip = {stage_.bounds()};
            transition_ += tweens_.to(*oldFrame_, {.time = time, .x = shift.x, .y = shift.y});
        }
        transition_ +=
            tweens_.from(*frame_, {.time = time, .x = -shift.x, .y = -shift.y, .onComplete = finish});
    }
}

void SceneManager::finishTransition() {
    if (!blocker_) return;
    // The tweens go first, so that none moves or fades the frame after the reset below. The reset
    // matters when a transition is cut short halfway.
    transition_.clear();
    blocker_->removeSelf();
    if (oldFrame_) oldFrame_->removeSelf();
    frame_->setPosition({});
    frame_->alpha = 1;
    frame_->isVisible = true;
    frame_->clip.clear();
    // Empty when the scene has already been left, which then gets no `onShown`.
    if (current_) current_->onShown();
}

}  // namespace bw
