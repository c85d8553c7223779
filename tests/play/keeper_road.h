/// The hall keeper's tutorial, followed by touches on what it points at.
#pragma once

#include "common/ui/list_view.h"
#include "playtest/drive.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw::test {

inline bool keeperTalks(Game& game) {
    return !playtest::answer(game, R"({"do":"state"})")["dialogue"].is_null();
}

inline bool spotlit(Game& game) {
    return !playtest::answer(game, R"({"do":"state"})")["spotlight"].is_null();
}

/// Taps the keeper's words on, page by page, until the dialogue has gone.
inline void readDialogue(Game& game) {
    using namespace std::chrono_literals;
    const int step = game.values().getInt("tour_step");
    ASSERT_TRUE(game.until([&] { return keeperTalks(game); }, 5s)) << "no dialogue at step " << step;
    for (int tap = 0; tap < 30 && keeperTalks(game); ++tap) {
        game.tap("btnContinue");
        game.wait(300ms);
    }
    ASSERT_FALSE(keeperTalks(game)) << "the dialogue of step " << step << " does not end";
    game.settle();
}

/// A tap on the spotlit node, which the spotlight lets through.
inline void pressSpotlit(Game& game, std::string_view path) {
    using namespace std::chrono_literals;
    const int step = game.values().getInt("tour_step");
    ASSERT_TRUE(game.until([&] { return spotlit(game); }, 5s)) << "no spotlight at step " << step;
    game.press(path);
}

/// From the title, as a guest, past the opening, to the first battle.
inline void startAsGuest(Game& game) {
    game.untilScene("scn_mainmenu");
    game.settle();
    game.press("btnPlay");
    game.untilPopup("pop_login");
    game.press("btnGuest");
    game.untilScene("scn_opening");
    game.wait(std::chrono::seconds(2));
    game.press("btnSkip");
}

/// From the tutorial's first battle as it opens to the keeper's last word in it: a skill, then the potion
/// chosen for the item button and drunk.
inline void followTheFirstBattle(Game& game) {
    using namespace std::chrono_literals;
    game.untilScene("scn_game");
    readDialogue(game);
    pressSpotlit(game, "btnSkillButton1");
    readDialogue(game);
    pressSpotlit(game, "btnItem");
    game.untilPopup("pop_select_baritem");
    readDialogue(game);
    EXPECT_FALSE(game.node("pop_select_baritem/btnClose").isVisible) << "the chooser must be answered";
    game.wait(500ms);  // its cells come one a frame
    game.press("pop_select_baritem/cell1");
    pressSpotlit(game, "btnItem");
    readDialogue(game);
}

/// Answers whatever notice a new player meets on the way: the daily gift and a level-up.
inline void answerNotices(Game& game) {
    for (const std::string& popup : game.popups()) {
        if (popup == "pop_daily") game.press("pop_daily/btnClaim");
        if (popup == "pop_levelup") game.press("pop_levelup/btnOK");
    }
    game.settle();
}

/// From a stage that is being won, once its loot has flown into the bag, to the hall.
inline void winAndGoToTheHall(Game& game) {
    using namespace std::chrono_literals;
    for (int second = 0; second < 300 && game.platform().scenes.currentName() != "scn_stage_finished";
         ++second) {
        if (game.app().mgr_popup.isSceneLoaded("pop_levelup") && !game.app().mgr_popup.isAnimating())
            game.press("pop_levelup/btnOK");  // a level gained in the fight
        game.wait(1s);
    }
    game.untilScene("scn_stage_finished");
    game.settle();
    answerNotices(game);
    game.wait(2s);
    game.press("btnHall");
    game.untilScene("scn_hall");
    game.settle();
    answerNotices(game);
}

/// From the keeper's welcome in the hall to the first sword begun in the workshop, with the materials that
/// the first stage brought.
inline void craftTheSword(Game& game) {
    readDialogue(game);
    pressSpotlit(game, "btnCraftMove");
    game.untilScene("scn_craft");
    pressSpotlit(game, "btnBuild");
    game.untilPopup("pop_craft");
    readDialogue(game);
    game.press("pop_craft/btnGo");
    game.untilScene("scn_craft");
    EXPECT_EQ(game.player().crafting.getTaskList().size(), 1U) << "the sword is on the anvil";
}

/// The breastplate's card that the bag lacks: the second material of the recipe list's third row.
inline Point missingCard(Game& game) {
    ListView* list = nullptr;
    visitTree(game.platform().stage.root(), [&](Node& node) {
        if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
    });
    if (!list) throw std::runtime_error("no recipe list");
    return playtest::touchBounds(list->row(3).tui().node("layerItem2").node("btnBagItem")).centre();
}

/// From the keeper's word over the anvil to the battle for the missing card.
inline void huntTheCard(Game& game) {
    using namespace std::chrono_literals;
    readDialogue(game);
    pressSpotlit(game, "btnBuild");
    game.untilPopup("pop_craft");
    readDialogue(game);
    game.tap(missingCard(game));
    game.wait(350ms);
    game.untilPopup("pop_get_item");
    readDialogue(game);
    pressSpotlit(game, "pop_get_item/btnFight");
    game.untilScene("scn_game");
}

/// The bag's cell that holds this item, on its first page.
inline std::string cellOf(Game& game, std::string_view itemId) {
    const auto page = game.player().bag.getBag(1);
    for (const BagSlot& cell : page.value()) {
        if (cell.itemId == itemId) return "pop_bag/cell" + std::to_string(cell.id);
    }
    throw std::runtime_error("the bag holds no " + std::string(itemId));
}

/// From the keeper's welcome after the hunt to the crafted sword in the hero's hand: it is claimed from the
/// anvil and equipped from the bag.
inline void claimAndEquipTheSword(Game& game) {
    readDialogue(game);
    pressSpotlit(game, "btnCraftMove");
    game.untilScene("scn_craft");
    readDialogue(game);
    pressSpotlit(game, "layerItem1/btnFinished");
    answerNotices(game);
    readDialogue(game);
    pressSpotlit(game, "btnBag");
    game.untilPopup("pop_bag");
    game.press(cellOf(game, "sword_1"));
    game.untilPopup("pop_bag_item");
    game.press("pop_bag_item/btnEquip");
    EXPECT_EQ(game.player().equipment.getEquipHand(), "sword_1");
    readDialogue(game);  // the keeper's praise comes as soon as the hero holds it
    game.press("pop_bag/btnClose");
}

/// From the keeper's word on a skill point in the hall to the first skill raised on the skill page.
inline void spendTheFirstPoint(Game& game) {
    readDialogue(game);
    pressSpotlit(game, "btnSkillMove");
    game.untilPopup("pop_skill");
    readDialogue(game);
    pressSpotlit(game, "pop_skill/layerSkill1/btnUpgrade");
}

}  // namespace bw::test
