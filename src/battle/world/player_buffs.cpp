// The buffs on the hero, and what their ticks do.
#include "battle/world/obj_player.h"

#include "battle/world/coded_ids.h"
#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr double kPercentLeftByAntidote = 25;

}  // namespace

// True means that the buff was running already and has been restarted; the new caster and added
// duration are then not used. False means that a new one has started.
bool Player::addBuff(std::string_view buffId, Ref<Node> caster, Millis durationAdd, bool noStore) {
    if (Buff* running = findBuff(buffId)) {
        running->reset();
        return true;
    }
    const Buff& buff =
        startBuff({.buffId = buffId,
                   .caster = std::move(caster),
                   .durationAdd = durationAdd,
                   .onInterval = [this](const BuffRow& row, const SkillRow*) { tickBuff(row); },
                   .onClosed = [this](const BuffRow&) { removeHeadSprite(); }});
    if (!noStore) {
        // Stored as the time of its end, in whole seconds: 12.7s from now is kept as the present
        // time stamp plus 12.
        record().buffs.addStoredBuff(buff.id, static_cast<double>(game().getTimeStamp()) +
                                                  std::floor(buff.duration() / 1s));
    }
    // Heights grow downwards from the feet, so minus the hero's height puts the sprite at his head
    // and 0 at his feet.
    if (const BuffRow& row = buff.buffData; !row.head_sprite.empty())
        showHeadSprite(row.head_sprite).y = row.head_sprite_pos == HeadSpritePos::top ? -rectHeight : 0;
    ge.onEvent(event::BuffAdded{buff});
    return false;
}

// The buff is taken out of the list first and held here, so it still exists for the event and for
// `close`. Does nothing if it isn't running.
void Player::removeBuff(std::string_view buffId) {
    if (const auto buff = takeBuff(buffId)) {
        ge.onEvent(event::BuffRemoved{*buff});
        buff->close();
    }
}

void Player::checkBuff() {
    // Sent before the base class does its check, so listeners hear this ahead of what the check
    // brings about.
    ge.onEvent(event::BuffUpdated{});
    Fighter::checkBuff();
}

void Player::onBuffExpired(const Buff& buff) {
    ge.onEvent(event::BuffRemoved{buff});
}

void Player::tickBuff(const BuffRow& buff) {
    const Stats& stats = record().stats;
    if (buff.id == buffs::kManaFountain) {
        const double mana = percentOf(stats.getMaxMP(), record().skills.getSkillParam1ByBuff(buff.id));
        // No gain, no label and no refresh of the display when the skill yields nothing.
        if (mana <= 0) return;
        gainMP(mana);
        ge.onEvent(event::UpdateHud{});
    } else if (buff.id == buffs::kWhirl) {
        fire(bullets::kWhirlBlade, direction_);
    } else if (buff.id == buffs::kPoison || buff.id == buffs::kVenom) {
        // `param1` is negative for a loss, since `effectDamage` subtracts its argument: -20 takes
        // 20 HP and shows "-20 POISON", and with the antidote -5 takes 5. This way doesn't pass
        // through `hurt`, so neither the shield nor the damage cuts apply.
        const double change =
            stats.isBuffed(buffs::kAntidote) ? percentOf(buff.param1, kPercentLeftByAntidote) : buff.param1;
        effectDamage(-change);
        say(LabelColor::green, numberText(change) + " POISON");
        ge.onEvent(event::UpdateHud{});
    }
}

}  // namespace bw
