/*
 * Checks how named properties are written to and read from the settings, where a property's key is
 * its name with "k_" in front. Values go in through ValueStore and are looked up in mgr_settings,
 * or the other way round, so that conversion on writing and on reading are tested apart. The later
 * tests cover defaults, resets and conditions, and that the player's record follows when the
 * stored values change beneath it.
 */
#include "support/record_test.h"

#include <cmath>

namespace bw {
namespace {

using ValueStoreTest = test::RecordTest;

TEST_F(ValueStoreTest, ConvertsToThePropertysTypeAndKeepsTheValueUnderItsKey) {
    // An expected value of nothing means that the key is absent from the settings. For a text
    // property both nothing and false are stored as "", while the number 5 stays a number.
    const struct {
        const char* name;
        std::optional<Value> given, stored;
    } cases[] = {{"coins", "12", 12}, {"coins", 2.5, 2.5}, {"coins", "lots", {}}, {"coins", std::nan(""), {}},
                 {"buff", {}, ""},    {"buff", false, ""}, {"buff", 5, 5},        {"opening", "yes", "yes"},
                 {"opening", {}, {}}};
    for (const auto& [name, given, stored] : cases) {
        values.set(name, given);
        EXPECT_EQ(core.mgr_settings.get(std::string("k_") + name), stored) << name;
    }
}

TEST_F(ValueStoreTest, AStoredValueIsReadAsANumberAFlagAndAText) {
    // A number is a true flag when it is above 0, and a text only when it spells "true" in either
    // case seen here, so " 12 " reads as 12 but as false. Flags read as the number 0.
    const struct {
        Value stored;
        double number;
        bool flag;
        const char* text;
    } cases[] = {{2.5, 2.5, true, "2.5"},
                 {5, 5, true, "5"},
                 {3, 3, true, "3"},
                 {0, 0, false, "0"},
                 {-1, -1, false, "-1"},
                 {0.1 + 0.2, 0.1 + 0.2, true, "0.3"},
                 {"yes", 0, false, "yes"},
                 {"True", 0, true, "True"},
                 {" 12 ", 12, false, " 12 "},
                 {"0x10", 16, false, "0x10"},
                 {"-2e1", -20, false, "-2e1"},
                 {true, 0, true, "true"},
                 {false, 0, false, "false"}};
    for (const auto& [stored, number, flag, text] : cases) {
        // Written straight to the settings, since values.set would convert it first.
        core.mgr_settings.set("k_coins", stored);
        EXPECT_EQ(values.get("coins"), stored) << text;
        EXPECT_EQ(values.getInt("coins"), number) << text;
        EXPECT_EQ(values.getBool("coins"), flag) << text;
        EXPECT_EQ(values.getString("coins"), text);
    }
}

TEST_F(ValueStoreTest, ANameThatIsNoPropertyIsNeitherWrittenNorRead) {
    // The settings hold a launchTimes of their own, without the "k_", which must not be reachable
    // from here.
    EXPECT_EQ(savesDuring([&] { values.set("launchTimes", 9); }), 0);
    EXPECT_EQ(values.get("launchTimes"), std::nullopt);
    EXPECT_EQ(values.getInt("launchTimes"), 0);
    EXPECT_FALSE(values.getBool("launchTimes"));
    EXPECT_EQ(values.getString("launchTimes"), "");
}

TEST_F(ValueStoreTest, AFlagOrATextThatTheSaveLacksReadsAsItsDefault) {
    // Removes the stored values, so the answers can only come from the table of properties.
    core.mgr_settings.clear();
    EXPECT_TRUE(values.getBool("bag1_unlocked"));
    EXPECT_EQ(values.getString("current_hall"), "craft");
}

TEST_F(ValueStoreTest, ANumberSetToWhatIsNoNumberLosesItsValueAndReadsAsNothing) {
    for (const std::optional<Value>& given : {std::optional<Value>("lots"), std::optional<Value>()}) {
        // Gives the property something to lose, so that the next call must remove it and not
        // merely ignore what it is given.
        values.set("craft_availabled_task", 4);
        values.set("craft_availabled_task", given);
        EXPECT_EQ(core.mgr_settings.get("k_craft_availabled_task"), std::nullopt);
        EXPECT_EQ(values.get("craft_availabled_task"), std::nullopt) << "not its default of 2";
        EXPECT_EQ(values.getInt("craft_availabled_task"), 0);
        EXPECT_FALSE(values.getBool("craft_availabled_task"));
        EXPECT_EQ(values.getString("craft_availabled_task"), "");
    }
}

TEST_F(ValueStoreTest, TheDefaultsAreWrittenOnceAndAsOneSave) {
    core.mgr_settings.clear();
    EXPECT_EQ(savesDuring([&] { values.init(); }), 1);
    EXPECT_EQ(core.mgr_settings.get("k_level"), Value(1));
    // Differs from the default of 1, so a second init() that wrote over it would show.
    values.set("level", 7);
    EXPECT_EQ(savesDuring([&] { values.init(); }), 0);
    EXPECT_EQ(values.getInt("level"), 7);
}

TEST_F(ValueStoreTest, AResetIsOneSaveAndKeepsTheOpeningTheSeedAndWhatIsNoProperty) {
    values.set("opening", true);
    values.set("random_seed", 4321);
    values.set("level", 7);
    // Level 7 gives 60 more than the 100 of level 1. Asking before the reset makes sure that the
    // record does not go on answering with the old figure.
    EXPECT_EQ(rec.stats.getMaxHP(), 160);
    EXPECT_EQ(savesDuring([&] { values.resetSettings(); }), 1);
    EXPECT_EQ(rec.stats.getMaxHP(), 100);
    EXPECT_TRUE(values.getBool("opening"));
    EXPECT_EQ(values.getInt("random_seed"), 4321) << "the installation's seed lasts its life";
    EXPECT_EQ(core.mgr_settings.getInt("launchTimes"), 1);

    // Unlike the reset, this takes the opening away as well.
    values.clear();
    EXPECT_FALSE(values.getBool("opening"));
}

TEST_F(ValueStoreTest, AConditionTakesNumbersAsMinimumsAndOtherValuesAsTexts) {
    values.set("level", 5);
    // Parts joined by "|" must all hold. At level 5, "level:4" holds because a number is a
    // minimum. A name without a value asks for nothing, and an unknown name holds only against an
    // empty value.
    for (const char* holds :
         {"", "level:4", "level:5", "level", "opening:false|current_hall:craft", "nothing:"})
        EXPECT_TRUE(values.checkCondition(holds)) << holds;
    for (const char* fails : {"level:6", "level:5|opening:true", "current_hall:shop", "nothing:1"})
        EXPECT_FALSE(values.checkCondition(fails)) << fails;
}

TEST_F(ValueStoreTest, TheRecordReadsAfreshWhenACloudCopyHasTakenTheSavesPlace) {
    tables.characterData.add({.career = "witch", .sex = "female", .hp_const = 33});
    values.set("current_character", 2);
    // The record still answers with the first character here, although current_character is
    // already 2. Only loading the copy makes it read the added row.
    EXPECT_EQ(rec.career.getCareer(), 1);
    EXPECT_EQ(rec.stats.getMaxHP(), 100);

    // writeFile returns an error, so false means that it worked. The test stops here otherwise, as
    // there would be no copy to load.
    ASSERT_FALSE(writeFile(
        core.mgr_settings.tempFile(),
        R"({"settings.inited": true, "key": "tablet", "sync_ver": 99999, "k_current_character": 2})"));
    core.mgr_settings.loadFromTemp();
    EXPECT_EQ(rec.career.getSexual(), "female");
    // The hp_const of the added row, so the maximum of 100 read earlier has been dropped.
    EXPECT_EQ(rec.stats.getMaxHP(), 33);
}

}  // namespace
}  // namespace bw
