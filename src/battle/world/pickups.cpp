/*
 * Runs the coins and items that a monster drops, from the throw until they are taken or lost. The
 * base constructor sets the place, adds a weightless sensor body and starts an arc; `step` then
 * counts frames and draws the pickup to the hero. `get` is entered by his contact, and `isGot_`
 * lets it act once however often he touches. For once-only items, `canDrop` reads the mark that
 * `get` writes.
 */
#include "battle/world/pickups.h"

#include "battle/world/gameengine.h"
#include "battle/world/obj_player.h"
#include "platform/display/arc.h"
#include "state/context.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr Millis kFlightTime = 900ms;
constexpr int kWaitFrames = 40;
constexpr double kPull = 0.05;  ///< The share of its way to the hero that it comes in a frame.
constexpr double kCoinLostBehind = 10;

/// Of the save store.
std::string onceOnlyKey(const GameEngine& ge, std::string_view itemId, int idx) {
    // Item `ring` at place 2 of map `m1` gives `m1.ring.2.own`. `canDrop` and `get` must build the
    // same key, or a taken item would drop again.
    return fmt::format("{}.{}.{}.own", ge.mapID(), itemId, idx);
}

}  // namespace

Pickup::Pickup(GameEngine& engine, std::string bodyId, Point from, BodyType type, double side)
    : Actor(engine, std::move(bodyId)) {
    setPosition(from);
    addBody(
        {.type = type, .size = {side, side}, .centre = {0, -side / 2}, .isSensor = true, .gravityScale = 0});
    const double reach = random().between(60, 120);
    const double height = random().between(50, 100);
    // The landing point is measured from `x`, so the position must be set first: from 200 with a
    // reach of 80 it lands at 280.
    arc_ = moveAlongArc(ctx().platform.tweens, *this,
                        {.time = kFlightTime, .to = {x + reach, 0}, .height = height});
}

void Pickup::step() {
    // The count runs during the flight too, so the later of the two decides. Each frame then
    // closes 5% of the gap: 100 becomes 95, then 90.25.
    if (++waitTime_ >= kWaitFrames && !arc_.active()) x += (hero().x - x) * kPull;
}

Coin::Coin(GameEngine& engine, Point from, double amount)
    : Pickup(engine, bodies::kCoin, from, BodyType::dynamic, 12), amount_(amount),
      sprite_(addSprite(*this, game().commonSpriteData)) {
    sprite_.y = -8;
    sprite_.play("coin");
}

void Coin::step() {
    // With the hero at 500, a coin at 490 still follows and one at 489 is removed.
    if (x >= hero().x - kCoinLostBehind) return Pickup::step();
    body.remove();
    end();
}

void Coin::get() {
    if (std::exchange(isGot_, true)) return;
    game().audio("gaincoin");
    sprite_.setScale(2);
    sprite_.play("coin_blink", 1, [this] {
        isVisible = false;
        end();
    });
    toFront();
    record().purse.addCoins(amount_);
    ge.onEvent(event::UpdateCoin{});
}

DroppedItem::DroppedItem(GameEngine& engine, Point from, std::string itemId, int idx)
    : Pickup(engine, bodies::kItem, from, BodyType::kinematic, 10), itemId_(std::move(itemId)), idx_(idx),
      itemData_(tables().itemsData.at(splitItemId(itemId_).baseId)),
      sprite_(add(game().icons.newItemSprite(itemData_.icon))) {
    sprite_.y = -sprite_.height / 2;
}

bool DroppedItem::canDrop(const GameEngine& engine, const std::string& itemId, int idx) {
    const ItemRow* row = engine.ctx.mgr_game.items.findRow(itemId);
    return row && !(row->own_once && engine.ctx.mgr_settings.getBool(onceOnlyKey(engine, itemId, idx)));
}

void DroppedItem::get() {
    if (!isVisible || std::exchange(isGot_, true)) return;
    const auto together = game().values.batch();
    if (!record().bag.addItemToBag(itemId_, 1)) {
        end();
        return game().showtip("tip.bag_full");
    }
    // Marked after the bag has taken it, so an item lost to a full bag can drop again.
    if (itemData_.own_once) ctx().mgr_settings.set(onceOnlyKey(ge, itemId_, idx_), true);
    game().showtip("tip.item_pickup", {Value(game().items.getItemName(itemId_))});
    scope += ctx().platform.tweens.to(
        sprite_, {.time = 100ms, .y = sprite_.y - 10, .alpha = 0, .onComplete = [this] { end(); }});
    game().audio("pickup");
}

}  // namespace bw
