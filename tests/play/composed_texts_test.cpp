// The sentences that the game puts together from its texts and its figures, read as a player reads them in
// each language: no blank too many or too few, and a price's number held to its unit.
#include "common/core/tinyutils.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

/// Each with "{}" for the figures, in the order that the sentence names them.
struct Wording {
    const char* locale;
    const char* reset;          ///< The price.
    const char* buyForGems;     ///< The goods, how many, the price.
    const char* buyForCoins;    ///< The same.
    const char* coinsPickedUp;  ///< How many.
    const char* gemsPickedUp;   ///< How many.
};

void PrintTo(const Wording& wording, std::ostream* out) {
    *out << wording.locale;
}

const Wording kWordings[] = {
    {"en_US", "Unlearn every skill and get all points back for {}\u00A0Gems?",
     "Buy {} x {} for {}\u00A0Gems?", "Buy {} x {} for {}\u00A0Coins?", "Coins x {} picked up",
     "Gems x {} picked up"},
    {"zh_CN", "花费{}宝石重置所有技能，并返还全部技能点吗？", "确定购买{} x {}吗？需花费{}宝石。",
     "确定购买{} x {}吗？需花费{}金币。", "拾取金币 x {}", "拾取宝石 x {}"},
    {"zh_TW", "花費{}寶石重置所有技能，並返還全部技能點嗎？", "確定購買{} x {}嗎？需花費{}寶石。",
     "確定購買{} x {}嗎？需花費{}金幣。", "拾取金幣 x {}", "拾取寶石 x {}"},
};

struct ComposedTexts : TestWithParam<Wording> {
    ComposedTexts() {
        playtest::playToMidGame(game.game());
        game.wait(1s);  // for the server's time, so that today's gift counts as claimed
        game.values().set("bonus_last_day",
                          tinyutils::fixDayTime(game.app().mgr_settings.getInt("svr_time")));
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.settle();
    }

    static AppOptions options(const test::TempDir& dir) {
        AppOptions options = test::gameOptions(dir, DeviceKind::ios);  // whose videos play to their end
        options.platform.locale = Locale::parse(GetParam().locale);
        return options;
    }

    static std::string say(const char* wording, const auto&... figures) {
        return fmt::format(fmt::runtime(wording), figures...);
    }

    const ShopRow& row(std::string_view id) { return game.game().tables().usditems.at(id); }
    std::string name(std::string_view itemId) { return game.game().items.getItemName(itemId); }

    void open(const std::string& popup, const Json& params = Json::object()) {
        playtest::openPopup(game, popup, params);
        game.settle();
        game.wait(600ms);  // a shop's rows come one a frame
    }

    /// The question that the button asks, which is then answered.
    std::string question(std::string_view button, bool yes = false) {
        game.press(button);
        const std::string asked = game.text("lblMsg");
        if (yes) {
            game.tap("btnOk");
            game.wait(350ms);
        } else {
            game.app().mgr_msgbox.closeTop();
            game.wait(350ms);
        }
        return asked;
    }

    const test::TempDir dir;
    test::Game game{options(dir)};
};

TEST_P(ComposedTexts, PricesAndPickupsReadAsSentences) {
    const Wording& words = GetParam();
    game.values().set("skill_point", 0);  // so that a reset has points to give back
    open("pop_skill");
    EXPECT_EQ(question("btnReset"), say(words.reset, game.values().getInt("reset_skill_point_price")));
    game.app().mgr_popup.unloadScene("pop_skill");

    open("pop_shop", {{"p1a", true}, {"p2a", true}});
    game.press("btnPage2");
    game.wait(600ms);
    const ShopRow& coins = row("coin_purse");
    EXPECT_EQ(question("coin_purse/btnBuy", true),
              say(words.buyForGems, name("coin"), coins.count, coins.price));
    EXPECT_EQ(game.toastWords(), say(words.coinsPickedUp, coins.count));

    game.press("btnPage1");
    game.wait(600ms);
    game.press("free_gems/btnFree");
    ASSERT_TRUE(game.until([&] { return game.popups().empty(); }, 60s));
    EXPECT_EQ(game.toastWords(), say(words.gemsPickedUp, row("free_gems").count));

    open("pop_shop", {{"p3a", true}, {"p4a", true}, {"currentPage", 4}, {"tuiName", "pop_propshop.tui"}});
    EXPECT_EQ(question("potion_hp_1/btnBuy"),
              say(words.buyForCoins, name("potion_hp_1"), 1, row("potion_hp_1").price));
    game.app().mgr_popup.unloadScene("pop_shop");

    game.wait(3s);  // the toasts before have gone
    game.values().set("bonus_day", 1);
    game.values().set("bonus_last_day", 0);
    open("pop_daily");
    game.press("btnClaim");
    EXPECT_EQ(game.toastWords(), say(words.coinsPickedUp, game.game().tables().dailybonusData.at(1).count));
}

INSTANTIATE_TEST_SUITE_P(, ComposedTexts, ValuesIn(kWordings));

}  // namespace
}  // namespace bw
