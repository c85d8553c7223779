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

}  // namespace
}  // namespace bw
