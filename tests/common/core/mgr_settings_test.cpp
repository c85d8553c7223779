#include "common/core/enc.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace bw {
namespace {

using testing::HasSubstr;

const fs::path kMain = "data/documents/settings.jsn";
const fs::path kFirst = "data/documents/settings_bak1.jsn";
const fs::path kSecond = "data/documents/settings_bak2.jsn";
const fs::path kFixed = "data/root/data/0/user/settings_bak1.jsn";
const fs::path kTemp = "data/temp/settings.jsn";

struct SaveStore : testing::Test {
    test::TempDir dir;
    std::optional<test::Started<>> core;

    MgrSettings& restart() {
        core.reset();
        return core.emplace(dir).mgr_settings;
    }

    /// The number under a key of a file; -1 without the file or the key.
    double onDisk(const fs::path& file, const std::string& key) const {
        const SaveTable table = decodeSave(dir.read(file)).value_or(SaveTable());
        return table.contains(key) ? *table.at(key).number() : -1;
    }
};

TEST_F(SaveStore, EveryKindOfValueComesBackFromEitherFileForm) {
    const SaveTable values{
        {"commas", "a,b,\"c\"\r\n\\ 背包"}, {"third", 1.0 / 3}, {"huge", -1e300}, {"flag", false},
        {"two to the 63", 0x1p63},          {"empty", ""}};
    for (const bool scrambled : {false, true}) {
        test::writeConfig(dir, {{"settings_compressed", scrambled ? "true" : "false"}});
        MgrSettings& store = restart();
        for (const auto& [key, value] : values) store.set(key, value);
        store.set("broken", "a\xFF");
        EXPECT_EQ(dir.read(kMain).starts_with("nz"), scrambled);
        EXPECT_THAT(enc::fromFileForm(dir.read(kMain)), HasSubstr("\"key\":\"test-device\",\r\n"));

        MgrSettings& again = restart();
        for (const auto& [key, value] : values) EXPECT_EQ(again.get(key), value) << key;
        EXPECT_EQ(again.getStr("broken"), "a\uFFFD");
    }
    EXPECT_EQ(core->mgr_settings.getInt("launchTimes"), 4);
    EXPECT_THROW(core->mgr_settings.set("third", std::nan("")), std::invalid_argument);
}

TEST_F(SaveStore, TheGettersConvert) {
    struct Case {
        std::optional<Value> stored;
        std::string text;
        double number;
        bool flag;
    };
    MgrSettings& store = restart();
    for (const Case& c : {Case{" 12.5 ", " 12.5 ", 12.5, false},
                          {"abc", "abc", 0, false},
                          {"TRUE", "TRUE", 0, true},
                          {"yes", "yes", 0, false},
                          {2, "2", 2, true},
                          {-1, "-1", -1, false},
                          {true, "true", 0, true},
                          {std::nullopt, "", 0, false}}) {
        store.set("k", c.stored);
        EXPECT_EQ(std::tuple(store.getStr("k"), store.getInt("k"), store.getBool("k")),
                  std::tuple(c.text, c.number, c.flag));
    }
    store.setInt("k", "7");
    store.decInt("k");
    EXPECT_EQ(store.getInt("k"), -1);
}

TEST(Scrambler, TheKeySlipsOneByteEachRound) {
    const std::string key = "blue kite runs";
    const std::string body = enc::encode(std::string(42, '\0'));
    for (const auto& [position, keyByte] :
         {std::pair{13, 13}, {14, 1}, {27, 14}, {28, 2}, {41, 1}, {42, 3}}) {
        EXPECT_EQ(static_cast<char>(body[position - 1] - body[0]), key[keyByte - 1] - key[0]) << position;
    }
}

TEST_F(SaveStore, TheBackupsTrailOnTheirOwnClocks) {
    MgrSettings& store = restart();
    struct Case {
        Millis wait;
        int rise, first, second;
    };
    int change = 0;
    for (const Case& c :
         {Case{59s, 1, -1, -1}, {2s, 3, 2, -1}, {30s, 1, 2, -1}, {50s, 3, 4, -1}, {1s, 2, 4, 5}}) {
        core->platform.run(c.wait);
        const double before = store.getInt("sync_ver");
        store.set("change", ++change);
        EXPECT_EQ(store.getInt("sync_ver") - before, c.rise) << change;
        EXPECT_EQ(onDisk(kMain, "change"), change);
        EXPECT_EQ(onDisk(kFirst, "change"), c.first);
        EXPECT_EQ(onDisk(kFixed, "change"), c.first);
        EXPECT_EQ(onDisk(kSecond, "change"), c.second);
    }
}

TEST_F(SaveStore, TheFirstFileThatDecodesWinsAndThoseBeforeItAreKept) {
    const std::vector<fs::path> chain{kMain, kFirst, kSecond, kFixed};
    const std::vector<std::string> broken{R"({"coins":12)", "", std::string(100000, '['), "[1,2]"};
    for (std::size_t good = 0; good <= chain.size(); ++good) {
        core.reset();
        fs::remove_all(dir / "data");
        for (std::size_t i = 0; i < chain.size(); ++i) {
            dir.write(chain[i], i < good
                                    ? broken[i]
                                    : fmt::format(R"({{"from":{},"odd":[{{}}],"sync_ver":"x"}})", i + 1));
        }
        MgrSettings& store = restart();
        EXPECT_EQ(store.getInt("from"), good < chain.size() ? good + 1 : 0);
        EXPECT_EQ(onDisk(kMain, "launchTimes"), 1);

        core->platform.run(141s);
        store.set("a", 1);
        store.set("a", 2);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const fs::path aside = chain[i].string() + ".bad";
            EXPECT_EQ(isFile(dir / aside), i < good);
            EXPECT_EQ(dir.read(aside), i < good ? broken[i] : "");
        }
    }
}

