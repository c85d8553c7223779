/*
 * Plays step animations on a node. `play` starts an engine task whose progress callback turns the
 * elapsed time into a step number, and `setFrame` draws that step with a pool of parts, each of
 * which finds its module through the sprite's replacement table. `ASprite` parses each file once
 * and shares the data, and the chosen animation is a pointer into it, valid because the sprite
 * holds the data too.
 */
#include "common/core/asprite.h"

#include "common/core/mgr_res.h"
#include "platform/platform.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

// Keeps the divisor in `play` above zero: a timescale of 0 counts as 0.05, so a one-second pass
// takes 50 ms.
constexpr double kShortestTimescale = 0.05;

/// The step to show is looked up only every so many frames.
constexpr int kFramesPerLookUp = 3;

// Sets every value outright, so a reused node keeps nothing of the flags of its last step.
void applyFlags(Node& node, SpriteData::Flags flags) {
    node.xScale = flags.flipX ? -1 : 1;
    node.yScale = flags.flipY ? -1 : 1;
    node.rotation = flags.rot90 ? 90 : 0;
}

}  // namespace

bool SpritePart::changeModule(std::string_view moduleId) {
    if (!show(normalModuleId(moduleId))) return false;
    orient({});
    return true;
}

bool SpritePart::show(const std::string& normalId) {
    const auto& modules = parentSprite_.data().modules;
    // There is no falling back: when the replacement names no module, this fails even if the
    // original exists.
    const auto found = modules.find(parentSprite_.replacementOf(normalId));
    if (found == modules.end()) return false;
    sprite_.show(found->second.texture, found->second.source);
    return true;
}

// Call it after `show`, as it measures the image now shown. One drawn 20 by 10 gets its position
// at (10, 5).
void SpritePart::orient(SpriteData::Flags flags) {
    applyFlags(sprite_, flags);
    const Size size = sprite_.drawnSize();
    sprite_.setPosition({size.width / 2, size.height / 2});
}

AnimatedSprite::AnimatedSprite(TaskEngine& te, SpriteDataPtr data) : te_(te), data_(std::move(data)) {}

bool AnimatedSprite::setAnimation(std::string_view name) {
    const auto found = data_->anim.find(name);
    if (found == data_->anim.end() || &found->second == animation_) return false;
    currentAniName_ = name;
    animation_ = &found->second;
    // No step counts as shown now, so step 1 of the new animation is not refused as already
    // showing. The old picture stays until then.
    currentFrame_ = -1;
    return true;
}

void AnimatedSprite::play(std::string_view name, int loop, std::function<void()> onComplete) {
    setAnimation(name);
    play(loop, std::move(onComplete));
}

void AnimatedSprite::play(int loop, std::function<void()> onComplete) {
    if (playTask_) playTask_->end();
    played_ = 0;

    const auto progress = [this](Millis elapsed, Millis) {
        playInter_ = (playInter_ + 1) % kFramesPerLookUp;
        // Dividing takes the time back to the animation's own clock: at timescale 2, 400 ms of
        // play is 200 ms there.
        if (playInter_ == 0) setFrame(getFrameByTime(elapsed / timeFactor()));
    };
    const auto passEnded = [this, onComplete = std::move(onComplete)] {
        // The frame hook may call `play` and so replace `playTask_`. This copy keeps the checks
        // below on the task whose pass has ended.
        const TaskPtr task = playTask_;
        ++played_;
        // The last look-up may have come before the last step began, so the pass is brought to its
        // end here.
        setFrame(stepCount());
        // The frame hook may have stopped this play, or begun another.
        if (task->active() && task->remove() && onComplete) onComplete();
    };
    // The length of a pass is fixed here. A timescale changed during the play alters which step
    // shows, not when the pass ends.
    playTask_ = te_.addTask(scope, {.name = "asprite",
                                    .spendTime = Millis(getActualSpendTime() * 1000),
                                    .loop = loop,
                                    .onProgressing = progress,
                                    .onEnded = passEnded});
    // Forced, because step 1 may already show while the hook must still hear of it and new
    // replacements must be drawn. The task is stored first, so a hook that stops the play acts on
    // this one.
    setFrame(1, true);
}

void AnimatedSprite::stop() {
    if (!isPlaying()) return;
    // Ended before the last step is drawn: in the other order, a play begun by the frame hook
    // would be the one ended.
    playTask_->end();
    setFrame(stepCount());
}

void AnimatedSprite::pause() {
    if (playTask_) playTask_->pause();
}

