/*
 * Lists the accepted quests in a fixed set of rows and opens the detail dialog for the one tapped.
 * update() reads the quest record afresh and fills the rows, first at construction and later
 * whenever the detail dialog calls back after a change. The row number is also the quest's
 * position in the record, so rows must keep the record's order.
 */
#include "state/define_screen.h"
#include "state/params/quest_params.h"
#include "town/quests/quest_texts.h"
#include "town/screens.h"

namespace bw {
namespace {

/// The accepted quests, and how far each has come.
class QuestList final : public DlgScene {
public:
    explicit QuestList(Context& ctx) : DlgScene(ctx, "pop_quest.tui") {
        update();
        onRelease("btnClose", [this] { close(); });
        // One handler serves all the rows, and it receives the number of the row that was tapped.
        onRelease("layerQuest#/btnQuest", [this](int position) { open(position); });
    }

private:
    void update() {
        const auto accepted = player().quests.getQuestAccepted();
        node("lblEmpty").setVisible(accepted.empty());
        // Rows count from 1 and the list from 0, so row 3 shows accepted[2]. With two quests
        // accepted, row 3 and those after it are hidden and not filled, which keeps the index
        // within the list.
        for (int position = 1; position <= cst::QUEST_ACCEPTED_MAX_COUNT; ++position) {
            TuiNode& row = node("layerQuest", position);
            row.setVisible(position <= std::ssize(accepted));
            if (row.isVisible) fill(row, accepted[position - 1]);
        }
    }

    void fill(TuiNode& row, const AcceptedQuest& quest) {
        const QuestProgress progress = player().quests.progressOf(quest);
        row.label("lblName").setText(
            questTexts(ctx(), tables().questData.at(quest.questId), quest.monsters).name);
        // A finished quest shows a word in place of its percentage, along with the check mark and
        // the yellow panel instead of the plain one.
        row.label("lblProgress")
            .setText(progress.finished ? text("quest.finished") : std::to_string(progress.percent()) + "%");
        row.node("sprCheck").setVisible(progress.finished);
        row.node("pnlYellow").setVisible(progress.finished);
        row.node("pnl").setVisible(!progress.finished);
    }

    void open(int position) {
        // The quest is copied out, so its id and progress do not depend on the list that
        // getQuestAccepted() returned.
        const AcceptedQuest quest = player().quests.getQuestAccepted().at(position - 1);
        // Leaving out poolId is what makes the detail dialog treat this as an accepted quest and
        // not an offer. Both callbacks use this list and run later, from the other dialog, hence
        // whileHere around them.
        showDialog("pop_accept_quest", Effect::fromBottom, 300ms,
                   QuestParams{.questId = quest.questId,
                               .acceptedId = position,
                               .isFinished = player().quests.progressOf(quest).finished,
                               .popQuest = whileHere([this] { update(); }),
                               .onGoFight = whileHere([this] { close(); })});
    }

    void close() { hide(Effect::fromTop, 500ms); }
};

}  // namespace

void define_pop_quest(Context& ctx) {
    defineScreen<QuestList>(ctx, "pop_quest");
}

}  // namespace bw
