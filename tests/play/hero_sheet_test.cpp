/*
 * Checks the properties dialog and the level-up notice against the player's live figures on a
 * mid-game save. Each test sets the state first, then opens a dialog and compares its labels with
 * values taken from the stats and the data tables, because the dialog is expected to show what
 * holds when it opens. The last part of the two-level test swaps in a small scene for the battle,
 * which counts how often the end of a popup leaves none over it.
 */
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/battle_world.h"
#include "state/define_screen.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

struct HeroSheet : Test {
    HeroSheet() { playtest::playToMidGame(game.game()); }

    void open(const std::string& popup) {
        playtest::openPopup(game, popup, Json::object());
        game.settle();
    }

    // Walks the node and what lies beneath it and keeps the colour of the last Text it meets. If
    // there is none, the result is a default Color, so a path should lead to a label.
    Color colorOf(std::string_view path) {
        Color color;
        visitTree(game.node(path), [&](Node& node) {
            if (const auto* text = dynamic_cast<Text*>(&node)) color = text->color;
        });
        return color;
    }

    Stats& stats() { return game.player().stats; }

    test::TempDir dir;
    test::Game game{dir};
};

TEST_F(HeroSheet, ShowsFiguresWorkedOutAfreshAndMarksTheAttackThatTheWeaponDeals) {
    // Taken before the buff is set, so an attack figure remembered from this call would show up as
    // a stale value below.
    const double atk = stats().getAtk();
    stats().setCurrentBuff("buff_14", true);  // a tonic: it raises the melee attack, and clears no cache
    open("pop_properties");
    EXPECT_GT(stats().getAtk(), atk);
    EXPECT_EQ(game.text("layerAtk/lblValue"), numberText(stats().getAtk()));
    EXPECT_EQ(game.text("layerHP/lblValue"), numberText(stats().getMaxHP()));
    // The critical chance is a fraction in the stats and a percentage on the sheet: 0.05 reads
    // "5%".
    EXPECT_EQ(game.text("layerCritical/lblValue"), numberText(stats().getCritical() * 100) + "%");
    EXPECT_THAT(game.text("lblLevel"), HasSubstr(std::to_string(game.player().level.getLevel())));
    game.press("btnClose");

    constexpr Color kYellow{1, 1, 0, 1}, kRed{1, 0, 0, 1};
    const std::pair<const char*, const char*> weapons[] = {
        {"sword_1", "layerAtk"}, {"bow_1", "layerLongAtk"}, {"staff_1", "layerSpellAtk"}};
    for (const auto& [weapon, marked] : weapons) {
        // The weapon changes while the dialog is closed, and each round opens it anew, so the
        // marking is judged on a freshly opened sheet.
        game.player().equipment.setEquipHand(weapon);
        open("pop_properties");
        for (const char* group : {"layerAtk", "layerLongAtk", "layerSpellAtk"}) {
            const Color expected = std::string_view(group) == marked ? kYellow : kRed;
            for (const char* part : {"/lblCaption", "/lblValue"})
                EXPECT_EQ(colorOf(std::string(group) + part), expected) << weapon << " " << group;
        }
        game.press("btnClose");
    }
}

/// Stands in for the battle, which resumes its world when the last popup over it has ended.
struct Battle final : GameScene {
    // The scene belongs to the game, so the count lives in the test and is reached by reference;
    // it must outlive the scene.
    Battle(Context& ctx, int& resumed) : GameScene(ctx), resumed_(resumed) {}
    void overlayEnded(const std::string&, const std::any&) override {
        if (ctx().mgr_popup.popupCount() == 0) ++resumed_;
    }
    int& resumed_;
};

TEST_F(HeroSheet, TwoLevelsAtOnceBringOneNoticeOfBothPointsAndTheLastGainsAndOneOkEndsIt) {
    Level& level = game.player().level;
    level.setLevel(5);
    const int points = game.player().skills.getSkillPoint();
    int notices = 0;
    // Enough for two levels in one call: with needs of 100 and 150, say, the sum is 251, which
    // passes both and takes level 5 to 7. The callback has to run once for the whole gain, not
    // once for each level.
    level.addExp(level.getMaxExp() + game.game().tables().dataModelData.at(6).exp + 1, [&] {
        ++notices;
        game.app().mgr_popup.showModal("pop_levelup", Effect::fromTop, 300ms);
    });
    game.settle();
    ASSERT_EQ(level.getLevel(), 7);
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(game.text("lblDesc"), HasSubstr("7"));
    ASSERT_EQ(game.player().skills.getSkillPoint(), points + 2);
    EXPECT_EQ(game.text("layerSkillPoint/lblAdd"), "+2") << "a point for each level";
    const CareerRow& career = game.player().career.row();
    const auto& model = game.game().tables().dataModelData;
    // The HP gain covers the last step only, row 7 minus row 6 in the career's column, while the
    // skill points above count both levels.
    EXPECT_EQ(game.text("layerHP/lblAdd"),
              "+" + numberText(model.at(7).at(career.hp_model) - model.at(6).at(career.hp_model)));
    EXPECT_EQ(game.text("lblHP"), numberText(stats().getMaxHP()) + "/" + numberText(stats().getMaxHP()));
    EXPECT_THAT(game.sounds, Contains("levelup"));

    // In battle each level gained is an event of its own, and each opens the notice.
    int resumed = 0;
    game.platform().scenes.define(
        "scn_game", [&](const std::any&) { return std::make_unique<Battle>(game.app(), resumed); });
    playtest::enterScene(game, "scn_game", Json::object());
    game.settle();
    // Both requests come before the game settles. One popup must remain, and one press must end
    // it, so the battle resumes once and not twice.
    for (int shown = 0; shown < 2; ++shown)
        game.app().mgr_popup.showModal("pop_levelup", Effect::fade, 300ms);
    game.settle();
    EXPECT_THAT(game.popups(), ElementsAre("pop_levelup"));
    game.press("btnOK");
    EXPECT_THAT(game.popups(), IsEmpty());
    EXPECT_EQ(resumed, 1);
}

// The gains are differences from the level before, and level 1 has none. The skill point does not
// depend on such a difference and still shows.
TEST_F(HeroSheet, AtLevelOneTheNoticeShowsNoGains) {
    game.player().level.setLevel(1);
    open("pop_levelup");
    for (const char* group : {"layerHP", "layerMP", "layerATK", "layerLongATK", "layerSpellATK"})
        EXPECT_FALSE(game.node(std::string(group) + "/lblAdd").isVisible) << group;
    EXPECT_TRUE(game.node("layerSkillPoint/lblAdd").isVisible);
}

}  // namespace
}  // namespace bw
