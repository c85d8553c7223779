// Putting things into the world.
#include "battle/world/gameengine.h"

#include "battle/world/obj_bullet.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "battle/world/pickups.h"
#include "state/context.h"

namespace bw {

// Each adder builds its node in one of the engine's layers and enters it in the matching list,
// which `unloadMap` later empties. Monsters, coins and items pass through `enlist`, so those made
// during a pause wait with the rest. Bullets go through the delay queue first and join their list
// only when they are due.
Monster* GameEngine::addMonster(std::string_view monsterId, int level, double x, double y) {
    if (!player_) return nullptr;
    Monster& monster =
        fighterLayer.add<Monster>(*this, ctx.mgr_game.tables().monsterData.at(monsterId), level);
    // Callers give the left edge, but the node stands at its middle: x = 100 and a width of 40 put
    // it at 120.
    monster.setInitPos({x + monster.drawnSize().width / 2, y});
    monster.start();
    return monsters_.emplace_back(&enlist(monster));
}

// Goes from the newest to the oldest of those present now; any that the listener adds meanwhile
// are not in the copy and live on.
void GameEngine::clearMonster() {
    // A copy, since the listener hears of each death and may answer with more monsters.
    const std::vector<Monster*> doomed(monsters_.rbegin(), monsters_.rend());
    for (Monster* monster : doomed) monster->clearAway();
}

void GameEngine::addBullet(const BulletRequest& request) {
    const BulletRow& row = ctx.mgr_game.tables().bulletData.at(request.bulletId);
    // The owner's scope holds the handle, so the reference to the owner in the action is used only
    // while the owner is there.
    request.owner.scope += addDelayEvent(request.delay, [this, &row, request] {
        bullets_.push_back(
            &bulletLayer.add<Bullet>(*this, request.owner, row, request.at, request.dir, request.damageAdd));
    });
}

void GameEngine::addCoin(Point at, double amount) {
    if (amount > 0) coins_.push_back(&enlist(groundLayer.add<Coin>(*this, at, amount)));
}

void GameEngine::addItem(int idx, Point at, const std::string& itemId, bool visible) {
    if (!DroppedItem::canDrop(*this, itemId, idx)) return;
    items_.push_back(&enlist(groundLayer.add<DroppedItem>(*this, at, itemId, idx)));
    items_.back()->isVisible = visible;
}

AnimatedSprite& GameEngine::addASprite(SpriteDataPtr data, std::string_view animation, Point at, Point scale,
                                       int loops) {
    auto& sprite = effectLayer.add<AnimatedSprite>(ctx.te, std::move(data));
    sprite.setPosition(at);
    sprite.xScale = scale.x;
    sprite.yScale = scale.y;
    // A sprite that plays `kForever` never gets here, and stays until `clearASprite` or its owner
    // removes it.
    sprite.play(animation, loops, [&sprite] { sprite.removeSelf(); });
    return sprite;
}

void GameEngine::reborn() {
    if (!player_) return;
    // Held to the end of the method, so that the hero's writes and the listener's answer to
    // `Reborn` are saved together.
    const auto together = ctx.mgr_game.values.batch();
    player_->reborn();
    onEvent(event::Reborn{});
}

Node* GameEngine::getGearById(std::string_view gearId) const {
    for (const Ref<Node>& gear : gears) {
        if (gear && gear->id == gearId) return gear.get();
    }
    return nullptr;
}

}  // namespace bw
