/*
 * Carries out what the hero and the monsters do alike: it owns their buffs, runs them and retires
 * them, and draws shadow, head sprite, hit effect and flash. A buff enters through `startBuff`, is
 * updated by `checkBuff`, and leaves through `takeBuff`, which hands its ownership to the caller.
 */
#include "battle/world/fighter.h"

#include "battle/world/gameengine.h"
#include "state/context.h"

#include <numeric>

namespace bw {
namespace {

constexpr double kShadowAlpha = 0.4;
constexpr Millis kFlashTime = 160ms;

}  // namespace

Fighter::Fighter(GameEngine& engine, std::string bodyId, int direction)
    : Actor(engine, std::move(bodyId)), direction_(direction),
      shadowSprite_(add(game().icons.newItemSprite("shadow"))) {
    shadowSprite_.alpha = kShadowAlpha;
}

// A lower attacker loses a point at once, a higher one gains one only after ten levels, if the
// damage is whole: 20 at level 5 against 8 is 19.7, cut to 19, while 8 against 5 is 20.3, cut to
// 20.
double Fighter::withLevelStep(double damage, int attackerLevel, int targetLevel) {
    return std::floor(damage + (attackerLevel - targetLevel) / 10.0);
}

Buff* Fighter::findBuff(std::string_view buffId) const {
    for (const auto& buff : buffArray_) {
        if (buff->id == buffId) return buff.get();
    }
    return nullptr;
}

// It does not look for a buff of the same id. The caller has to, because `findBuff` and `takeBuff`
// stop at the first match.
Buff& Fighter::startBuff(Buff::Spec spec) {
    spec.target = *this;
    auto buff = std::make_unique<Buff>(ge, std::move(spec));
    return *buffArray_.emplace_back(std::move(buff));
}

std::unique_ptr<Buff> Fighter::takeBuff(std::string_view buffId) {
    const auto place = std::ranges::find_if(buffArray_, [&](const auto& buff) { return buff->id == buffId; });
    if (place == buffArray_.end()) return nullptr;
    auto taken = std::move(*place);
    buffArray_.erase(place);
    return taken;
}

void Fighter::checkBuff() {
    // By index: the end of one buff may start or end others.
    for (auto i = buffArray_.size(); i > 0; i = std::min(i - 1, buffArray_.size())) {
        // The buff lives on the heap, so this reference survives when the array grows during
        // `update()`.
        Buff& buff = *buffArray_[i - 1];
        buff.update();
        if (!buff.isExpired()) continue;
        // Taken out before it is closed, so that whatever `close()` sets off no longer finds it
        // among the buffs.
        const auto over = takeBuff(buff.id);
        over->close();
        onBuffExpired(*over);
    }
}

AnimatedSprite& Fighter::showHeadSprite(std::string_view animation) {
    removeHeadSprite();
    AnimatedSprite& shown = addSprite(*this, game().commonSpriteData);
    shown.play(animation);
    headSprite_ = shown;
    return shown;
}

void Fighter::removeHeadSprite() {
    if (headSprite_) headSprite_->removeSelf();
}

void Fighter::placeShadow() {
    // Rounded, or the solver's noise would make it twitch under a body at rest.
    shadowSprite_.y = std::round(floorY_ - y);
    // Full size on the floor, half at a height of 25, and from 30 upwards it stays at 0.4.
    shadowSprite_.setScale(std::max(20.0, 50 - shadowSprite_.y) / 50);
}

void Fighter::showHitSprite(const Hit& hit, int facing) {
    if (hit.hitSprite.empty()) return;
    ge.addASprite(game().bulletSpriteData, hit.hitSprite, {std::midpoint(x, hit.at.x), hit.at.y},
                  {static_cast<double>(facing), 1}, 1);
}

void Fighter::flash(Node& figure) {
    const auto blush = [&figure](double progress) {
        const double rest = std::lerp(0.25, 1.0, progress);
        figure.tint = {1, rest, rest};
    };
    // Sets the deepest red at once, without waiting for the first update of the tween.
    blush(0);
    flash_ = ctx().platform.tweens.to(figure,
                                      {.time = kFlashTime, .transition = easing::inQuad, .onUpdate = blush});
}

}  // namespace bw
