/*
 * Presents one quest in one of three states, offered, under way or finished, as told by the
 * parameters it was opened with. The constructor shows the matching buttons, the texts with their
 * counts, and the rewards. Accept, abort and claim act on the quest record and meet in conclude(),
 * which reports the event, lets the opener refresh and closes. Hunting leaves for the battle
 * scene, and the opener hears of it only once this dialog has gone.
 */
#include "common/core/sptools.h"
#include "state/define_screen.h"
#include "state/params/battle_params.h"
#include "state/params/quest_params.h"
#include "town/quests/quest_texts.h"
#include "town/screens.h"

namespace bw {
namespace {

/// Shows one quest with its rewards: takes or refuses an offer; gives up, hunts or claims an accepted one.
class QuestDialog final : public DlgScene {
public:
    using Params = QuestParams;

    QuestDialog(Context& ctx, const Params& params)
        : DlgScene(ctx, "pop_accept_quest.tui"), params_(params),
          quest_(tables().questData.at(params.questId)) {
        // quest_ refers to the row in the table and is not a copy, so the table must outlive the
        // dialog.
        showButtons();
        showTexts();
        showRewards();

        onRelease("btnClose", [this] { close(); });
        onRelease("btnRefuse", [this] { refuse(); });
        onRelease("btnAccept", [this] { accept(); });
        onRelease("btnAbort", [this] { abort(); });
        onRelease("btnClaim", [this] { claim(); });
        onRelease("btnHunt", [this] { hunt(); });
    }

private:
    void showButtons() {
        // A poolId without an acceptedId marks an offer, and no poolId marks an accepted quest. An
        // accepted monster quest at position 2 that is unfinished shows Abort and Hunt; once
        // finished it shows only Claim. The finished flag is the one passed at opening and is not
        // worked out again here.
        const bool offered = params_.poolId && !params_.acceptedId;
        const bool underWay = !params_.poolId && !params_.isFinished;
        const bool huntable = underWay && params_.acceptedId && quest_.style == QuestStyle::monsters;
        button("btnRefuse").setVisible(offered);
        button("btnAccept").setVisible(offered);
        button("btnClaim").setVisible(!params_.poolId && params_.isFinished);
        button("btnAbort").setVisible(underWay);
        button("btnHunt").setVisible(huntable);
        // Without Hunt beside it, Abort moves to x 0 and keeps its height.
        if (!huntable) button("btnAbort").moveTo({0, button("btnAbort").y});
    }

    void showTexts() {
        const auto accepted = player().quests.getQuestAccepted();
        // Positions count from 1, and 0 stands for no accepted quest. Position 2 reads
        // accepted[1], while a position outside the list gives no kill counts, so a hunt's texts
        // show 0 held.
        const int position = params_.acceptedId.value_or(0);
        const bool counted = position >= 1 && position <= std::ssize(accepted);
        const QuestTexts texts =
            questTexts(ctx(), quest_, counted ? accepted[position - 1].monsters : std::vector<double>());
        label("lblName").setText(texts.name);
        label("lblDesc").setText(texts.desc);
    }

    void showRewards() {
        label("ccbExp/lblCount").setText(sptools::FormatNumber(quest_.award_exp));
        // Cells fill from 1 without gaps, because a zero reward uses none. Coins and gems take
        // cells 1 and 2 and the items go to 3; with gems alone, the items go to 2.
        int cell = 0;
        for (const auto& [layout, amount] :
             {std::pair{"obj_coin.tui", quest_.award_coins}, {"obj_gem.tui", quest_.award_gems}}) {
            if (amount > 0)
                loadLayout(node("layerItem", ++cell), layout)
                    .label("lblCount")
                    .setText(sptools::FormatNumber(amount));
        }

        constexpr int kInARow = 3;
        TuiNode& itemCell = node("layerItem", ++cell);
        for (int i = 0; const ItemListEntry& award : quest_.award_items) {
            TuiNode& item = loadLayout(itemCell, "obj_item.tui");
            // All item rewards share one cell, in rows of three. The fifth, with i at 4, is in
            // column 1 of row 1 and lands at x 30, y 22.
            item.setPosition(
                Point{static_cast<double>(i % kInARow * 40 - 10), static_cast<double>(i / kInARow * 16 + 6)});
            addIcon(item.node("layerIcon"), items().findRow(award.itemId)->icon).setScale(0.75);
            item.label("lblCount").setTextParams(award.count.value_or(0));
            ++i;
        }
    }

    void refuse() {
        // A quest that may not be refused keeps the dialog open. Reading poolId below relies on
        // the button being shown for offers only.
        if (!quest_.can_refuse) return showtip("tip.quest_cannot_refuse");
        player().quests.removeQuestFromPool(*params_.poolId);
        close();
    }

    void accept() {
        const QuestResult result = player().quests.accept(*params_.poolId);
        // Too many quests leaves the offer on screen and in reach, so this result must be caught
        // before conclude(), which would close the dialog.
        if (result == QuestResult::tooMany) return showtip("tip.too_many_quest");
        if (result == QuestResult::done) audio("take_quest");
        conclude(result, "questAccepted");
    }

    void abort() {
        if (!quest_.can_abort) return showtip("tip.quest_cannot_abort");
        conclude(player().quests.abort(params_.acceptedId.value_or(0)), "questAborted");
    }

    void claim() {
        // The record receives the level-up dialog as a callback, so claim() itself does not check
        // whether the level rose.
        const auto levelUp = [this] { showDialog("pop_levelup", Effect::fromTop, 300ms); };
        const QuestResult result = player().quests.claim(params_.acceptedId.value_or(0), levelUp);
        if (result == QuestResult::done) audio("victory");
        conclude(result, "questFinished");
    }

    void conclude(QuestResult result, const std::string& analyticsEvent) {
        // A full bag keeps the dialog open, so the player can make room and claim again. Any other
        // result refreshes the opener and closes, but only done is reported as an event.
        if (result == QuestResult::bagFull) return showtip("tip.bag_full_quest");
        if (result == QuestResult::done) ctx().mgr_plugin.UMengOnEvent(analyticsEvent);
        if (params_.popQuest) params_.popQuest();
        close();
    }

    void hunt() {
        BattleParams battle;
        // The first monster alone decides the stage, even when the quest asks for several. With no
        // monsters listed, stageId keeps its default.
        if (!quest_.monsters.empty())
            battle.stageId = player().progress.getStageByMonsterId(quest_.monsters.front().itemId);
        gotoScene("scn_game", 200ms, battle);
        // Set before closing, since didExitScene() reads it to tell a hunt from an ordinary close.
        hunting_ = true;
        close();
    }

    void close() { hide(Effect::fromTop, 200ms); }

    // Only now, because the list could not close while this dialog was closing.
    void didExitScene() override {
        if (hunting_ && params_.onGoFight) params_.onGoFight();
    }

    Params params_;
    const QuestRow& quest_;
    bool hunting_ = false;
};

}  // namespace

void define_pop_accept_quest(Context& ctx) {
    defineScreen<QuestDialog>(ctx, "pop_accept_quest");
}

}  // namespace bw
