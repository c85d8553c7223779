// The sentences that the game puts together from its texts and its figures, read as a player reads them in
// each language: no blank too many or too few, a price's number held to its unit, one of a thing named as
// one, and Traditional Chinese in its own characters.
#include "common/core/tinyutils.h"
#include "common/ui/list_view.h"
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
    // Parsed by Locale::parse for the game's options, and printed to name the case when it fails.
    const char* locale;
    const char* reset;          ///< The price.
    const char* buyForGems;     ///< The goods, how many, the price.
    const char* buyForCoins;    ///< The same.
    const char* coinsPickedUp;  ///< How many.
    const char* gemsPickedUp;   ///< How many.
    const char* buyForAGem;     ///< The goods, how many.
    const char* typeLine;       ///< Of the two-handed spear.
    const char* buySlot;        ///< The price.
};

// GoogleTest finds this by its argument type when it reports a case. Without it a failure would
// show the struct's raw bytes instead of, say, zh_TW.
void PrintTo(const Wording& wording, std::ostream* out) {
    *out << wording.locale;
}

const Wording kWordings[] = {
    {"en_US", "Unlearn every skill and get all points back for {}\u00A0gems?",
     "Buy {} x {} for {}\u00A0gems?", "Buy {} x {} for {}\u00A0coins?", "Coins x {} picked up",
     "Gems x {} picked up", "Buy {} x {} for 1\u00A0gem?", "Gear · Hand · Two-handed Spear",
     "Pay {}\u00A0coins for one more work slot?"},
    {"zh_CN", "花费{}宝石重置所有技能，并返还全部技能点吗？", "确定购买{} x {}吗？需花费{}宝石。",
     "确定购买{} x {}吗？需花费{}金币。", "拾取金币 x {}", "拾取宝石 x {}",
     "确定购买{} x {}吗？需花费1宝石。", "装备 · 主手 · 双手长矛", "花费{}金币再添一个工位吗？"},
    {"zh_TW", "花費{}寶石重置所有技能，並返還全部技能點嗎？", "確定購買{} x {}嗎？需花費{}寶石。",
     "確定購買{} x {}嗎？需花費{}金幣。", "拾取金幣 x {}", "拾取寶石 x {}",
     "確定購買{} x {}嗎？需花費1寶石。", "裝備 · 主手 · 雙手長矛", "花費{}金幣再添一個工位嗎？"},
};

// One running game for each wording, brought to the middle of a playthrough and left standing in
// the hall. The helpers press and read as a player does, while what they should find is worked out
// from the game's own tables and the wording.
struct ComposedTexts : TestWithParam<Wording> {
    ComposedTexts() {
        playtest::playToMidGame(game.game());
        game.wait(1s);  // for the server's time, so that today's gift counts as claimed
        // Has to follow the wait above, since svr_time is what gives the day. The test sets the
        // same value back to 0 later, when it wants a gift to claim.
        game.values().set("bonus_last_day",
                          tinyutils::fixDayTime(game.app().mgr_settings.getInt("svr_time")));
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.settle();
    }

    // Static, as it runs while the game member is being built, before the constructor's body.
    // GetParam is static too, so the locale is already known then.
    static AppOptions options(const test::TempDir& dir) {
        AppOptions options = test::gameOptions(dir, DeviceKind::ios);  // whose videos play to their end
        options.platform.locale = Locale::parse(GetParam().locale);
        return options;
    }

    // The wording is known only at run time, so fmt::runtime puts off the check of its
    // placeholders until then: too few figures throw. For example, "Coins x {} picked up" with 100
    // gives "Coins x 100 picked up".
    static std::string say(const char* wording, const auto&... figures) {
        return fmt::format(fmt::runtime(wording), figures...);
    }

    const ShopRow& row(std::string_view id) { return game.game().tables().usditems.at(id); }
    // Asked of the running game, so the name comes in the language under test and the wordings
    // need not hold it.
    std::string name(std::string_view itemId) { return game.game().items.getItemName(itemId); }

