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

TEST(SaveSlots, AreNeverReadWholeBeyondTheLargestSaveNorThroughALink) {
    const test::TempDir dir;
    const std::string ours = R"({"key":"BWS","level":9})";
    const fs::path far = dir.write("far/save_1.jsn", ours);
    const fs::path documents = dir / "data/documents";
    fs::create_directories(documents);
    fs::create_symlink(far, documents / "save_1.jsn");
    // Sparse: it takes no room on the disk, and reading it whole would not fit in memory.
    dir.write("data/documents/save_2.jsn", ours);
    fs::resize_file(documents / "save_2.jsn", std::uintmax_t{64} << 30);
    dir.write("data/documents/save_3.jsn", ours);
    fs::resize_file(documents / "save_3.jsn", MgrSettings::kLargestSave + 1);
    test::Started<> core(dir);
    SaveSlot slot = core.mgr_slotmanager.newSlot();
    for (const auto& [number, aside] : {std::pair{1, Entry::link}, {2, Entry::file}, {3, Entry::file}}) {
        slot.load(number);
        EXPECT_TRUE(slot.getBool("blank")) << number;
        EXPECT_EQ(slot.get("level"), std::nullopt) << number;
        EXPECT_EQ(entryAt(documents / fmt::format("save_{}.jsn", number)), Entry::file) << number;
        EXPECT_EQ(entryAt(documents / fmt::format("save_{}.jsn.bad", number)), aside) << number;
    }
    EXPECT_EQ(dir.read("far/save_1.jsn"), ours);

    // One byte less is a slot.
    dir.write("data/documents/save_4.jsn", ours + std::string(MgrSettings::kLargestSave - ours.size(), ' '));
    slot.load(4);
    EXPECT_EQ(slot.getInt("level"), 9);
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