TEST_F(SaveStore, ABatchReachesTheDiskWholeOrNotAtAll) {
    MgrSettings& store = restart();
    const double counter = onDisk(kMain, "sync_ver");
    {
        const auto outer = store.batch();
        store.set("coins", 5);
        {
            const auto inner = store.batch();
            store.set("gems", 1);
        }
        EXPECT_EQ(onDisk(kMain, "gems"), -1);
    }
    EXPECT_EQ(onDisk(kMain, "gems"), 1);
    EXPECT_EQ(onDisk(kMain, "sync_ver"), counter + 2);

    const SaveTable before = store.all();
    const std::string file = dir.read(kMain);
    const auto breakOff = [&] {
        const auto together = store.batch();
        store.set("coins", 0);
        store.clear();
        store.set("sword", 1);
        throw std::runtime_error("half way");
    };
    EXPECT_THROW(breakOff(), std::runtime_error);
    EXPECT_EQ(store.all(), before);
    EXPECT_EQ(dir.read(kMain), file);
}

TEST_F(SaveStore, AFullDiskLeavesTheOldFileAndIsLoggedOnce) {
    MgrSettings& store = restart();
    store.set("coins", 1);

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit full{20, normal.rlim_max};
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.set("coins", 2);
    store.set("coins", 3);
    setrlimit(RLIMIT_FSIZE, &normal);
    signal(SIGXFSZ, handler);

    EXPECT_EQ(onDisk(kMain, "coins"), 1);
    EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("settings.jsn")));
    store.flush();
    EXPECT_EQ(onDisk(kMain, "coins"), 3);
}

TEST_F(SaveStore, AKilledProcessComesBackWithItsLastSaveOrTheOneBefore) {
    void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& begun = *new (page) std::atomic<int>(0);
    Random random(7);
    for (int round = 0; round < 30; ++round) {
        core.reset();
        begun = 0;
        const pid_t child = fork();
        if (child == 0) {
            MgrSettings& store = restart();
            for (;;) {
                const auto together = store.batch();
                store.set("left", ++begun);
                store.set("padding", std::string(begun * 37 % 9000, 'x'));
                store.set("right", begun.load());
            }
        }
        while (begun < 2) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random.between(0, 3000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        MgrSettings& store = restart();
        ASSERT_THAT(store.getInt("left"), testing::AnyOf(begun.load(), begun - 1));
        ASSERT_EQ(store.getInt("left"), store.getInt("right"));
    }
    munmap(page, sizeof(int));
}

TEST_F(SaveStore, TheTemporaryCopyWinsOnlyWithAHigherCounterButAlwaysBringsItsGrant) {
    struct Case {
        std::string copy;
        std::string owner, grant;
    };
    for (const Case& c :
         {Case{R"({"sync_ver":100,"owner":"cloud","remote_update":"gems:5"})", "local", "gems:5"},
          {R"({"sync_ver":101,"owner":"cloud"})", "cloud", ""},
          {enc::toFileForm(R"({"sync_ver":"200","owner":"cloud"})"), "cloud", ""},
          {R"({"sync_ver":[500],"owner":"cloud"})", "local", ""},
          {R"({"sync_ver":500,"own)", "local", "old"}}) {
        MgrSettings& store = restart();
        store.set("owner", "local");
        store.set("remote_update", "old");
        store.set("sync_ver", 99);
        dir.write(kTemp, c.copy);
        store.loadFromTemp();
        EXPECT_EQ(store.getStr("owner"), c.owner) << c.copy;
        EXPECT_EQ(store.getStr("remote_update"), c.grant) << c.copy;
        EXPECT_FALSE(isFile(dir / kTemp));
    }
}

}  // namespace
}  // namespace bw