    void open(const std::string& popup, const Json& params = Json::object()) {
        playtest::openPopup(game, popup, params);
        game.settle();
        game.wait(600ms);  // a shop's rows come one a frame
    }

    /// Brings the shop's row of these goods into view.
    void scrollTo(std::string_view goods) {
        // Ends as the last ListView that the walk meets, since a later one overwrites an earlier.
        ListView* list = nullptr;
        visitTree(game.platform().stage.root(), [&](Node& node) {
            if (auto* found = dynamic_cast<ListView*>(&node)) list = found;
        });
        // A fatal assertion needs a function that returns void, and leaves only this function: the
        // test that called it goes on.
        ASSERT_TRUE(list);
        // Rows count from 1, so count() itself is a valid index. If no row has this id, the list
        // stays where it is.
        for (int index = 1; index <= list->count(); ++index) {
            if (list->row(index).id == goods) list->scrollTo(index);
        }
        game.wait(1s);
    }

    /// The question that the button asks, which is then answered.
    std::string question(std::string_view button, bool yes = false) {
        // The text is read before the answer, because either answer closes the box that holds it.
        game.press(button);
        const std::string asked = game.text("lblMsg");
        if (yes) {
            game.tap("btnOk");
            game.wait(350ms);
        } else {
            // Closes the box without a tap on one of its buttons, so the test can go on to the
            // next question from the same screen.
            game.app().mgr_msgbox.closeTop();
            game.wait(350ms);
        }
        return asked;
    }

    // Must stay above the game: members are built in this order and the game's options read the
    // directory. They go in reverse order, so the directory also outlasts the game that uses it.
    const test::TempDir dir;
    test::Game game{options(dir)};
};

// One long walk, in which the order counts: toasts are read right after the act that brings them,
// and each popup is gone before the next part opens its own.
TEST_P(ComposedTexts, PricesAndPickupsReadAsSentences) {
    const Wording& words = GetParam();
    game.values().set("skill_point", 0);  // so that a reset has points to give back
    open("pop_skill");
    // The price is read after the question has been asked, from the value that the game itself
    // keeps.
    EXPECT_EQ(question("btnReset"), say(words.reset, game.values().getInt("reset_skill_point_price")));
    game.app().mgr_popup.unloadScene("pop_skill");

    open("pop_shop", {{"p1a", true}, {"p2a", true}});
    game.press("btnPage2");
    game.wait(600ms);
    const ShopRow& coins = row("coin_purse");
    // Answered with yes, since the toast checked next comes only from a purchase that went
    // through.
    EXPECT_EQ(question("coin_purse/btnBuy", true),
              say(words.buyForGems, name("coin"), coins.count, coins.price));
    EXPECT_EQ(game.toastWords(), say(words.coinsPickedUp, coins.count));

    game.press("btnPage1");
    game.wait(600ms);
    game.press("free_gems/btnFree");
    // The shop counts as a popup too, so this holds only once the shop and whatever the video
    // opened have both gone. That is why nothing unloads the shop here and the next part opens it
    // anew.
    ASSERT_TRUE(game.until([&] { return game.popups().empty(); }, 60s));
    EXPECT_EQ(game.toastWords(), say(words.gemsPickedUp, row("free_gems").count));

    open("pop_shop", {{"p3a", true}, {"p4a", true}, {"currentPage", 4}, {"tuiName", "pop_propshop.tui"}});
    // The 1 is the number of potions bought at a time, and the price comes from the shop's table.
    // The default answer leaves it unbought.
    EXPECT_EQ(question("potion_hp_1/btnBuy"),
              say(words.buyForCoins, name("potion_hp_1"), 1, row("potion_hp_1").price));
    game.press("btnPage3");
    game.wait(600ms);
    // The wording for a single gem has its 1 written in, so it fits only goods at this price.
    // Should the table change, the test stops here with the reason instead of at a puzzling
    // sentence.
    ASSERT_EQ(row("card_jewel_1").price, 1);
    scrollTo("card_jewel_1");
    EXPECT_EQ(question("card_jewel_1/btnBuy"), say(words.buyForAGem, name("card_jewel_1"), 1));
    game.app().mgr_popup.unloadScene("pop_shop");

    open("pop_bag_item", {{"itemId", "spear_1"}, {"position", "craft"}});
    EXPECT_EQ(game.text("lblType"), words.typeLine);
    game.app().mgr_popup.unloadScene("pop_bag_item");

    game.wait(3s);  // the toasts before have gone
    game.values().set("bonus_day", 1);
    // Undoes what the constructor did, so that the gift can be claimed again. With bonus_day at 1
    // the claim pays the table's row 1, the one whose count is read below.
    game.values().set("bonus_last_day", 0);
    open("pop_daily");
    game.press("btnClaim");
    EXPECT_EQ(game.toastWords(), say(words.coinsPickedUp, game.game().tables().dailybonusData.at(1).count));
    game.app().mgr_popup.unloadScene("pop_daily");

    // With two slots available, the third row is the one that offers to add another, hence
    // layerItem3 below.
    game.player().crafting.setAvailabledTask(2);
    playtest::enterScene(game, "scn_craft", Json::object());
    game.untilScene("scn_craft");
    // The price is written out here, not read from a table, so a new price for the slot has to be
    // entered here too.
    EXPECT_EQ(question("layerItem3/btnAdd"), say(words.buySlot, "400"));
}

