/// The town of the shipped game in mid-game, worked by touches, with the battle stood in for: what the town
/// hands it is kept, and so are the native plugin's calls.
#pragma once

#include "common/core/tinyutils.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "state/define_screen.h"
#include "support/game.h"
#include "support/save_count.h"

#include <nlohmann/json.hpp>

namespace bw::test {

class TownRoad : public testing::Test {
protected:
    /// On a phone, whose plugin plays every video to its end and has one ready.
    TownRoad() {
        playtest::playToMidGame(game.game());
        standInForTheBattle();
        game.wait(1s);  // for the server's time
        claimedToday("bonus_last_day");
        enterHall();
    }

    /// After a restart, the new game needs its stand-in again.
    void standInForTheBattle() {
        Context& ctx = game.app();
        ctx.platform.scenes.define("scn_game", [this, &ctx](const std::any& params) {
            battles.push_back(params);
            return std::make_unique<GameScene>(ctx);
        });
        listening = {};
        listening += ctx.mgr_plugin.plugin()->called.listen(
            [this](std::string_view function, const NativePlugin::Args& args) {
                std::string call(function);
                for (const Value& arg : args) call += " " + arg.text();
                calls.push_back(call);
            });
    }

    /// Marks that today's bonus, restock or free sweep has come, by the server's clock.
    void claimedToday(std::string_view mark) {
        game.values().set(mark, tinyutils::fixDayTime(game.app().mgr_settings.getInt("svr_time")));
    }

    void enterHall() {
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.settle();
        game.takeToasts();
    }

    /// Closes the game, lets the calendar run on by `skip`, and starts it again, which asks the server for
    /// its time.
    void comeBackAfter(std::int64_t seconds) {
        game.platform().calendar.skip(seconds);
        game.restart();
        standInForTheBattle();
        game.wait(1s);
        enterHall();
    }

    bool shows(std::string_view path) {
        Node* node = game.find(path);
        return node && node->isVisible;
    }

    /// A second tap at once, as a quick finger gives; refused when there is nothing left to tap.
    void tapAgain(std::string_view path) {
        try {
            game.tap(path);
        } catch (const playtest::Refused&) {
        }
    }

    /// The purse and every page of the bag, as saved.
    std::string holdings() {
        std::string all = game.values().getString("coins") + "|" + game.values().getString("gems");
        for (int page = 1; page <= cst::BAG_PAGECOUNT; ++page)
            all += "|" + game.values().getString(Bag::listName(page));
        return all;
    }

    /// With gear alone, so that nothing can be stacked on what comes.
    void fillBag() {
        Bag& bag = game.player().bag;
        for (int page = 1; const auto cells = bag.getBag(page); ++page) {
            for (const BagSlot& cell : *cells) bag.removeItemFromBag(page, cell.id, cell.count);
        }
        for (const ItemRow& row : game.game().tables().itemsData) {
            for (int quality = 0; row.equip_type && quality <= 5; ++quality)
                bag.addItemToBag(std::to_string(quality) + row.id, 1);
        }
        ASSERT_EQ(bag.getBagEmptyCount(), 0);
    }

    long count(std::string_view call) { return std::ranges::count(calls, call); }

    TempDir dir;
    Game game{dir, DeviceKind::ios};
    std::vector<std::any> battles;
    std::vector<std::string> calls;
    Scope listening;
};

}  // namespace bw::test
