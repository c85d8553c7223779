/*
 * Draws a townsman, works out from the quest records what it has to say, and runs its talks.
 * updateQuestState picks the state and the quest id that goes with it, and talk branches on them
 * to plain words, an offer or a handing in. Every talk goes through say, which sets the talking
 * pose, shows the dialog and runs the follow-up when it is finished. Follow-ups change the
 * player's records, and after a quest is taken or handed in the state is worked out again.
 */
#include "battle/spare/obj_npc.h"

#include "battle/world/gameengine.h"
#include "battle/world/obj_player.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/pop_talking.h"
#include "state/context.h"
#include "widgets/spr_player.h"

namespace bw {
namespace {

constexpr double kStateSpriteGap = 12;  ///< Above the head.
constexpr int kTapQuest = 16;           ///< The quest that teaches touching the field.

}  // namespace

ObjNpc::ObjNpc(GameEngine& engine, const std::string& npcId, Size size)
    : npcData(engine.ctx.mgr_game.tables().npcData.at(npcId)), ge_(engine),
      stateSprite_(add<AnimatedSprite>(engine.ctx.te, engine.ctx.mgr_game.commonSpriteData)) {
    // Must be set before updateQuestState at the end, which compares it with each quest's end_npc.
    this->npcId = npcId;
    Context& ctx = engine.ctx;
    if (npcData.style == NpcStyle::static_) {
        figure_ = &add<AnimatedSprite>(ctx.te, ctx.asprite.newSpriteData("dat/" + npcData.sprite + ".jsn"));
    } else {
        Image& shadow = add(ctx.mgr_game.icons.newItemSprite("shadow"));
        shadow.alpha = 0.4;
        SprPlayer& doll = add<SprPlayer>(ctx);
        doll.dress(npcData.body, "male");
        figure_ = &doll;
    }
    figure_->play(npcData.ani_stand);
    // The state sprite is a reference and so was added in the initialiser list, before the figure;
    // this brings it back on top.
    stateSprite_.toFront();
    // The node's origin is at the feet. A size 60 high puts the sprite at y -72.
    stateSprite_.setPosition({0, -size.height - kStateSpriteGap});
    if (!npcData.particle.empty()) {
        emitter_ = ctx.aparticle.newEmitter(npcData.particle, 0, 0);
        if (Emitter* emitter = ctx.aparticle.getEmitter(emitter_)) {
            insert(*emitter);
            emitter->setPosition({npcData.particle_x, npcData.particle_y});
        }
    }
    body = engine.physics.addBody(
        *this,
        {.type = BodyType::kinematic, .size = size, .centre = {0, -size.height / 2}, .isSensor = true});
    updateQuestState();
}

void ObjNpc::changeTalk() {
    // The figure is null once removeSprite has run, yet say still changes the pose for the dream's
    // last words.
    if (figure_) figure_->play(npcData.ani_talk);
}

void ObjNpc::changeStand() {
    if (figure_) figure_->play(npcData.ani_stand);
}

void ObjNpc::showState(std::string_view animation) {
    stateSprite_.play(animation);
}

void ObjNpc::removeSprite() {
    ge_.ctx.aparticle.deleteEmitter(emitter_);
    if (figure_) figure_->removeSelf();
    figure_ = nullptr;  // its words may still be heard, from nobody
    stateSprite_.removeSelf();
}

// A quest to be handed in here goes before one on offer, and the first match in each list decides.
// The ids are cleared first so that none is left from an earlier state.
void ObjNpc::updateQuestState() {
    MgrGame& game = ge_.ctx.mgr_game;
    Quests& quests = game.playerRec.quests;
    state = NpcState::none;
    startQid = endQid = std::nullopt;
    for (const AcceptedQuest& accepted : quests.getQuestAccepted()) {
        const QuestRow& quest = game.tables().questData.at(accepted.questId);
        if (quest.end_npc != npcId) continue;
        // An unfinished quest gets this state too; only the animation differs, and handIn then
        // answers with uncomp_dialog.
        state = NpcState::questEnd;
        endQid = quest.id;
        return showState(quests.progressOf(accepted).finished ? "quest_end" : "quest_progress");
    }
    for (const int questId : npcData.quest) {
        const QuestRow* quest = game.tables().questData.find(questId);
        // An id that the quest table lacks is skipped here, while an accepted quest missing from
        // it makes the lookup above throw.
        if (!quest || quests.isQuestInAccepted(questId)) continue;
        if (!quest->can_repeat && quests.isQuestFinished(questId)) continue;
        // A zero start_con_quest sets no condition; otherwise that quest must be finished first.
        if (quest->start_con_quest && !quests.isQuestFinished(quest->start_con_quest)) continue;
        state = NpcState::questBegin;
        startQid = questId;
        return showState("quest_begin");
    }
    showState("no_quest");
}

void ObjNpc::say(const std::string& dialog, std::function<void()> then) {
    changeTalk();
    TalkingDialog::show(ge_.ctx, {.dialog = dialog,
                                  .onFinished =
                                      [self = Ref<ObjNpc>(*this), then = std::move(then)] {
                                          // The townsman may be gone before the dialog ends. Then
                                          // the follow-up does not run, which is why callers may
                                          // capture this in it.
                                          if (!self) return;
                                          self->changeStand();
                                          if (then) then();
                                      },
                                  .spriteData = ge_.ctx.mgr_game.commonSpriteData});
}

void ObjNpc::talk() {
    if (!isEnabled) return;
    const Tables& tables = ge_.ctx.mgr_game.tables();
    switch (state) {
    case NpcState::none: return talkWithNoQuest();
    // The id is dereferenced unchecked: updateQuestState sets startQid along with questBegin and
    // endQid along with questEnd, so state must not be changed without them.
    case NpcState::questBegin: return offerQuest(tables.questData.at(*startQid));
    case NpcState::questEnd: return handIn(tables.questData.at(*endQid));
    }
}

void ObjNpc::talkWithNoQuest() {
    say(npcData.dialog, [this] {
        MgrGame& game = ge_.ctx.mgr_game;
        if (npcData.callback == "dreamland") return breakTheDream();
        if (npcData.sell.empty()) return;
        // Item and price are copied, and onOk captures no townsman, since the box is answered
        // after this function has returned.
        const std::string item = npcData.sell;
        const double price = game.tables().itemsData.at(item).price;
        ge_.ctx.mgr_msgbox.show(
            MgrMsgbox::kLayout,
            {.msg = ge_.ctx.mgr_lang.getString("sell.dialog", {game.items.getItemName(item), price}),
             .onOk =
                 [&game, item, price] {
                     RecPlayer& player = game.playerRec;
                     // Room is checked before paying, so a full bag costs nothing. spendCoins both
                     // tests and pays, so it has to come last before the item is given.
                     if (!player.bag.hasRoomFor(item)) {
                         game.showtip("tips.bagfull");
                     } else if (!player.purse.spendCoins(price)) {
                         game.showtip("tips.notenoughgold");
                     } else {
                         player.bag.addItemToBag(item, 1);
                     }
                 },
             .onCancel = [] {}});
    });
}

void ObjNpc::breakTheDream() {
    // Comes first so that talk does nothing from here on; the last words go through say directly.
    isEnabled = false;
    removeSprite();
    RecPlayer& player = ge_.ctx.mgr_game.playerRec;
    {
        const auto together = ge_.ctx.mgr_game.values.batch();
        // The weapon is equipped out of the bag, so this is tried only if it got in.
        if (player.bag.addItemToBag(dreamWeapon, 1)) player.equipment.equipFromBag(dreamWeapon);
    }
    // Without a hero in the world the records still change; only the redressing is left out.
    if (Player* hero = ge_.player()) player.equipment.updatePlayer(hero->sprite);
    ge_.onEvent(event::ShowHint{"label.swordhint"});
    if (onDreamBroken) onDreamBroken();
    waitForTheFirstBlow();
}

// Each run books the next one and hands on whether the hero was striking. Idle gives false and
// waits, a blow gives true and waits, and the first frame with true before and no blow now ends
// the wait. A hero that vanishes in mid-blow counts as having ended it.
void ObjNpc::waitForTheFirstBlow(bool striking) {
    // Once a frame of the world, until the hero has struck and its blow has ended.
    scope += ge_.addDelayEvent(0ms, [this, striking] {
        const Player* hero = ge_.player();
        const bool strikes = hero && (hero->actionState() == ActionState::attackBegin ||
                                      hero->actionState() == ActionState::attackEnd);
        if (!striking || strikes) return waitForTheFirstBlow(strikes);
        ge_.onEvent(event::HideHint{});
        if (!npcData.callback_dialog.empty()) say(npcData.callback_dialog, {});
    });
}

void ObjNpc::offerQuest(const QuestRow& quest) {
    say(quest.start_dialog, [this, questId = quest.id] {
        MgrGame& game = ge_.ctx.mgr_game;
        ge_.ctx.mgr_msgbox.show(MgrMsgbox::kLayout,
                                {.msg = ge_.ctx.mgr_lang.getString("msgbox.takequest"),
                                 .onOk =
                                     [&game, self = Ref<ObjNpc>(*this), questId] {
                                         if (!game.playerRec.quests.addQuestToAccepted(questId))
                                             return game.showtip("tips.questfull");
                                         if (!self) return;
                                         if (questId == kTapQuest) self->ge_.onEvent(event::ShowTap{});
                                         self->ge_.onEvent(event::UpdateNpc{});
                                         self->updateQuestState();
                                     },
                                 .onCancel = [] {}});
    });
}

void ObjNpc::handIn(const QuestRow& quest) {
    MgrGame& game = ge_.ctx.mgr_game;
    RecPlayer& player = game.playerRec;
    Quests& quests = player.quests;
    const auto accepted = quests.getQuestAccepted();
    const auto mine = std::ranges::find(accepted, quest.id, &AcceptedQuest::questId);
    // The quest is no longer accepted, so the state was out of date and is worked out again
    // instead of paying out.
    if (mine == accepted.end()) return updateQuestState();
    if (!quests.progressOf(*mine).finished) return say(quest.uncomp_dialog, {});
    // Asked before the end dialog, so without room nothing is taken or given and the quest stays
    // accepted. The bag is judged with the quest's items still in it.
    if (!player.bag.canAddListToList(quest.award_item)) return game.showtip("tips.bagfull2");

    say(quest.end_dialog, [this, &game, &player, &quests, &quest] {
        const auto together = game.values.batch();
        if (quest.style == QuestStyle::items) {
            // A missing count is passed on as 0 here and for gold, but counts as 1 for an awarded
            // item.
            for (const ItemListEntry& entry : quest.items)
                player.bag.removeItemFromBagByItemId(entry.itemId, entry.count.value_or(0));
        }
        for (const ItemListEntry& entry : quest.award_item) {
            if (entry.itemId == "gold") {
                player.purse.addCoins(entry.count.value_or(0));
                game.showtip("tips.gotgold", {Value(entry.count.value_or(0))});
            } else {
                player.bag.addItemToBag(entry.itemId, entry.count.value_or(1));
            }
        }
        // Looked up afresh, because the list may have changed while the dialog was open.
        const auto list = quests.getQuestAccepted();
        const auto at = std::ranges::find(list, quest.id, &AcceptedQuest::questId);
        // Positions count from 1, so the first entry, at index 0, is removed as 1.
        if (at != list.end()) quests.removeQuestFromAccepted(static_cast<int>(at - list.begin()) + 1);
        quests.addQuestToFinished(quest.id);
        // The follow-up quest is accepted without an offer, and only after the old one has left
        // the list and freed its place.
        if (quest.next_quest) quests.addQuestToAccepted(*quest.next_quest);
        ge_.onEvent(event::UpdateNpc{});
        updateQuestState();
    });
}

}  // namespace bw