// One case for each wording. The empty first argument leaves the suite's name without a prefix.
INSTANTIATE_TEST_SUITE_P(, ComposedTexts, ValuesIn(kWordings));

/// The languages' texts as a player with this locale reads them.
struct Reader {
    // Builds a whole game for the locale, so the texts come through the same lookup that the
    // screens use. It relies on dir being declared before game.
    explicit Reader(const char* locale) : game(options(dir, locale)) {}

    static AppOptions options(const test::TempDir& dir, const char* locale) {
        AppOptions options = test::gameOptions(dir);
        options.platform.locale = Locale::parse(locale);
        return options;
    }

    // Returns the finished sentence, with the params put in and singular or plural already chosen.
    std::string text(const std::string& key, const TextParams& params = {}) {
        return game.app().mgr_lang.getString(key, params);
    }

    const test::TempDir dir;
    test::Game game;
};

TEST(Texts, ACountOfOneNamesOneThing) {
    struct Sentence {
        const char* key;
        // Takes numbers, text such as "1,000", and std::nullopt for a place that is left unfilled.
        TextParams params;
        const char* english;
        // nullptr here or in the next field leaves that language out for this sentence.
        const char* simplified;
        const char* traditional;
    };
    // English needs the singular for 1 alone: 0 and 2 both say "cells", and a figure given as
    // text, "1,000", says "coins". The Chinese sentences keep one form for every count. In
    // msg.sell_item and tonic_might.desc the count that decides is not the first param, so a rule
    // that looked only at the first would fail there.
    const Sentence sentences[] = {
        {"tip.dissolve_need_space", {1}, "You need 1 free cell.", "需要1个空格。", "需要1個空格。"},
        {"tip.dissolve_need_space", {2}, "You need 2 free cells.", "需要2个空格。", "需要2個空格。"},
        {"tip.dissolve_need_space", {0}, "You need 0 free cells.", "需要0个空格。", "需要0個空格。"},
        {"itemdesc.gem", {1}, "1\u00A0gem", "1宝石", "1寶石"},
        {"itemdesc.coin", {"1,000"}, "1,000\u00A0coins", "1,000金币", "1,000金幣"},
        {"msg.sell_item",
         {"Tin Card", 1},
         "Sell Tin Card for 1\u00A0coin?",
         "以1金币卖出Tin Card吗？",
         "以1金幣賣出Tin Card嗎？"},
        {"tip.sold",
         {"Tin Card", 45},
         "Sold Tin Card for 45\u00A0coins.",
         "卖出Tin Card，获得45金币。",
         "賣出Tin Card，獲得45金幣。"},
        {"scn_suspend.root.layerBG.lblDesc",
         {1},
         "While you were away, your hero\nfought on and beat 1 monster.",
         "你不在的时候，英雄独自奋战，\n击败了1只怪物。",
         "你不在的時候，英雄獨自奮戰，\n擊敗了1隻怪物。"},
        {"scn_suspend.root.layerBG.lblDesc",
         {12},
         "While you were away, your hero\nfought on and beat 12 monsters.",
         "你不在的时候，英雄独自奋战，\n击败了12只怪物。",
         "你不在的時候，英雄獨自奮戰，\n擊敗了12隻怪物。"},
        {"tonic_might.desc", {20, std::nullopt, 1}, "Melee attack +20% for 1\u00A0second.", nullptr, nullptr},
        {"tonic_might.desc",
         {20, std::nullopt, 30},
         "Melee attack +20% for 30\u00A0seconds.",
         nullptr,
         nullptr},
    };
    // Each locale is paired with a pointer to the member that holds its sentences, so one loop
    // reads all three columns. Only the first pair spells out its type; the other two take it from
    // there.
    for (const auto& [locale, pick] : {std::pair{"en_US", &Sentence::english},
                                       {"zh_CN", &Sentence::simplified},
                                       {"zh_TW", &Sentence::traditional}}) {
        // Made once for each language and not for each sentence, because every Reader starts a
        // game of its own.
        Reader reader(locale);
        for (const Sentence& sentence : sentences) {
            if (!(sentence.*pick)) continue;
            EXPECT_EQ(reader.text(sentence.key, sentence.params), sentence.*pick) << locale;
        }
    }
}