void AnimatedSprite::resume() {
    if (playTask_) playTask_->resume();
}

bool AnimatedSprite::setFrame(int step, bool force) {
    // Without an animation the count is 0, so every step is refused before `animation_` is read.
    if (step < 1 || step > stepCount() || (step == currentFrame_ && !force)) return false;
    const SpriteData::Step& shown = (*animation_)[step - 1];
    if (!shown.frame) return false;
    currentFrame_ = step;

    const SpriteData::Frame& frame = *shown.frame;
    while (spriteList_.size() < frame.size()) spriteList_.push_back(&frameGroup_.add<SpritePart>(*this));
    // Surplus parts are hidden and kept: after a frame of five modules, one of three leaves two
    // parts waiting for reuse.
    for (std::size_t i = 0; i < spriteList_.size(); ++i) {
        SpritePart& part = *spriteList_[i];
        part.isVisible = i < frame.size();
        if (!part.isVisible) continue;
        part.show(frame[i].moduleId);
        part.orient(frame[i].flags);
        part.setPosition(frame[i].at + shown.offset);
    }
    applyFlags(frameGroup_, shown.flags);

    // Last, so that a hook that moves on to another animation has the last word.
    if (const auto hook = onFrameChanged) hook(std::string(currentAniName_), step);
    return true;
}

// Walks the steps until one ends after `time`, and stays on the last when time runs over. With
// four steps of 3 ticks at 30 fps, 250 ms is past the ends at 100 and 200 ms, which gives step 3.
int AnimatedSprite::getFrameByTime(Millis time) const {
    if (stepCount() <= 1 || !reached(time, getFrameSpendTime(1))) return 1;
    int step = 2;
    while (step < stepCount() && passed(time, getFrameSpendTime(step))) ++step;
    return step;
}

Millis AnimatedSprite::getFrameSpendTime(int step) const {
    double ticks = 0;
    for (int i = 0; i < std::min(step, stepCount()); ++i) ticks += (*animation_)[i].time;
    return Millis(ticks * 1000 / fps);
}

double AnimatedSprite::getOriginalSpendTime() const {
    return getFrameSpendTime(stepCount()) / 1s;
}

double AnimatedSprite::getActualSpendTime() const {
    return getOriginalSpendTime() * timeFactor();
}

double AnimatedSprite::timeFactor() const {
    return std::max(kShortestTimescale, timescale);
}

void AnimatedSprite::setTimeScaleBySpendTime(double seconds) {
    // A pass of 0.5 seconds that should take 2 gets timescale 4. One without length is left alone,
    // as there is nothing to divide by.
    if (const double original = getOriginalSpendTime(); original > 0) timescale = seconds / original;
}

void AnimatedSprite::replaceModule(std::string_view id, std::string_view replacement) {
    replacedTable_[normalModuleId(id)] = normalModuleId(replacement);
}

// May return its own argument, so a caller that passes a temporary must copy the result at once.
const std::string& AnimatedSprite::replacementOf(const std::string& normalId) const {
    const auto found = replacedTable_.find(normalId);
    return found == replacedTable_.end() ? normalId : found->second;
}

std::string AnimatedSprite::getReplacedModuleId(std::string_view id) const {
    return replacementOf(normalModuleId(id));
}

std::unique_ptr<SpritePart> AnimatedSprite::getModule(std::string_view id) const {
    auto part = std::make_unique<SpritePart>(*this);
    return part->changeModule(id) ? std::move(part) : nullptr;
}

// `stop` may still draw the last step, so it comes before the parts go. The list must be emptied
// with the group, or `setFrame` would write to parts that are gone.
void AnimatedSprite::clear() {
    stop();
    frameGroup_.removeChildren();
    spriteList_.clear();
    currentFrame_ = -1;
}

SpriteDataPtr ASprite::newSpriteData(std::string_view name) {
    // If loading throws, the entry stays empty and the next call tries again.
    SpriteDataPtr& data = loaded_[res_.getFileName(name)];
    if (!data) {
        const auto loadImage = [this](const std::string& file) {
            return platform_.textures.load(platform_.files.path(Dir::resource, file));
        };
        data = std::make_shared<SpriteData>(
            SpriteData::parse(std::string(name), res_.requireObj(name), loadImage));
    }
    return data;
}

std::unique_ptr<AnimatedSprite> ASprite::newSprite(SpriteDataPtr data) const {
    return data ? std::make_unique<AnimatedSprite>(te_, std::move(data)) : nullptr;
}

}  // namespace bw
