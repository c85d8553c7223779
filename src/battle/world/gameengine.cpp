// The world's time: its frame, its delayed events and its pause.
#include "battle/world/gameengine.h"

#include "battle/world/floor_ring.h"
#include "battle/world/obj_bullet.h"
#include "battle/world/obj_monster.h"
#include "battle/world/obj_player.h"
#include "battle/world/pickups.h"
#include "battle/world/scenery.h"
#include "state/context.h"

namespace bw {
namespace {

/// From the newest to the oldest, and by index, since the visitor may add more.
template <class Kind, class Visitor>
void sweep(std::vector<Kind*>& actors, Visitor visit) {
    // An actor appended during the pass waits for the next frame, and one that ends itself during
    // its visit is removed by the next sweep. The minimum keeps the index in range if a visit
    // shortens the list.
    for (auto i = actors.size(); i > 0; i = std::min(i - 1, actors.size())) {
        Kind& actor = *actors[i - 1];
        if (!actor.isEnd()) {
            visit(actor);
            continue;
        }
        // Off the list first, so that no pointer to the actor is left here when its node goes.
        actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(i - 1));
        actor.removeSelf();
    }
}

void stepActor(Actor& actor) {
    actor.step();
}

}  // namespace

struct GameEngine::DelayEvent : Pending {
    using Pending::Pending;

    Millis due{};
    std::function<void()> action;
};

GameEngine::GameEngine(Context& context, TuiNode& layer)
    : ctx(context), layerGame(layer), physics(context.platform.loop),
      labelLayer(add<FloatingLabels>(context)) {
    id = "gameengeine";
}

GameEngine::~GameEngine() = default;

void GameEngine::onEvent(const BattleEvent& event) {
    // Distance and scenery are updated even when nobody listens, and before the listener hears of
    // it.
    if (const auto* walked = std::get_if<event::UpdateDistance>(&event)) {
        distance_ = walked->distance;
        if (scenery_) scenery_->scroll(distance_);
    }
    if (listener_ && isAlive()) listener_(event);
}

void GameEngine::start() {
    frameTask_ =
        ctx.te.addTask(scope, {.name = "gameengine", .loop = kForever, .onEnded = [this] { step(); }});
    physics.start();
}

void GameEngine::uninit() {
    labelLayer.clear();
    clearASprite();
    scaleTrans_.cancel();
    if (curtain_) curtain_->removeSelf();
    // The member is cleared before the task ends. With no task, `runOnIfFree` will not start the
    // physics again.
    if (frameTask_) std::exchange(frameTask_, nullptr)->end();
    physics.pause();
}

void GameEngine::onSilenced() {
    // Not `uninit`: labels and effects belong to the last picture, which the scene's transition shows.
    if (player_) ctx.mgr_audio.stopSound();
    if (curtain_) curtain_->removeSelf();
    physics.pause();
}

void GameEngine::step() {
    if (!isLoaded_) return;
    // Holds for the whole frame, so the changes of all the steps below form one batch.
    const auto together = ctx.mgr_game.values.batch();
    stepShaking();
    floorRing_->step();
    runDelayEvents();
    // Only clears away ended monsters, before the hero and the bullets have their turn. The living
    // ones step last.
    sweep(monsters_, [](Monster&) {});
    sweep(coins_, stepActor);
    sweep(items_, stepActor);
    if (player_) {
        followHero();
        player_->step();
    }
    sortFighters();
    sweep(bullets_, stepActor);
    // The count is fixed beforehand, so a monster that joins during this loop first steps in the
    // next frame.
    for (std::size_t i = 0, count = monsters_.size(); i < std::min(count, monsters_.size()); ++i)
        monsters_[i]->step();
}

void GameEngine::stepShaking() {
    if (shakeTime_ <= 0) return;
    // Counts frames: from 2, the first frame reports `Shaking`, the second `Shaking` and then
    // `Shaked`.
    --shakeTime_;
    onEvent(event::Shaking{});
    if (shakeTime_ == 0) onEvent(event::Shaked{});
}

void GameEngine::sortFighters() {
    const auto& fighters = fighterLayer.children();
    const auto isFurther = [](const auto& a, const auto& b) { return a->y < b->y; };
    if (std::ranges::is_sorted(fighters, isFurther)) return;

    // `toFront` reorders the very list of children, so the order is copied before anything moves.
    // Fighters with a smaller y go first and end up behind; the stable sort keeps equals from
    // swapping places.
    std::vector<Node*> order;
    order.reserve(fighters.size());
    for (const auto& fighter : fighters) order.push_back(fighter.get());
    std::ranges::stable_sort(order, isFurther);
    for (Node* fighter : order) fighter->toFront();
}

Handle GameEngine::addDelayEvent(Millis delay, std::function<void()> action, Origin origin) {
    const auto entry = delayEvents_.emplace_back(std::make_shared<DelayEvent>(origin));
    entry->due = clock() + delay;
    entry->action = std::move(action);
    return Handle(entry);
}

void GameEngine::runDelayEvents() {
    // Backwards, so that events added by an action lie beyond the index and wait for the next
    // frame. `WorldFrames` depends on this: it arms itself again with 0 ms from within its own
    // action, and would never let a forward loop finish.
    for (auto i = delayEvents_.size(); i-- > 0;) {
        DelayEvent& entry = *delayEvents_[i];
        if (!entry.active() || !reached(clock(), entry.due)) continue;
        // Marked as done before it runs, so it cannot fire twice. The entry itself stays in the
        // list until the clean-up below, which keeps the action alive while it runs.
        entry.cancel();
        entry.action();
    }
    std::erase_if(delayEvents_, [](const auto& entry) { return !entry->active(); });
}

template <class Visitor>
void GameEngine::forEachActor(Visitor visit) {
    // These loops use iterators, so a visitor must not add or remove actors.
    std::ranges::for_each(monsters_, visit);
    std::ranges::for_each(coins_, visit);
    std::ranges::for_each(items_, visit);
    std::ranges::for_each(bullets_, visit);
    // `std::invoke`, because the visitor may be a pointer to a member such as `&Actor::pause`.
    if (player_) std::invoke(visit, player_);
}

void GameEngine::pause() {
    ++pausedCount_;
    holdStill();
}

bool GameEngine::resume() {
    // Stops at 0, or a surplus `resume` would cancel out a later `pause`.
    pausedCount_ = std::max(0, pausedCount_ - 1);
    return runOnIfFree();
}

void GameEngine::pauseForPopup() {
    // A flag beside the count: however many popups hold the world, one `resumeAfterPopups`
    // releases their hold, and calls of `pause` remain in force.
    heldByPopups_ = true;
    holdStill();
}

bool GameEngine::resumeAfterPopups() {
    heldByPopups_ = false;
    return runOnIfFree();
}

void GameEngine::holdStill() {
    if (frameTask_) frameTask_->pause();
    physics.pause();
    forEachActor(&Actor::pause);
    onEvent(event::Paused{});
}

bool GameEngine::runOnIfFree() {
    if (isPaused()) return false;
    if (frameTask_) {
        frameTask_->resume();
        physics.start();
    }
    // The hero puts on the equipment of the save before anything moves, so a change made during
    // the pause counts from the first frame.
    if (player_) dressHero();
    forEachActor(&Actor::resume);
    onEvent(event::Resumed{});
    return true;
}

void GameEngine::dressHero() {
    const Equipment& equipment = ctx.mgr_game.playerRec.equipment;
    equipment.updatePlayer(player_->sprite);
    equipment.updatePlayerAttackRange(*player_);
}

}  // namespace bw
