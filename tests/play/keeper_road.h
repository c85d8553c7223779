/// The hall keeper's tutorial, followed by touches on what it points at.
#pragma once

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

/// From the tutorial's first battle as it opens to the keeper's last word in it: a skill, then the potion
/// chosen for the item button and drunk.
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

}  // namespace bw::test
