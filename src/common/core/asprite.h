/// Animated sprites over sprite data. Any module can be drawn in place of another, which is how one set of
/// animations serves every look of the hero.
#pragma once

#include "common/core/sprite_data.h"
#include "common/core/taskengine.h"
#include "platform/display/shapes.h"

namespace bw {

class AnimatedSprite;
class MgrRes;
class Platform;

/// One module of a sprite, with its origin at the module's top left corner.
class SpritePart : public Group {
public:
    explicit SpritePart(const AnimatedSprite& parentSprite) : parentSprite_(parentSprite) {}

    /// To that module or its replacement. False, and it shows what it showed, when there is no such module.
    bool changeModule(std::string_view moduleId);
    const Image& sprite() const { return sprite_; }

private:
    friend class AnimatedSprite;

    bool show(const std::string& normalId);
    void orient(SpriteData::Flags flags);

    const AnimatedSprite& parentSprite_;
    Image& sprite_ = add<Image>();
};

/// The steps of an animation are counted from 1.
class AnimatedSprite : public Group {
public:
    AnimatedSprite(TaskEngine& te, SpriteDataPtr data);

    double fps = 30;
    double timescale = 1;  ///< 2 makes a pass last twice as long.
    std::function<void(const std::string& animation, int step)> onFrameChanged;

    const SpriteData& data() const { return *data_; }
    bool isAnimationExists(std::string_view name) const { return data_->anim.contains(name); }

    /// Chooses without playing. False, and nothing changes, for the current animation or an unknown one.
    bool setAnimation(std::string_view name);
    const std::string& currentAniName() const { return currentAniName_; }

    /// From the first step, `loop` times (0 is once). `onComplete` may start the next play.
    void play(int loop = kForever, std::function<void()> onComplete = {});

    /// `setAnimation`, then `play`.
    void play(std::string_view name, int loop = kForever, std::function<void()> onComplete = {});

    /// Ends a play on the last step, without its `onComplete`.
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playTask_ && !playTask_->isFinished(); }
    int played() const { return played_; }  ///< Passes finished in this play.

    /// False when there is no such step, or it already shows and is not forced.
    bool setFrame(int step, bool force = false);
    int currentFrame() const { return currentFrame_; }  ///< -1 after an animation is chosen.

    /// On the animation's own clock, which knows nothing of `timescale`.
    int getFrameByTime(Millis time) const;
    Millis getFrameSpendTime(int step) const;  ///< When the step ends.

    /// The length of one pass in seconds, without and with `timescale`.
    double getOriginalSpendTime() const;
    double getActualSpendTime() const;
    void setTimeScaleBySpendTime(double seconds);
    void restoreTimeScale() { timescale = 1; }

    /// Shows from the next step that is drawn. A replacement is not replaced again.
    void replaceModule(std::string_view id, std::string_view replacement);
    std::string getReplacedModuleId(std::string_view id) const;

    /// A part for use elsewhere, which must not outlive this sprite; empty when there is no such module.
    std::unique_ptr<SpritePart> getModule(std::string_view id) const;
    const std::vector<SpritePart*>& spriteList() const { return spriteList_; }

    /// Stops, and shows nothing.
    void clear();

private:
    friend class SpritePart;

    const std::string& replacementOf(const std::string& normalId) const;
    int stepCount() const { return animation_ ? static_cast<int>(animation_->size()) : 0; }
    double timeFactor() const;

    TaskEngine& te_;
    SpriteDataPtr data_;
    Group& frameGroup_ = add<Group>();
    std::vector<SpritePart*> spriteList_;
    std::unordered_map<std::string, std::string> replacedTable_;
    std::string currentAniName_;
    const SpriteData::Animation* animation_ = nullptr;
    int currentFrame_ = -1;
    int played_ = 0;
    int playInter_ = 0;
    TaskPtr playTask_;
};

class ASprite {
public:
    ASprite(Platform& platform, const MgrRes& res, TaskEngine& te)
        : platform_(platform), res_(res), te_(te) {}

    /// Each file is read once and shared. Throws `std::runtime_error`, naming it, when it is missing or
    /// broken.
    SpriteDataPtr newSpriteData(std::string_view name);

    /// Empty without sprite data.
    std::unique_ptr<AnimatedSprite> newSprite(SpriteDataPtr data) const;

private:
    Platform& platform_;
    const MgrRes& res_;
    TaskEngine& te_;
    std::map<std::string, SpriteDataPtr> loaded_;  ///< By resolved file name.
};

}  // namespace bw
