// The keeper's tour, interrupted at every one of its steps: its screen closed by the back key, the game
// closed and started again, or the battle that it stands in lost. Each time the game must come back to a
// step that shows, and the tour must still run to its end by touches alone.
#include "play/keeper_road.h"

#include <set>

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using test::Game;

enum class Interruption { close, restart, loss };

std::string nameOf(const TestParamInfo<Interruption>& info) {
    switch (info.param) {
    case Interruption::close: return "Closed";
    case Interruption::restart: return "Restarted";
    case Interruption::loss: return "Lost";
    }
    return "";
}

/// How each step is done while it shows: a dialogue is read, a spotlight's hole is pressed, and a few take
/// what their lesson asks for.
struct Lesson {
    int step;
    std::function<void(Game&)> finish;
};

void read(Game& game) {
    test::readDialogue(game);
}

auto pressing(std::string path) {
    return [path = std::move(path)](Game& game) { test::pressSpotlit(game, path); };
}

const std::vector<Lesson>& lessons() {
    static const std::vector<Lesson> all = {
        {1, read},
        {2, pressing("btnSkillButton1")},
        {3, read},
        {4, pressing("btnItem")},
        {5, read},
        {6,
         [](Game& game) {
             game.wait(500ms);  // the chooser's cells come one a frame
             game.press("pop_select_baritem/cell1");
         }},
        {7, pressing("btnItem")},
        {8, read},
        {9, read},
        {10, pressing("btnCraftMove")},
        {11, pressing("btnBuild")},
        {12, read},
        {13, [](Game& game) { game.press("pop_craft/btnGo"); }},
        {14, read},
        {15, pressing("btnBuild")},
        {16, read},
        {17,
         [](Game& game) {
             game.tap(test::missingCard(game));
             game.untilPopup("pop_get_item");
         }},
        {18, read},
        {19, pressing("pop_get_item/btnFight")},
        {20, read},
        {21, pressing("btnCraftMove")},
        {22, read},
        {23, pressing("layerItem1/btnFinished")},
        {24, read},
        {25,
         [](Game& game) {
             test::pressSpotlit(game, "btnBag");
             game.untilPopup("pop_bag");
             if (game.player().equipment.getEquipHand() == "sword_1") return;  // worn before a restart
             game.press(test::cellOf(game, "sword_1"));
             game.untilPopup("pop_bag_item");
             game.press("pop_bag_item/btnEquip");
         }},
        {26,
         [](Game& game) {
             // Worn before a restart, the sword is praised as the bag opens, and the bag lies over the words.
             if (!game.obstacleTo("btnContinue").empty()) game.press("pop_bag/btnClose");
             test::readDialogue(game);
         }},
        {27, read},
        {28, pressing("btnSkillMove")},
        {29, read},
        {30, pressing("pop_skill/layerSkill1/btnUpgrade")},
    };
    return all;
}

class TourRecovery : public TestWithParam<Interruption> {
protected:
    const TourStep* current() { return game.player().tour.getCurrentTourData(); }
    /// Its dialogue or its spotlight; a step with neither waits for a touch on its dialog.
    bool shows() {
        if (test::keeperTalks(game) || test::spotlit(game)) return true;
        const TourStep* step = current();
        const std::vector<std::string> open = game.popups();
        return step && step->dialog.empty() && step->focus_obj.empty() && !open.empty() &&
               open.back() == step->scene && !game.app().mgr_popup.isAnimating();
    }
    bool isOpen(std::string_view popup) { return game.app().mgr_popup.isSceneLoaded(popup); }

    bool visible(std::string_view path) {
        Node* node = game.find(path);
        return node && node->isShown();
    }

    void pressEither(std::string_view one, std::string_view other) { game.press(visible(one) ? one : other); }

    /// A battle fought to its end, whichever it is; false when it is lost.
    bool fightOn() {
        for (int second = 0; second < 300 && game.scene() == "scn_game"; ++second) {
            if (isOpen("pop_defeat")) return false;
            if (isOpen("pop_levelup") && !game.app().mgr_popup.isAnimating()) game.press("pop_levelup/btnOK");
            game.wait(1s);
        }
        return true;
    }

