// The skill and item buttons: what they refuse, what they spend, and cool-downs that stand still with the
// world.
#include "play/battle_test.h"
#include "playtest/mid_game.h"

#include <fmt/format.h>

namespace bw {
namespace {

using namespace testing;
using test::BattleTest;

// Plays the battle screen by touches and checks the hero's stats, the bag, the toasts and the
// layout that follow. Hud enters stage 1 before each of its tests, and tapStill keeps monsters out
// of the moment of a touch, so that exact HP and mana can be compared. BossBanner enters the same
// stage at several screen sizes and compares rectangles instead of stats. The last test comes from
// the hall on a mid-game account, to show that a skill placed there is the one cast in battle.
struct Hud : BattleTest {
    Hud() { enter({{"stageId", 1}}); }

    /// A touch while the tutorial holds the world, so that no monster has a say meanwhile; then the time
    /// that a button needs before it takes another.
    void tapStill(std::string_view button) {
        world().pause();
        game.tap(button);
        world().resume();
        game.wait(250ms);
    }

    double count(std::string_view itemId) { return game.player().bag.getItemCountFromBag(itemId); }
};

TEST_F(Hud, ItemsRestoreOrHurtByTheirKindAndTheLastPieceLeavesNone) {
    // The expected values are functions of Stats because the toadstool's harm depends on the
    // hero's maximum HP, which is known only in the running game. With a maximum of 100 it would
    // take floor(0.1 * 100) = 10 from 5, and the result is held at 0.
    struct Case {
        const char* item;
        double hpBefore, mpBefore;
        std::function<double(Stats&)> hpAfter, mpAfter;
    };
    const Case cases[] = {
        {"potion_hp_1", 10, 0, [](Stats&) { return 90.0; }, [](Stats&) { return 0.0; }},
        {"potion_mp_1", 10, 0, [](Stats&) { return 10.0; }, [](Stats&) { return 40.0; }},
        {"food_toadstool", 5, 0, [](Stats& s) { return std::max(0.0, 5 - std::floor(0.1 * s.getMaxHP())); },
         [](Stats&) { return 0.0; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.item);
        Bag& bag = game.player().bag;
        // Whatever the bag held of this item goes first, so that exactly one piece is there and
        // one touch must bring the count to 0.
        bag.removeItemFromBagByItemId(each.item, count(each.item));
        ASSERT_TRUE(bag.addItemToBag(each.item, 1));
        ASSERT_TRUE(bag.setItemButton(each.item));
        world().updateSkill();
        stats().setHP(each.hpBefore);
        stats().setMP(each.mpBefore);
        // Sounds pile up over the cases; without this the "eat" of an earlier item would satisfy
        // the check for a later one.
        game.sounds.clear();

        tapStill("btnItem");
        EXPECT_DOUBLE_EQ(stats().getHP(), each.hpAfter(stats()));
        EXPECT_DOUBLE_EQ(stats().getMP(), each.mpAfter(stats()));
        EXPECT_EQ(count(each.item), 0);
        EXPECT_EQ(game.text("btnItem/lblCount"), "0");
        EXPECT_THAT(game.sounds, Contains("eat"));
        // Index 0 is the item button; the skill buttons count from 1, as the next test reads them.
        EXPECT_TRUE(battle().isCooling(0));
        // The toadstool may have left him at 0, where the next blow would end the battle and spoil
        // the rest of the case.
        stats().setHP(stats().getMaxHP());

        // The last piece is gone by now, yet the toast looked for is that of the cool-down, not
        // one about an empty bag.
        tapStill("btnItem");
        EXPECT_THAT(game.takeToasts(), Contains("tip.item_cooling"));
        // The stage's monsters go on fighting meanwhile: the hero is kept whole, so that only the food can
        // hurt him.
        for (int half = 0; half < 15; ++half) {
            stats().setHP(stats().getMaxHP());
            game.wait(500ms);
        }
        // The waits since the first touch add up to 250 + 250 + 15 * 500 ms = 8 s, and the button
        // must still be cooling; the next 600 ms must see it through. The pair of checks brackets
        // the end of the cool-down from both sides.
        EXPECT_TRUE(battle().isCooling(0));
        game.wait(600ms);  // eight seconds and a tenth in all
        EXPECT_FALSE(battle().isCooling(0));
    }
    EXPECT_FALSE(battle().isGameOver()) << "food that hurts does not kill by itself";
}

TEST_F(Hud, ASkillIsRefusedWithoutManaOrItsWeapon_AndItsCoolDownStandsStillUnderAPause) {
    Equipment& equipment = game.player().equipment;
    const std::string sword = equipment.getEquipHand();
    // Read before any cast, to be compared with what the one successful cast takes.
    const double mana = game.player().skills.getSkillMana("skill_1");

    stats().setMP(0);
    tapStill("btnSkillButton1");
    EXPECT_THAT(game.takeToasts(), Contains("tip.not_enough_mana"));
    EXPECT_FALSE(battle().isCooling(1));

    // Full mana leaves the weapon as the reason for the refusal, and makes any mana wrongly spent
    // visible in the comparison with the maximum.
    stats().setMP(stats().getMaxMP());
    equipment.setEquipHand("bow_1");
    tapStill("btnSkillButton2");
    EXPECT_THAT(game.takeToasts(), Contains("tip.need_melee_weapon"));
    EXPECT_FALSE(battle().isCooling(2));
    EXPECT_DOUBLE_EQ(stats().getMP(), stats().getMaxMP());
    // The sword returns, so that the bow cannot be what decides the next cast.
    equipment.setEquipHand(sword);

    tapStill("btnSkillButton1");
    EXPECT_TRUE(battle().isCooling(1));
    EXPECT_DOUBLE_EQ(stats().getMP(), stats().getMaxMP() - mana);
    // Mana was just spent and the button is cooling: this touch must be answered by the cooling
    // toast.
    tapStill("btnSkillButton1");
    EXPECT_THAT(game.takeToasts(), Contains("tip.skill_cooling"));

    const double cooldown = game.game().tables().skillData.at("skill_1").cooldown;
    game.press("btnPause");
    // Two seconds more than the whole cool-down: one of 4 s is given 6 s under the dialog. If it
    // ran on the platform's time instead of the world's, it would be over by the next check.
    game.wait(Millis(floorToInt64(cooldown * 1000)) + 2s);
    EXPECT_TRUE(battle().isCooling(1)) << "it stands still while the world does";
    game.press("pop_paused/btnContinue");
    // A whole cool-down again is enough, since the two touches before the pause had already let
    // some of it pass.
    game.wait(Millis(floorToInt64(cooldown * 1000)));
    EXPECT_FALSE(battle().isCooling(1));
}

TEST_F(Hud, AChoiceFromTheMenuFoldsItAndTheRecordButtonGoesBackUp) {
    const double rest = game.node("btnRecordStart").y;
    game.press("btnMenu");
    EXPECT_NE(game.node("btnRecordStart").y, rest) << "it makes way for the open menu";
    game.press("btnSettings");
    game.untilPopup("pop_settings");
    game.press("pop_settings/btnClose");
    // Time for the dialog to go and for the button to slide back. Nothing presses btnMenu a second
    // time: the choice itself must have folded the menu.
    game.wait(400ms);
    EXPECT_FALSE(game.node("layerMenu").isVisible) << "the fight is not left under an open menu";
    // Compared exactly, so that a button which stops a little short of its place fails too.
    EXPECT_EQ(game.node("btnRecordStart").y, rest);
}

/// Every shape of screen: 4:3 in two sizes, 3:2, 16:9 as a phone and as the window on a full HD
/// desktop, 19.5:9 and 20:9. The shorter the screen, the less room the toasts have between the panels at the
/// top and the one in the middle.
struct BossBanner : BattleTest, WithParamInterface<PixelSize> {
    // The device stays a desktop at every size, so that the cases differ in the screen alone.
    BossBanner() : BattleTest(DeviceKind::desktop, GetParam()) {}
};

std::string spanOf(const Rect& rect) {
    return fmt::format("{} to {} down, {} to {} across", rect.top, rect.bottom(), rect.left, rect.right());
}

TEST_P(BossBanner, TheToastsAtRestCoverNeitherEachOtherNorTheBannerNorAPanelOfTheDisplay) {
    enter({{"stageId", 1}});
    const StageRow& stage = battle().stageData();
    // One kill short of the stage's total, so that the boss is due after the next one and not
    // after a whole stage of fighting.
    game.player().progress.setStageKilled(stage.total_enemy - 1);
    const auto bossCame = [&] {
        return std::ranges::any_of(world().monsters(), [&](const Monster* monster) {
            return monster->monsterData.id == stage.boss;
        });
    };
    ASSERT_TRUE(until(bossCame));
    const Node& banner = game.node("sprBossComing");
    // The banner fades in; its bounds are judged when it is practically opaque, together with
    // toasts that have come to rest.
    ASSERT_TRUE(until([&] { return banner.alpha > 0.99; }, 1s));

    // With the one that tells of the boss, four at the top take every row; and one in the middle.
    Toasts& toasts = game.app().mgr_game.toasts;
    for (const char* key : {"tip.bag_full", "tip.cannot_equip", "tip.not_enough_coins"})
        toasts.showAtTop(key, {});
    toasts.showCentred("tip.skill_cooling", {});
    game.wait(250ms);

    std::vector<std::pair<std::string, Rect>> plates;
    for (const auto& layer : game.platform().stage.overlays().children()) {
        // The overlays may hold layers other than toasts: those without a plate, and those no
        // longer shown, take no part.
        TuiNode* plate = findTuiNode(*layer, "pnlBG");
        if (!plate || !layer->isShown()) continue;
        plates.emplace_back(playtest::textOf(*layer).value_or(""), plate->contentBounds());
    }
    // The boss's toast, the three added at the top and the one in the middle. The count is
    // asserted first, because with plates missing the comparisons below would pass for want of
    // anything to compare.
    ASSERT_EQ(plates.size(), 5u);

    std::vector<std::pair<std::string, Rect>> others = {{"the banner", banner.contentBounds()}};
    for (const char* panel : {"layerLT/layerMain", "layerStage", "btnPause", "btnMenu", "btnRecordStart",
                              "btnRecordStop", "layerDock"}) {
        const Node& shown = game.node(panel);
        // A hidden panel covers nothing on screen, so a toast may lie over its place.
        if (shown.isShown()) others.emplace_back(panel, shown.contentBounds());
    }
    for (auto toast = plates.begin(); toast != plates.end(); ++toast) {
        const auto& [words, drawn] = *toast;
        // Starting after the current toast compares each pair once, and no toast with itself: 4 +
        // 3 + 2 + 1 = 10 pairs for five plates.
        for (auto other = std::next(toast); other != plates.end(); ++other) {
            EXPECT_FALSE(drawn.intersection(other->second))
                << "\"" << words << "\" at " << spanOf(drawn) << ", \"" << other->first << "\" at "
                << spanOf(other->second);
        }
        for (const auto& [name, bounds] : others) {
            EXPECT_FALSE(drawn.intersection(bounds))
                << "\"" << words << "\" at " << spanOf(drawn) << ", " << name << " at " << spanOf(bounds);
        }
        // Toasts must not escape the panels by being pushed off the upper edge.
        EXPECT_GE(drawn.top, 0) << words;
    }
}

INSTANTIATE_TEST_SUITE_P(, BossBanner,
                         Values(PixelSize{768, 1024}, PixelSize{1536, 2048}, PixelSize{720, 1080},
                                PixelSize{720, 1280}, PixelSize{480, 853}, PixelSize{1170, 2532},
                                PixelSize{1080, 2400}),
                         [](const TestParamInfo<PixelSize>& screen) {
                             // The size names the case, as in 768x1024, so a failure tells its
                             // screen. Test names may hold only letters, digits and underscores,
                             // which rules out a sign such as a colon.
                             return fmt::format("{}x{}", screen.param.width, screen.param.height);
                         });

TEST_F(BattleTest, ASkillRaisedAndPlacedInTheHallIsCastFromItsButtonInBattle) {
    playtest::playToMidGame(game.game());
    playtest::enterScene(game, "scn_hall", Json::object());
    game.untilScene("scn_hall");
    game.settle();
    // The daily gift may open over the hall by itself, and would lie between the touches and the
    // hall's buttons.
    if (game.popups() == std::vector<std::string>{"pop_daily"}) game.press("btnClaim");
    Skills& skills = game.player().skills;
    const int level = skills.getSkillLevel(2);

    const Node* moving = game.find("btnSkillMove");  // the skill hall's keeper, when it is the hall shown
    game.press(moving && moving->isVisible ? "btnSkillMove" : "btnSkill");
    game.untilPopup("pop_skill");
    game.press("layerSkill2/btnUpgrade");
    game.press("btnSkill2");
    game.press("btnClose");
    EXPECT_EQ(skills.getSkillLevel(2), level + 1);
    // Button 1 must hold skill 2 before the fight starts, or the mana compared at the end would be
    // that of another skill.
    ASSERT_EQ(skills.getSkillButton(1), 2);

    game.values().set("best_stage", 1);  // one that the hero is sure to see through
    game.press("btnFight");
    game.untilScene("scn_game");
    ASSERT_TRUE(game.until([this] { return battle().isBattleLoaded(); }, 10s));
    stats().setMP(stats().getMaxMP());
    // Read after the upgrade, so that it is the price at the raised level. It belongs to skill_2
    // although button 1 is touched, which shows that the button casts what was placed on it.
    const double mana = skills.getSkillMana("skill_2");
    // The same still touch as Hud::tapStill, written out because this test stands on the plain
    // BattleTest.
    world().pause();
    game.tap("btnSkillButton1");
    world().resume();
    game.wait(250ms);
    EXPECT_TRUE(battle().isCooling(1));
    EXPECT_NEAR(stats().getMP(), stats().getMaxMP() - mana, 1e-9);
}

}  // namespace
}  // namespace bw
