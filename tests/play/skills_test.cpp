/*
 * Works the skill dialog from its three sides: spending points and placing skills, unlocking
 * pages, and resetting the points for gems. Presses go through the popups, and the results are
 * read back from the player's skills, the purse, the saved values and the recorded plugin calls.
 * Repeated taps check that a payment is taken once, and snapshots check that a refusal takes
 * nothing.
 */
#include "town_road.h"

namespace bw {
namespace {

using namespace testing;

struct SkillPages : test::TownRoad {
    void openSkills() {
        game.press(shows("btnSkillMove") ? "btnSkillMove" : "btnSkill");
        game.untilPopup("pop_skill");
    }

    Skills& skills() { return game.player().skills; }
    // Compares the beginning of the call, so an event given without its price matches whatever was
    // paid. The view becomes a string first because the two cannot simply be joined with a plus.
    long paid(std::string_view event) {
        return std::ranges::count_if(calls, [&](const std::string& call) {
            return call.starts_with("UmengUseItem " + std::string(event));
        });
    }
};

TEST_F(SkillPages, PointsRaiseSkillsATapPlacesOneAndAHoldOnlyTellsOfIt) {
    openSkills();
    // The steps below rely on exactly two points: two presses spend them, and the third must find
    // none.
    ASSERT_EQ(skills().getSkillPoint(), 2);
    const int level = skills().getSkillLevel(5);
    game.press("layerSkill5/btnUpgrade");
    game.press("layerSkill5/btnUpgrade");
    EXPECT_EQ(skills().getSkillLevel(5), level + 2);
    EXPECT_EQ(skills().getSkillPoint(), 0);
    EXPECT_EQ(game.text("lblSkillPoint"), "Skill points: 0");
    game.press("layerSkill6/btnUpgrade");
    EXPECT_EQ(skills().getSkillLevel(6), 1) << "no point is left";
    EXPECT_EQ(skills().getSkillPoint(), 0);

    // The first group's battle button takes the second skill, and keeps it when the first is only held.
    game.press("btnSkill2");
    EXPECT_EQ(skills().getSkillButton(1), 2);
    EXPECT_TRUE(shows("layerSkill2/sprSelected"));
    EXPECT_FALSE(shows("layerSkill1/sprSelected"));
    // Holding for 800 ms opens the details instead of choosing the skill, so the battle button
    // still has skill 2 afterwards.
    game.tap("btnSkill1", 800ms);
    game.untilPopup("pop_skill_detail");
    EXPECT_EQ(skills().getSkillButton(1), 2);
    game.press("btnClose");
    // The first close takes away the details, the second the skill dialog. The choice is then
    // looked up in the saved values, which must agree with what the skills object said.
    game.press("btnClose");
    game.settle();
    EXPECT_EQ(game.values().getInt("1_skill_button1"), 2);

    // The hall's first skill button now holds it; the battle's reads the same.
    game.press("btnSkillButton1");
    game.untilPopup("pop_skill_detail");
    EXPECT_EQ(game.text("lblName"), game.app().mgr_lang.getString("skill_2.name"));
}

TEST_F(SkillPages, APageIsUnlockedForOnePaymentAndARefusalTakesNothing) {
    openSkills();
    game.press("btnPage2");
    game.untilPopup("pop_unlock_skillpage");
    EXPECT_EQ(game.find("btnOk"), nullptr) << "it would unlock for nothing";
    const double gems = game.player().purse.getGems(), coins = game.player().purse.getCoins();
    // Three taps follow one another, two on gems and one on coins. Just the first may pay: 30 gems
    // go once and the coins stay as they were.
    game.tap("btnGem");
    tapAgain("btnGem");
    tapAgain("btnCoin");
    game.wait(500ms);
    EXPECT_EQ(game.player().purse.getGems(), gems - 30);
    EXPECT_EQ(game.player().purse.getCoins(), coins);
    EXPECT_EQ(paid("Unlock Skill Page Use Gems 30"), 1);
    EXPECT_EQ(paid("Unlock Skill Page Use Coins"), 0);
    EXPECT_TRUE(skills().getSkillPageUnlocked(2));
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.archer_unlocked"));
    EXPECT_FALSE(shows("layerPage2/sprLocked"));
    // Unlocking page 2 does not turn to it.
    EXPECT_EQ(skills().getSkillPage(), 1);

    game.player().purse.setCoins(10);
    // Taken after the coins are lowered, so that the comparison covers the refused payment alone.
    const std::string before = holdings();
    game.press("btnPage3");
    game.untilPopup("pop_unlock_skillpage");
    game.press("btnCoin");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.not_enough_coins"));
    EXPECT_EQ(holdings(), before);
    EXPECT_FALSE(skills().getSkillPageUnlocked(3));
    EXPECT_THAT(game.popups(), Contains("pop_unlock_skillpage"));
}

TEST_F(SkillPages, AResetGivesEveryPointBackForGemsAndKeepsTheButtons) {
    // Read before the reset, which may change the levels but not which skills sit on the buttons.
    const int buttons[] = {skills().getSkillButton(1), skills().getSkillButton(2),
                           skills().getSkillButton(3)};
    openSkills();
    const double gems = game.player().purse.getGems();
    // Read beforehand, so the charge is compared with the price that stood when the button was
    // pressed.
    const double price = game.values().getInt("reset_skill_point_price");
    game.press("btnReset");
    game.tap("btnOk");
    tapAgain("btnOk");
    game.wait(500ms);
    EXPECT_EQ(game.player().purse.getGems(), gems - price);
    EXPECT_EQ(paid("Reset Kill Point Use Gems"), 1);
    // A player has one point for each level after the first: at level 12 all 11 are free again,
    // whether or not they had been spent.
    EXPECT_EQ(skills().getSkillPoint(), game.player().level.getLevel() - 1);
    // Skills fall back to level 1, not to 0.
    for (int slot = 1; slot <= Skills::kSlots; ++slot) EXPECT_EQ(skills().getSkillLevel(slot), 1) << slot;
    for (int button = 1; button <= 3; ++button)
        EXPECT_EQ(skills().getSkillButton(button), buttons[button - 1]);

    // With every point back, another reset has nothing to give.
    game.press("btnReset");
    EXPECT_THAT(game.takeToasts(), ElementsAre("tip.dont_need_reset_skill"));
    // The refusal comes before the question, so no box waits for an answer.
    EXPECT_EQ(game.app().mgr_msgbox.count(), 0);
}

}  // namespace
}  // namespace bw