    /// From wherever the interruption left the player to the screen of the step that is current, as a
    /// player would go there, until that step shows.
    void bringBackTheStep() {
        for (int move = 0; move < 12; ++move) {
            game.settle();
            if (shows() || game.player().tour.isFinished()) return;
            const TourStep* step = current();
            ASSERT_NE(step, nullptr);
            const std::string& scene = game.scene();
            if (game.platform().alerts.current()) {
                playtest::answer(game, R"({"do":"answer","button":2})");
            } else if (isOpen("pop_defeat")) {
                game.press("pop_defeat/btnContinue");
            } else if (isOpen("pop_paused")) {
                game.press("pop_paused/btnContinue");  // the back key pauses a battle
            } else if (isOpen("pop_levelup") || isOpen("pop_daily")) {
                test::answerNotices(game);
            } else if (isOpen("pop_craft_levelup")) {
                game.press("pop_craft_levelup/btnOK");
            } else if (isOpen("pop_bag") && step->scene != "pop_bag") {
                game.press("pop_bag/btnClose");
            } else if (scene == "scn_splash" || scene == "scn_mainmenu") {
                playFromTheTitle();
            } else if (scene == "scn_game") {
                fightOn();
            } else if (scene == "scn_stage_finished") {
                game.wait(2s);  // the loot flies into the bag, or leaving would ask first
                game.press("btnHall");
            } else if (scene == "scn_hall" && step->scene == "scn_hall") {
                game.press("btnFight");  // it waits for what a battle brings
            } else if (scene == "scn_hall" && step->scene == "pop_skill") {
                pressEither("btnSkillMove", "btnSkill");
            } else if (scene == "scn_hall") {
                pressEither("btnCraftMove", "btnCraft");
            } else if (scene == "scn_craft" && step->scene == "scn_hall") {
                game.press("btnBack");
            } else {
                FAIL() << "step " << step->id << " does not show on " << scene << ", and nothing leads to it";
            }
        }
        FAIL() << "step " << current()->id << " never came back";
    }

    void playFromTheTitle() {
        game.untilScene("scn_mainmenu");
        game.settle();
        game.press("btnPlay");
        game.wait(500ms);
        if (visible("pop_login/btnGuest")) game.press("pop_login/btnGuest");
    }

    /// Interrupts the step that shows, or for a loss the battle that runs under the step that is current.
    /// False when this way does not reach it.
    bool interrupt(int step) {
        switch (GetParam()) {
        case Interruption::close:
            game.key(Key::back);
            game.wait(500ms);
            // In the hall the key asks whether to leave the game, and the player stays.
            if (game.platform().alerts.current()) playtest::answer(game, R"({"do":"answer","button":2})");
            return true;
        case Interruption::restart: game.restart(); return true;
        case Interruption::loss:
            // The lessons in a battle hold it still, so it is lost once they have let it go: under the step
            // that waits in the hall for the first stage won, and under the one that waits for the hunt.
            if (game.scene() != "scn_game" || (step != 9 && step != 20)) return false;
            game.player().stats.setHP(1);
            game.untilPopup("pop_defeat", 120s);
            game.press("pop_defeat/btnContinue");
            return true;
        }
        return false;
    }

    const test::TempDir dir;
    Game game{dir, DeviceKind::android};  // whose back key closes what it may
};

TEST_P(TourRecovery, EveryStepInterruptedComesBackToAStepThatShowsAndTheTourRunsToItsEnd) {
    std::map<int, const Lesson*> byStep;
    for (const Lesson& lesson : lessons()) byStep[lesson.step] = &lesson;
    ASSERT_EQ(byStep.size(), game.game().tables().tourData.size()) << "a lesson for every step";

    test::startAsGuest(game);
    game.untilScene("scn_game");
    std::set<int> interrupted;
    for (int turn = 0; turn < 400 && !game.player().tour.isFinished(); ++turn) {
        const TourStep* step = current();
        ASSERT_NE(step, nullptr);
        const int id = step->id;
        if (!interrupted.contains(id) && (shows() || GetParam() == Interruption::loss) && interrupt(id)) {
            interrupted.insert(id);
            bringBackTheStep();
            ASSERT_FALSE(HasFatalFailure());
            if (current()) {
                EXPECT_LE(current()->id, id) << "interrupted at " << id << ", the tour went on";
            }
            continue;
        }
        if (isOpen("pop_daily") || isOpen("pop_levelup")) {
            test::answerNotices(game);  // the day's gift and a level gained come over the keeper's words
        } else if (shows()) {
            byStep.at(id)->finish(game);
        } else {
            bringBackTheStep();
        }
        ASSERT_FALSE(HasFatalFailure()) << "at step " << id;
    }
    EXPECT_TRUE(game.player().tour.isFinished());
    EXPECT_EQ(game.player().skills.getSkillLevel(1), 2) << "the first skill was raised";
    EXPECT_EQ(game.player().equipment.getEquipHand(), "sword_1");

    if (GetParam() == Interruption::loss) {
        EXPECT_THAT(interrupted, ElementsAre(9, 20));
    } else {
        EXPECT_EQ(interrupted.size(), byStep.size()) << "every step was interrupted";
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, TourRecovery,
                         Values(Interruption::close, Interruption::restart, Interruption::loss), nameOf);

}  // namespace
}  // namespace bw
