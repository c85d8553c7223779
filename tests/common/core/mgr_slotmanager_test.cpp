#include "support/test_core.h"

namespace bw {
namespace {

TEST(SaveSlots, KeepTheirOwnValuesAndSetAStrangersFileAside) {
    const test::TempDir dir;
    dir.write("data/documents/save_1.jsn", R"({"key":"xyz","level":9})");
    dir.write("data/documents/save_2.jsn", "cut off");
    test::Started<> core(dir);
    SaveSlot slot = core.mgr_slotmanager.newSlot();
    for (const int number : {1, 2, 3}) {
        slot.load(number);
        EXPECT_EQ(dir.read(fmt::format("data/documents/save_{}.jsn", number)),
                  R"({"blank":true,"key":"BWS","savedTimes":0})");
        EXPECT_FALSE(slot.set("key", "mine"));
        slot.set("level", number);
        slot.save();
    }
    EXPECT_EQ(dir.read("data/documents/save_1.jsn.bad"), R"({"key":"xyz","level":9})");
    EXPECT_EQ(dir.read("data/documents/save_2.jsn.bad"), "cut off");

    core.platform.calendar.skip(60);
    SaveTable loaded;
    slot.load(2, [&](const SaveTable& record) { loaded = record; });
    EXPECT_EQ(loaded, (SaveTable{{"blank", false},
                                 {"key", "BWS"},
                                 {"lasttime", test::kTestStart + 60},
                                 {"level", 2},
                                 {"savedTimes", 1}}));
    slot.clear();
    slot.load(2);
    EXPECT_TRUE(slot.getBool("blank"));
    slot.load(3);
    EXPECT_EQ(slot.getInt("level"), 3);
}

TEST(SaveSlots, AreScrambledWhenTheBuildSaysSoAndReadEitherWay) {
    const test::TempDir dir;
    test::writeConfig(dir, {{"settings_compressed", "true"}, {"debug", "false"}});
    test::Started<> core(dir);
    SaveSlot slot = core.mgr_slotmanager.newSlot();
    slot.load(1);
    slot.set("name", "Ada");
    slot.save();
    EXPECT_TRUE(dir.read("data/documents/save_1.jsn").starts_with("nz"));
    EXPECT_EQ(dir.read("data/documents/save_1.jsn").find("Ada"), std::string::npos);

    dir.write("data/documents/save_2.jsn", R"({"key":"BWS","savedTimes":4,"name":"Bo"})");
    for (const auto& [number, name] : {std::pair{1, "Ada"}, {2, "Bo"}}) {
        slot.load(number);
        EXPECT_EQ(slot.get("name"), Value(name)) << number;
    }
    slot.save();
    EXPECT_EQ(slot.getInt("savedTimes"), 5);
}

}  // namespace
}  // namespace bw
