/*
 * Checks prices, attributes and texts of items against the fixture's tables, changing single rows
 * where a case needs it. The constructor writes a language file whose entries spell out their own
 * topic, so a description shows which attributes were put in, in which order and with which
 * figures. A changed row takes effect at the next query, while a changed language file has to be
 * loaded again.
 */
#include "support/record_test.h"

namespace bw {
namespace {

class ItemsTest : public test::RecordTest {
protected:
    ItemsTest() {
        std::string texts =
            R"({"iteminitial.3": "Rare ", "sword.name": "Sword", "potion.desc": "{1}/{2}/{3}")";
        // Each entry starts with a comma because the text already holds an open object;
        // entry("hp") adds "itemdesc.hp": "hp {1};".
        for (const std::string_view topic : namesOf(ItemAttr{})) texts += entry(topic);
        dir.write("res/lang/lang.jsn", texts + entry("dps") + entry("atk_speed") + "}");
        core.mgr_lang.load();
    }

    static std::string entry(std::string_view topic) {
        return fmt::format(R"(, "itemdesc.{0}": "{0} {{1}};")", topic);
    }
};

TEST_F(ItemsTest, EachQualityAddsHalfThePrice) {
    // A quality q multiplies the price by 1 + (q - 1) / 2: 100 becomes 50 at 0 and 300 at 5.
    // Without a digit the price is that of quality 1.
    const std::pair<const char*, double> prices[] = {{"0sword", 50},  {"1sword", 100}, {"2sword", 150},
                                                     {"5sword", 300}, {"sword", 100},  {"2herb", 5},
                                                     {"0herb", 2}};
    for (const auto& [itemId, price] : prices) EXPECT_EQ(items.getItemData(itemId)->price, price) << itemId;

    EXPECT_EQ(items.getItemData("4sword")->quality, 4);
    EXPECT_EQ(items.getItemData("4sword")->orgId, "4sword");
    EXPECT_EQ(items.getItemData("4sword")->id, "sword");
    EXPECT_EQ(items.getItemData("sword")->orgId, std::nullopt);
}

TEST_F(ItemsTest, AnUnknownIdHasNoDataNoStrengthAndNoDescription) {
    // "3" is a quality with no base id behind it, so it is as unknown as the ghosts.
    for (const char* itemId : {"", "3", "3ghost", "ghost"}) {
        EXPECT_FALSE(items.getItemData(itemId));
        EXPECT_EQ(items.getItemAttr(itemId, ItemAttr::level), 0);
        EXPECT_EQ(items.getItemDesc(itemId), "");
    }
}

TEST_F(ItemsTest, AModelledAttributeReadsTheLevelOfItemAndQuality) {
    ItemRow& helm = tables.itemsData.at("helm");
    helm.level = 4;
    helm.hp = helm.mp = 5;
    helm.hp_recover = -0.25;
    helm.hp_model = helm.hp_recover_model = helm.mp_recover_model = "tens";

    // The model gives 10 a level. A whole bonus is added as points, 40 + 5, while the fraction
    // -0.25 takes that share of the model, 40 - 10. Quality 3 counts as two levels more, 60 + 5.
    EXPECT_EQ(items.getItemAttr("helm", ItemAttr::hp), 45);
    EXPECT_EQ(items.getItemAttr("3helm", ItemAttr::hp), 65);
    EXPECT_EQ(items.getItemAttr("helm", ItemAttr::hp_recover), 30);
    EXPECT_EQ(items.getItemAttr("helm", ItemAttr::mp), 5);
    EXPECT_EQ(items.getItemAttr("helm", ItemAttr::mp_recover), 0) << "a model alone gives nothing";
    helm.level = 1;
    // Quality 0 would lower level 1 to 0, yet the model still gives its 10 for level 1.
    EXPECT_EQ(items.getItemAttr("0helm", ItemAttr::hp), 15);
}

TEST_F(ItemsTest, AWeaponsAttackIsSharedAmongItsBlowsAndCutToOneDecimal) {
    EXPECT_DOUBLE_EQ(items.getItemAttr("sword", ItemAttr::atk), 20);
    tables.bulletData.at("slash").atk_speed = 0.7;
    // 30 / 0.7 is 42.857, which is cut and not rounded; the description's dps is then 42.8 * 0.7 =
    // 29.96.
    EXPECT_DOUBLE_EQ(items.getItemAttr("sword", ItemAttr::atk), 42.8);
    EXPECT_EQ(items.getItemDesc("sword"), "atk 42.8;dps 29.96;atk_speed 0.7;")
        << "the damage a second is the blow times the pace, as it stands";
}

TEST_F(ItemsTest, NamesAndDescriptionsArePutTogetherFromTheLanguagesTexts) {
    EXPECT_EQ(items.getItemName("3sword"), "Rare Sword");
    EXPECT_EQ(items.getItemName("sword"), "Sword");
    EXPECT_EQ(items.getItemDesc("bow"), "long_atk 10;dps 20;atk_speed 2;");

    ItemRow& ring = tables.itemsData.at("ring");
    ring.atk = -3;
    ring.spell_atk = ring.mp = 2;
    ring.critical = 0.05;
    ring.speed = -0.07;
    // The lines keep an order of their own, speed before critical, whatever order the fields were
    // set in.
    EXPECT_EQ(items.getItemDesc("ring"), "atk -3;spell_atk +2;mp +2;speed -7;critical +5;");

    // A placeholder without a value stays in the text as it is.
    EXPECT_EQ(items.getItemDesc("potion"), "30/1/{3}");
    tables.itemsData.at("potion").buff = "buff_14";
    EXPECT_EQ(items.getItemDesc("2potion"), "25/7/60");
}

// Every figure in its usual decimal form: nothing is cut, and a small bonus is not left out.
TEST_F(ItemsTest, ADescriptionShowsEachFigureAsItStands) {
    ItemRow& ring = tables.itemsData.at("ring");
    ring.hp = 89.65;
    ring.mp = -0.55;  // of the model's 10 at level 1: 4.5 points
    ring.mp_model = "tens";
    ring.mp_recover = 0.04;
    ring.hp_stolen = 3.66;
    ring.block = 0.0456;
    ring.dodge = -0.0129;
    EXPECT_EQ(items.getItemDesc("ring"),
              "hp +89.65;mp +4.5;mp_recover +0.04;hp_stolen +3.66;block +4.56;dodge -1.29;");
}

TEST_F(ItemsTest, ADescriptionsLastLineEndsWithoutABreak) {
    dir.write("res/lang/lang.jsn",
              R"({"itemdesc.hp": "HP {1}<br>", "itemdesc.critical": "Critical {1}%<br>"})");
    core.mgr_lang.load();
    ItemRow& ring = tables.itemsData.at("ring");
    ring.hp = 12;
    ring.critical = 0.05;
    EXPECT_EQ(items.getItemDesc("ring"), "HP +12\nCritical +5%");
}

}  // namespace
}  // namespace bw
