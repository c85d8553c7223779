// The guest who plays the whole game by touches: what it judges, how it starts, and that it stops and says
// where rather than stray.
#include "playtest/campaign.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace bw {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Tests the guest that plays the game by touches, first in its choices and then in whole runs. The
// first two tests call betterPiece and pieceWorth on a prepared hero and bag, without playing. The
// other two call playCampaign and read its report: one run from the splash through two stages, and
// one that starts under a dialog it cannot leave. Each test makes its own folder and game, so no
// save passes from one to another.
TEST(Campaign, OfThePiecesInTheBagItTakesTheLargestGainAndNothingItCannotWearOrThatIsWorse) {
    const test::TempDir dir;
    test::Game game(dir);
    game.player().level.setLevel(4);
    struct Case {
        const char* why;
        const char* wornInHand;
        std::vector<std::string> bag;
        std::optional<std::string> taken;
    };
    // An empty result means that the guest leaves his gear as it is. The digit in front of an id
    // is the quality of the piece: 1sword_1 and 5sword_1 are one sword in two qualities.
    const Case cases[] = {
        {"the higher of two swords", "", {"sword_1", "sword_2"}, "sword_2"},
        {"a better quality of the same sword", "1sword_1", {"5sword_1"}, "5sword_1"},
        {"nothing worse than what is worn", "sword_2", {"sword_1", "1sword_1"}, std::nullopt},
        {"nothing above the hero's level", "sword_1", {"sword_3"}, std::nullopt},
        {"a helm on a bare head over a worse sword", "sword_2", {"sword_1", "helm_1"}, "helm_1"},
        {"nothing that is no gear", "", {"card_metal_1", "potion_hp_1"}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.why);
        // Only the hand changes between the cases. The helm's case relies on the head staying
        // bare, where any helm is a gain.
        game.player().equipment.setEquip(EquipSlot::hand, each.wornInHand);
        EXPECT_EQ(playtest::betterPiece(game.game(), each.bag), each.taken);
    }
    EXPECT_GT(playtest::pieceWorth(game.game().items, "sword_2"),
              playtest::pieceWorth(game.game().items, "sword_1"));
}

TEST(Campaign, OnEachSkillPageItTakesTheWeaponWhoseAttackThePagesSkillsStrikeWith) {
    const test::TempDir dir;
    test::Game game(dir);
    game.player().level.setLevel(10);
    game.player().equipment.setEquip(EquipSlot::hand, "sword_3");
    const std::vector<std::string> bag{"bow_3", "staff_3"};
    // The expected piece for each page, read at page - 1; more pages would need more entries. On
    // page 1 the sword in hand already suits the skills, so nothing is taken.
    const std::optional<std::string> taken[] = {std::nullopt, "bow_3", "staff_3"};
    for (int page = 1; page <= Skills::kPages; ++page) {
        SCOPED_TRACE(page);
        // The page is unlocked first, so that choosing it cannot fail for being locked.
        game.player().skills.setSkillPageUnlocked(page, true);
        game.player().skills.setSkillPage(page);
        EXPECT_EQ(playtest::betterPiece(game.game(), bag), taken[page - 1]);
    }
}

TEST(Campaign, FromTheSplashAsAGuestThroughTheKeepersLessonsItWinsTheFirstStagesAndWritesNothingItself) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::ios);
    std::ostringstream progress;
    // It fails by itself when the save changes between two of its touches or waits.
    const playtest::CampaignReport played = playtest::playCampaign(game, {.lastStage = 2}, progress);
    ASSERT_THAT(played.errors, IsEmpty()) << progress.str();
    EXPECT_TRUE(game.player().tour.isFinished()) << "the keeper's lessons came on the way";
    ASSERT_EQ(played.won.size(), 2U);
    EXPECT_EQ(played.won[0].stage, 1);
    EXPECT_EQ(played.won[1].stage, 2);
    // Winning stage 2 opens stage 3, so the best stage is one above the last one won.
    EXPECT_EQ(played.bestStage, 3);
    // Stopping at lastStage is no error, but it does not count as finishing the game either.
    EXPECT_FALSE(played.finished);
    // The optional is asserted before it is read: a run without any new piece fails here instead
    // of reading an empty value.
    ASSERT_TRUE(played.firstPieceMinute);
    EXPECT_LT(*played.firstPieceMinute, 5) << "the first new piece comes within five minutes";
    EXPECT_GT(played.won[1].minutes, played.won[0].minutes);
    // Stage 2 must fall at the first try. The double spaces belong to the text compared, so a
    // change to the layout of the progress line fails here too.
    EXPECT_THAT(progress.str(), HasSubstr("stage  2  tries 1"));
}

TEST(Campaign, UnderADialogThatNoFingerCanLeaveItStopsAndNamesTheSeedAndTheStep) {
    const test::TempDir dir;
    test::Game game(dir);
    game.untilScene("scn_mainmenu", 10s);
    playtest::openPopup(game, "common.pop_input", {{"title", "?"}, {"msg", "?"}});
    game.settle();
    std::ostringstream progress;
    // Taken after the dialog has settled, so that what opening it may have written is not blamed
    // on the guest.
    const auto before = game.app().mgr_settings.all();
    const playtest::CampaignReport played = playtest::playCampaign(game, {.seed = 7}, progress);
    // Exactly one error: the guest gives up at the first dead end and does not go on trying.
    ASSERT_THAT(played.errors, SizeIs(1));
    // The seed given to the run must come back in the message, with the step, so that a failure
    // can be played again.
    EXPECT_THAT(played.errors[0], AllOf(HasSubstr("seed 7, step "), HasSubstr("no way out of")));
    EXPECT_FALSE(played.finished);
    EXPECT_TRUE(played.won.empty());
    EXPECT_EQ(game.app().mgr_settings.all(), before) << "a guest that cannot go on has changed nothing";
}

}  // namespace
}  // namespace bw