TEST(Texts, TraditionalTakesTheCharacterOfTheMeaning) {
    struct Word {
        const char* key;
        const char* wrong;  ///< What the conversion from Simplified chose.
        const char* right;
    };
    // One Simplified character can stand for several Traditional ones, and only the meaning tells
    // which. The 钟 of a bell becomes 鐘, though 鍾 is also a way to write it; the 只 that counts
    // animals becomes 隻, while 只 meaning "only" stays. Each entry keeps a neighbouring character,
    // so that the match is on the word and not on a character that may be right elsewhere.
    const Word words[] = {
        {"crafttype.bow", "制弓", "製弓"},
        {"scn_suspend.root.layerBG.lblDesc", "只怪物", "隻怪物"},
        {"amulet_7.name", "守鍾人", "守鐘人"},
        {"scroll_amulet_7.desc", "守鍾人", "守鐘人"},
        {"card_jewel_5.desc", "好鍾", "好鐘"},
        {"quest39.desc", "幾周", "幾週"},
        {"skill_22.name", "表蒙", "錶蒙"},
        {"staff_3.name", "卷蕨", "捲蕨"},
        {"itemdesc.long_atk", "遠端", "遠程"},
        {"pop_properties.root.layerMain.layerLongAtk.lblCaption", "遠端", "遠程"},
        {"pop_settings_android.root.layerMain.lblGameCenter", "賬號", "帳號"},
        {"tome_3.name", "賬簿", "帳簿"},
        {"map.canyon.name", "赤巖", "赤岩"},
        {"stage24.name", "鷲巖", "鷲岩"},
        {"pop_bag.root.layerMain.lblTitle", "揹包", "背包"},
        {"career.bellguard.name", "鍾衛", "鐘衛"},
    };
    Reader reader("zh_TW");
    for (const Word& word : words) {
        const std::string text = reader.text(word.key);
        // Both halves are needed: a text may hold the right word in one place and still have the
        // wrong one in another.
        EXPECT_THAT(text, AllOf(HasSubstr(word.right), Not(HasSubstr(word.wrong)))) << word.key;
    }
}

}  // namespace
}  // namespace bw
