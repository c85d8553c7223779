/*
 * Puts the store of saved settings through restarts, damaged files, full disks and kills, and
 * checks both the values in memory and the files left behind. A save goes to a main file, with
 * backups refreshed on their own clocks, and a start reads the first file in the chain that holds
 * a valid save. A copy from the cloud arrives through a temporary file and is merged by comparing
 * counters under "sync_ver". Most tests prepare files, call restart, move the platform's clock so
 * that backups fall due, make changes and then read the disk. Anything found in the way of a save
 * is expected under its name plus ".bad".
 */
#include "common/core/enc.h"
#include "server/cloud_store.h"
#include "support/save_count.h"
#include "support/test_core.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace bw {
namespace {

using testing::AllOf;
using testing::HasSubstr;

const fs::path kMain = "data/documents/settings.jsn";
const fs::path kFirst = "data/documents/settings_bak1.jsn";
const fs::path kSecond = "data/documents/settings_bak2.jsn";
// It is written together with the first backup but lies under another root, and is the last place
// a start looks.
const fs::path kFixed = "data/root/data/0/user/settings_bak1.jsn";
const fs::path kTemp = "data/temp/settings.jsn";

// The core is optional so that a test can end a run, alter the files while nothing holds them, and
// start the next.
struct SaveStore : testing::Test {
    test::TempDir dir;
    std::optional<test::Started<>> core;

    // A reference from an earlier call dies here with its core, so take the returned one afresh.
    MgrSettings& restart() {
        core.reset();
        return core.emplace(dir).mgr_settings;
    }

    /// The number under a key of a file; -1 without the file or the key.
    double onDisk(const fs::path& file, const std::string& key) const {
        // An undecodable file counts as an empty table and gives -1 too. A key that is present
        // must hold a number, because the result of number() is dereferenced unchecked.
        const SaveTable table = decodeSave(dir.read(file)).value_or(SaveTable());
        return table.contains(key) ? *table.at(key).number() : -1;
    }
};

TEST_F(SaveStore, EveryKindOfValueComesBackFromEitherFileForm) {
    // Each value strains the text form in its own way: quotes and line breaks need escaping, a
    // third needs all its digits, and two to the 63 does not fit a signed 64-bit integer.
    const SaveTable values{
        {"commas", "a,b,\"c\"\r\n\\ 背包"}, {"third", 1.0 / 3}, {"huge", -1e300}, {"flag", false},
        {"two to the 63", 0x1p63},          {"empty", ""}};
    // The second round opens the plain file that the first one left and writes it back scrambled,
    // so a change of form must not lose the save.
    for (const bool scrambled : {false, true}) {
        test::writeConfig(dir, {{"settings_compressed", scrambled ? "true" : "false"}});
        MgrSettings& store = restart();
        for (const auto& [key, value] : values) store.set(key, value);
        // A lone FF byte is not valid UTF-8; it is stored as the replacement character and does
        // not make the save fail.
        store.set("broken", "a\xFF");
        EXPECT_EQ(dir.read(kMain).starts_with("nz"), scrambled);
        EXPECT_THAT(enc::fromFileForm(dir.read(kMain)), HasSubstr("\"key\":\"test-device\",\r\n"));

        MgrSettings& again = restart();
        for (const auto& [key, value] : values) EXPECT_EQ(again.get(key), value) << key;
        EXPECT_EQ(again.getStr("broken"), "a\uFFFD");
    }
    // Two rounds of two restarts each make four launches, which also shows that the second round
    // carried on the first one's save.
    EXPECT_EQ(core->mgr_settings.getInt("launchTimes"), 4);
    // JSON has no form for NaN, so it is refused when set.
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
    // Text is read as a number with its outer blanks ignored, and as a flag if it spells "true" in
    // any case. A number is a flag when above zero, so -1 is false. A stored true has the number
    // 0, not 1.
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
    // The text counts as 0 here and not as 7, so one decrement ends at -1.
    store.setInt("k", "7");
    store.decInt("k");
    EXPECT_EQ(store.getInt("k"), -1);
}

TEST(Scrambler, TheKeySlipsOneByteEachRound) {
    const std::string key = "blue kite runs";
    const std::string body = enc::encode(std::string(42, '\0'));
    // Places and key bytes count from 1. Place 13 takes key byte 13 but place 14 is back at byte
    // 1, and after byte 14 at place 27 comes byte 2, so the place modulo the key's length of 14
    // does not give the byte.
    for (const auto& [position, keyByte] :
         {std::pair{13, 13}, {14, 1}, {27, 14}, {28, 2}, {41, 1}, {42, 3}}) {
        // The input is all zeros, so the output shows the key. Taking differences from the first
        // byte cancels anything added equally to every byte.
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
    // The waits add up to 59, 61, 91, 141 and 142 seconds. The first backup is refreshed at 61
    // and, 80 seconds later, at 141. The second waits for the next save at 142, since one save
    // does not refresh both.
    for (const Case& c :
         {Case{59s, 1, -1, -1}, {2s, 3, 2, -1}, {30s, 1, 2, -1}, {50s, 3, 4, -1}, {1s, 2, 4, 5}}) {
        core->platform.run(c.wait);
        const double before = store.getInt("sync_ver");
        store.set("change", ++change);
        // The counter rises with every file written: 1 for the main file alone, 3 with the first
        // backup and the fixed copy, 2 with the second backup.
        EXPECT_EQ(store.getInt("sync_ver") - before, c.rise) << change;
        EXPECT_EQ(onDisk(kMain, "change"), change);
        EXPECT_EQ(onDisk(kFirst, "change"), c.first);
        EXPECT_EQ(onDisk(kFixed, "change"), c.first);
        EXPECT_EQ(onDisk(kSecond, "change"), c.second);
    }
}

TEST_F(SaveStore, TheFirstFileThatDecodesWinsAndThoseBeforeItAreKept) {
    const std::vector<fs::path> chain{kMain, kFirst, kSecond, kFixed};
    // One kind of damage for each place: cut short, empty, nested deeply enough to exhaust a
    // recursive parser, and valid JSON that is no object.
    const std::vector<std::string> broken{R"({"coins":12)", "", std::string(100000, '['), "[1,2]"};
    // The files before index good are broken and the rest are sound. With good at 4 none is left,
    // and the store begins a new game.
    for (std::size_t good = 0; good <= chain.size(); ++good) {
        core.reset();
        fs::remove_all(dir / "data");
        for (std::size_t i = 0; i < chain.size(); ++i) {
            dir.write(chain[i],
                      i < good ? broken[i]
                               : fmt::format(R"({{"from":{},"odd":[{{}}],"key":"old phone","sync_ver":"7"}})",
                                             i + 1));
        }
        MgrSettings& store = restart();
        EXPECT_EQ(store.getInt("from"), good < chain.size() ? good + 1 : 0);
        // The recovered save is written to the main file during the start, without waiting for a
        // change.
        EXPECT_EQ(onDisk(kMain, "launchTimes"), 1);

        // After 141 seconds both backups are due. The first change refreshes the first backup and
        // the fixed copy, the second change the second backup, so all four places have been
        // written over before the check.
        core->platform.run(141s);
        store.set("a", 1);
        store.set("a", 2);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const fs::path aside = chain[i].string() + ".bad";
            // Damage at one place is an empty file, which reads like a missing one, so existence
            // is checked separately from content.
            EXPECT_EQ(isFile(dir / aside), i < good);
            EXPECT_EQ(dir.read(aside), i < good ? broken[i] : "");
        }
    }
}

/// What may stand where a save is looked for and is none. Made at `at`, it keeps `far` whole.
struct NoSave {
    const char* what;
    // What the ".bad" entry must be afterwards. A link has to be moved as a link, not followed.
    Entry entry;
    std::function<void(const fs::path& at, const fs::path& far)> make;
};

std::vector<NoSave> noSaves() {
    // The text is captured by value, since the returned function outlives this call.
    const auto bytes = [](std::string text) {
        return [text](const fs::path& at, const fs::path&) { std::ofstream(at, std::ios::binary) << text; };
    };
    const auto link = [](std::string to) {
        return [to](const fs::path& at, const fs::path& far) {
            fs::create_symlink(to.empty() ? far : fs::path(to), at);
        };
    };
    // The plain files are readable JSON that lacks a text key, a numeric counter or finite
    // numbers; 1e999 overflows a double. The others must be recognized before they are opened for
    // reading: a pipe without a writer would block, /dev/zero never ends, and a looping link
    // cannot be resolved.
    return {
        {"an empty object", Entry::file, bytes("{}")},
        {"nulls", Entry::file, bytes(R"({"key":null,"sync_ver":null,"coins":null})")},
        {"no key", Entry::file, bytes(R"({"sync_ver":1e15,"coins":5})")},
        {"a key that is no text", Entry::file, bytes(R"({"key":7,"sync_ver":3})")},
        {"no counter", Entry::file, bytes(R"({"key":"phone","coins":5})")},
        {"a counter that is no number", Entry::file, bytes(R"({"key":"phone","sync_ver":"x"})")},
        {"a number beyond any", Entry::file, bytes(R"({"key":"phone","sync_ver":3,"coins":1e999})")},
        {"a folder", Entry::folder,
         [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); }},
        {"a pipe", Entry::pipe,
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a link to a save", Entry::link, link("")},
        {"a dangling link", Entry::link, link("/nowhere/at/all")},
        {"a looping link", Entry::link,
         [](const fs::path& at, const fs::path&) { fs::create_symlink(at, at); }},
        {"a link to a device", Entry::link, link("/dev/zero")},
    };
}

TEST_F(SaveStore, WhatIsNoSaveOfThisGameIsToldPutAsideAndPassedOver) {
    test::writeConfig(dir, {{"errorlog", "true"}});
    MgrSettings& fresh = restart();
    EXPECT_EQ(fresh.getInt("launchTimes"), 1) << "a first start is a new game, and no fault";
    EXPECT_THAT(core->errors, testing::IsEmpty());
    const fs::path far = dir.write("far/settings.jsn", R"({"key":"elsewhere","sync_ver":9,"from":9})");

    const std::vector<fs::path> chain{kMain, kFirst, kSecond, kFixed};
    for (const NoSave& kind : noSaves()) {
        // The bad entry stands at one place with the places before it empty and a good save right
        // after it. Missing files are no fault, so one error is expected wherever the entry
        // stands. At the last place nothing follows, and "from" is 0.
        for (std::size_t at = 0; at < chain.size(); ++at) {
            SCOPED_TRACE(fmt::format("{} as {}", kind.what, chain[at].string()));
            core.reset();
            fs::remove_all(dir / "data");
            fs::create_directories((dir / chain[at]).parent_path());
            kind.make(dir / chain[at], far);
            if (at + 1 < chain.size()) dir.write(chain[at + 1], R"({"key":"phone","sync_ver":4,"from":2})");

            MgrSettings& store = restart();
            EXPECT_EQ(store.getInt("from"), at + 1 < chain.size() ? 2 : 0);
            EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("cannot read the save")));
            EXPECT_THAT(dir.read("data/documents/error.log"), HasSubstr(chain[at].string()));
            core->platform.run(141s);
            store.set("a", 1);
            store.set("a", 2);
            EXPECT_EQ(entryAt(dir / (chain[at].string() + ".bad")), kind.entry);
            // The odd places are the first backup and the fixed copy, which were written with the
            // first change and not due again for the second.
            EXPECT_EQ(onDisk(chain[at], "a"), at % 2 == 1 ? 1 : 2) << "the backups trail by one change";
            // The link kind points at this file, so a write through the link would show here.
            EXPECT_EQ(dir.read("far/settings.jsn"), R"({"key":"elsewhere","sync_ver":9,"from":9})");
        }
    }
}

TEST_F(SaveStore, WhatIsNoFileWhereASaveGoesIsPutAsideEvenWhenNoLoadMetIt) {
    for (const NoSave& kind : noSaves()) {
        if (kind.entry == Entry::file) continue;
        SCOPED_TRACE(kind.what);
        core.reset();
        fs::remove_all(dir / "data");
        dir.write(kMain, R"({"key":"phone","sync_ver":4,"from":1})");
        // The main file is sound, so the start has no reason to look at the second backup, and the
        // obstacle is met when a save goes there. The link kind points at the main save itself.
        kind.make(dir / kSecond, dir / kMain);
        MgrSettings& store = restart();
        EXPECT_EQ(store.getInt("from"), 1);
        core->platform.run(141s);
        store.set("a", 1);
        store.set("a", 2);
        EXPECT_EQ(entryAt(dir / (kSecond.string() + ".bad")), kind.entry);
        EXPECT_EQ(onDisk(kSecond, "a"), 2);
        EXPECT_EQ(onDisk(kMain, "from"), 1);
        EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("cannot save over")));
    }
}

TEST_F(SaveStore, NothingPlantedAtTheNameOfADraftOrALogReceivesTheSave) {
    test::writeConfig(dir, {{"errorlog", "true"}});
    const fs::path far = dir.write("far", "not a save");
    // These are the names that a save, the temporary copy and the log write under, apart from the
    // second backup's draft. A writer that opened such a name without looking would follow the
    // link and overwrite "far".
    const std::vector<fs::path> drafts{kMain.string() + ".new",  kMain.string() + ".new.tmp",
                                       kFirst.string() + ".new", kFixed.string() + ".new",
                                       kTemp.string() + ".tmp",  "data/documents/error.log"};
    for (const fs::path& draft : drafts) {
        fs::create_directories((dir / draft).parent_path());
        fs::create_symlink(far, dir / draft);
    }
    // A folder with something in it can be neither replaced by a rename nor removed as if it were
    // empty, so it has to be moved aside whole.
    fs::create_directories(dir / (kSecond.string() + ".new") / "x");
    MgrSettings& store = restart();
    core->platform.run(141s);
    store.set("a", 1);
    store.set("a", 2);
    // The pending state is brought to disk before the temporary copy is made, and the log entry
    // comes last to meet the link planted at the log's own name.
    store.flush();
    EXPECT_TRUE(store.saveToTemp());
    core->log.error("to the log");

    EXPECT_EQ(dir.read("far"), "not a save");
    for (const fs::path& file : {kMain, kFirst, kSecond, kFixed})
        EXPECT_EQ(onDisk(file, "a"), file == kFirst || file == kFixed ? 1 : 2) << file;
    EXPECT_EQ(decodeSave(dir.read(kTemp)).value_or(SaveTable()).count("a"), 1);
    EXPECT_EQ(entryAt(dir / "data/documents/error.log.bad"), Entry::link);
    EXPECT_EQ(entryAt(dir / (kSecond.string() + ".new.bad/x")), Entry::folder);
    EXPECT_THAT(dir.read("data/documents/error.log"), HasSubstr("to the log"));

    // A draft that a kill left behind holds up no later save.
    dir.write(kMain.string() + ".new", "half a sa");
    store.set("a", 3);
    EXPECT_EQ(onDisk(kMain, "a"), 3);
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
        // Closing the inner batch writes nothing; the outer one is still open and does the writing
        // when it ends.
        EXPECT_EQ(onDisk(kMain, "gems"), -1);
    }
    EXPECT_EQ(onDisk(kMain, "gems"), 1);
    // The two changes move the counter on by two, although neither reached the disk alone.
    EXPECT_EQ(onDisk(kMain, "sync_ver"), counter + 2);

    const SaveTable before = store.all();
    const std::string file = dir.read(kMain);
    // The exception leaves while the batch is open, so the batch must undo the change, the
    // clearing and the addition. Memory and file are both compared, since undoing one of them
    // alone would let the next save bring the loss back.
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
    // A file size limit of 20 bytes stands in for a full disk: a longer write fails with an error
    // instead of completing.
    const rlimit full{20, normal.rlim_max};
    // Going over the limit also raises SIGXFSZ, which ends the process by default. It is ignored
    // so that the write returns its error to the store.
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.set("coins", 2);
    store.set("coins", 3);
    // The limit holds for the whole process, so it is lifted before anything else has to be
    // written.
    setrlimit(RLIMIT_FSIZE, &normal);
    signal(SIGXFSZ, handler);

    EXPECT_EQ(onDisk(kMain, "coins"), 1);
    EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("settings.jsn")));
    // Both failed changes are still held in memory, so this brings the newest value, 3, to disk
    // without a further change.
    store.flush();
    EXPECT_EQ(onDisk(kMain, "coins"), 3);
}

TEST_F(SaveStore, AKilledProcessComesBackWithItsLastSaveOrTheOneBefore) {
    // The page is shared across fork, so the parent can still read how far the child got after
    // killing it. An ordinary variable would be copied and stay at 0 here.
    void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& begun = *new (page) std::atomic<int>(0);
    Random random(7);
    for (int round = 0; round < 30; ++round) {
        // The parent's core is ended before the fork, so that the child alone works on the folder.
        core.reset();
        begun = 0;
        const pid_t child = fork();
        if (child == 0) {
            MgrSettings& store = restart();
            for (;;) {
                const auto together = store.batch();
                // The count goes up before its batch is saved. A kill can thus leave the disk at
                // the count or one behind it, and nothing older.
                store.set("left", ++begun);
                // The length changes from save to save, 37 at the first and 111 at the third, and
                // stays below 9000. Between "left" and "right" it gives a torn write room to show.
                store.set("padding", std::string(begun * 37 % 9000, 'x'));
                store.set("right", begun.load());
            }
        }
        while (begun < 2) std::this_thread::yield();
        // The kill falls at a random moment within 3 ms. The fixed seed repeats the delays, though
        // not the scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(random.between(0, 3000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        MgrSettings& store = restart();
        ASSERT_THAT(store.getInt("left"), testing::AnyOf(begun.load(), begun - 1));
        // Equal ends mean that the batch was stored as a whole.
        ASSERT_EQ(store.getInt("left"), store.getInt("right"));
    }
    munmap(page, sizeof(int));
}

TEST_F(SaveStore, TheTemporaryCopyWinsOnlyWithAHigherCounterButAlwaysBringsItsGrant) {
    struct Case {
        std::string copy;
        std::string owner, grant;
    };
    // The last two characters close the text and the object. Padding up to the limit less 2
    // therefore makes a copy of exactly the largest size, which is taken, and one more "x" makes
    // one that is refused.
    const std::string tooLarge =
        R"({"settings.inited":true,"key":"p","sync_ver":500,"owner":"cloud","pad":")";
    for (const Case& c :
         {Case{
              R"({"settings.inited":true,"key":"p","sync_ver":100,"owner":"cloud","remote_update":"gems:5"})",
              "local", "gems:5"},
          {R"({"settings.inited":true,"key":"p","sync_ver":101,"owner":"cloud"})", "cloud", ""},
          {enc::toFileForm(R"({"settings.inited":"true","key":"p","sync_ver":"200","owner":"cloud"})"),
           "cloud", ""},
          {R"({"settings.inited":true,"key":"p","sync_ver":[500],"owner":"cloud","remote_update":"gems:5"})",
           "local", "old"},
          {R"({"settings.inited":true,"sync_ver":1e15,"owner":"cloud","remote_update":"gems:5"})", "local",
           "old"},
          // A key and a counter are what anyone would guess; a save of this game has been started.
          {R"({"key":"x","sync_ver":1e15})", "local", "old"},
          {R"({"key":"x","sync_ver":1e15,"owner":"cloud","remote_update":"gems:5"})", "local", "old"},
          {R"({"settings.inited":false,"key":"x","sync_ver":1e15,"owner":"cloud"})", "local", "old"},
          {tooLarge + std::string(MgrSettings::kLargestSave - tooLarge.size() - 2, 'x') + "\"}", "cloud", ""},
          {tooLarge + std::string(MgrSettings::kLargestSave - tooLarge.size() - 1, 'x') + "\"}", "local",
           "old"},
          {R"({})", "local", "old"},
          {R"({"sync_ver":500,"own)", "local", "old"}}) {
        MgrSettings& store = restart();
        store.set("owner", "local");
        store.set("remote_update", "old");
        // Storing 99 moves the counter on to 100 by the save itself. So a copy at 100 is a tie and
        // one at 101 wins.
        store.set("sync_ver", 99);
        const SaveTable local = store.all();
        dir.write(kTemp, c.copy);
        const std::string_view shown = std::string_view(c.copy).substr(0, 100);
        // The result says whether the copy was accepted as a save, not whether it won: the tie at
        // 100 gives true as well. An unchanged "old" marks the refused rows.
        EXPECT_EQ(store.loadFromTemp(), c.grant != "old") << shown;
        EXPECT_EQ(store.getStr("owner"), c.owner) << shown;
        EXPECT_EQ(store.getStr("remote_update"), c.grant) << shown;
        // The temporary file is gone after a refusal too, so a bad copy is not met again at the
        // next load.
        EXPECT_FALSE(isFile(dir / kTemp));
        // What a copy replaced is kept whole, and only then.
        const fs::path kept = fs::path("data/documents") / MgrSettings::beforeCloud(1);
        EXPECT_EQ(decodeSave(dir.read(kept)), c.owner == "cloud" ? std::optional(local) : std::nullopt)
            << shown;
        // Refused copies are reported, which is expected here. Those reports are dropped so that
        // any other error stands out.
        std::erase_if(core->errors, [](const std::string& error) {
            return error.starts_with("cannot read the cloud copy");
        });
        EXPECT_THAT(core->errors, testing::IsEmpty());
        fs::remove(dir / kept);
    }
}

TEST_F(SaveStore, ACopyThatReplacesASaveThatCannotBeKeptIsNotTaken) {
    MgrSettings& store = restart();
    store.set("owner", "local");
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    dir.write(
        kTemp,
        R"({"settings.inited":true,"key":"p","sync_ver":1000,"owner":"cloud","remote_update":"gems:5"})");
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    const rlimit full{20, normal.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    // Reading and merging are called separately here, so the same copy can be offered again once
    // there is room.
    const auto copy = store.readTemp();
    ASSERT_TRUE(copy);
    const auto refused = store.merge(*copy);
    setrlimit(RLIMIT_FSIZE, &normal);
    signal(SIGXFSZ, handler);
    // Replacing the save requires keeping the old one first. That write fails, so the local owner
    // stays, yet the grant is delivered all the same.
    EXPECT_EQ(store.getStr("owner"), "local");
    EXPECT_EQ(store.getStr("remote_update"), "gems:5");
    EXPECT_THAT(refused, testing::Optional(HasSubstr("cannot be kept: File too large")));
    EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("cannot save"), HasSubstr("not taken")));
    EXPECT_EQ(store.merge(*copy), std::nullopt) << "once the disk has room";
    EXPECT_EQ(store.getStr("owner"), "cloud");
}

TEST_F(SaveStore, TheLastSavesThatCopiesReplacedAreKeptAndTheOldestIsGivenUpFirst) {
    const fs::path documents = "data/documents";
    const auto kept = [&](int age) { return documents / MgrSettings::beforeCloud(age); };
    const fs::path far = dir.write("far/settings.jsn", "far away");
    // Two copies stay below the number kept and six go beyond it. The third run repeats the six
    // with obstacles planted at names that the kept saves pass through.
    for (const auto& [copies, planted] : {std::pair{2, false}, {6, false}, {6, true}}) {
        SCOPED_TRACE(fmt::format("{} copies{}", copies, planted ? " over what is no save" : ""));
        core.reset();
        fs::remove_all(dir / "data");
        MgrSettings& store = restart();
        if (planted) {
            fs::create_directories(dir / kept(1) / "x");
            fs::create_symlink(dir / far, dir / kept(3));
            ASSERT_EQ(mkfifo((dir / kept(2)).c_str(), 0600), 0);
            ASSERT_EQ(mkfifo((dir / kept(5)).c_str(), 0600), 0);
            fs::create_directories(dir / (kept(1).string() + ".new") / "y");
        }
        for (int copy = 1; copy <= copies; ++copy) {
            store.set("owner", fmt::format("save {}", copy));
            const SaveTable replaced = store.all();
            // A thousand per copy keeps the counter well ahead of the local one, which the few
            // saves in between raise only slightly.
            dir.write(kTemp,
                      fmt::format(R"({{"settings.inited":true,"key":"p","sync_ver":{},"owner":"copy {}"}})",
                                  1000 * copy, copy));
            ASSERT_TRUE(store.loadFromTemp());
            EXPECT_EQ(store.getStr("owner"), fmt::format("copy {}", copy));
            EXPECT_EQ(decodeSave(dir.read(kept(1))), replaced);
        }
        for (int age = 1; age <= MgrSettings::kKeptBeforeCloud + 1; ++age) {
            // Age 1 is the newest. After six copies, age 1 holds save 6 and age 2 holds save 5;
            // after two, age 3 works out to save 0 and must be absent. The loop goes one age past
            // the limit to show that nothing older remains.
            const int save = copies + 1 - age;
            const bool there = save >= 1 && age <= MgrSettings::kKeptBeforeCloud;
            EXPECT_EQ(valueIn(decodeSave(dir.read(kept(age))).value_or(SaveTable()), "owner"),
                      there ? std::optional<Value>(fmt::format("save {}", save)) : std::nullopt)
                << age;
        }
        EXPECT_FALSE(fs::exists(dir / (kept(1).string() + ".new")));
        EXPECT_EQ(entryAt(dir / (kept(1).string() + ".bad")), planted ? Entry::folder : Entry::none);
        EXPECT_EQ(entryAt(dir / (kept(3).string() + ".bad")), planted ? Entry::link : Entry::none);
        EXPECT_EQ(entryAt(dir / (kept(2).string() + ".bad")), planted ? Entry::pipe : Entry::none);
        EXPECT_EQ(entryAt(dir / (kept(5).string() + ".bad")), planted ? Entry::pipe : Entry::none);
        EXPECT_EQ(entryAt(dir / (kept(1).string() + ".new.bad")), planted ? Entry::folder : Entry::none);
        EXPECT_EQ(dir.read("far/settings.jsn"), "far away");
        EXPECT_THAT(core->errors, testing::IsEmpty());
    }
}

TEST_F(SaveStore, AKillWhileCopiesReplaceTheSaveCostsNoKeptSaveButTheOldest) {
    const auto kept = [](int age) { return fs::path("data/documents") / MgrSettings::beforeCloud(age); };
    void* page = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& begun = *new (page) std::atomic<int>(0);
    Random random(11);
    for (int round = 0; round < 30; ++round) {
        core.reset();
        fs::remove_all(dir / "data");
        begun = 0;
        const pid_t child = fork();
        if (child == 0) {
            MgrSettings& store = restart();
            for (int copy = 1;; ++copy) {
                store.set("owner", copy);
                begun = copy;
                // The counter grows by a million per copy, so each copy beats the local save and
                // the replaced one has to be kept.
                dir.write(kTemp,
                          fmt::format(R"({{"settings.inited":true,"key":"p","sync_ver":{},"owner":0}})",
                                      1000000 * copy));
                static_cast<void>(store.loadFromTemp());
            }
        }
        while (begun < 3) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random.between(0, 20000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        // Newest first, each whole: at most the one that a rename was moving on is missing.
        std::vector<double> owners;
        for (int age = 1; age <= MgrSettings::kKeptBeforeCloud; ++age) {
            // A kill between two renames can leave a gap at some age, which is stepped over here
            // and allowed for in the count below.
            if (!fs::exists(dir / kept(age))) continue;
            const auto save = decodeSave(dir.read(kept(age)));
            ASSERT_TRUE(save && isSave(*save)) << round << ": " << age;
            owners.push_back(save->at("owner").number().value_or(-1));
        }
        SCOPED_TRACE(fmt::format("round {}, {} begun, {}", round, begun.load(), fmt::join(owners, " ")));
        ASSERT_FALSE(owners.empty());
        EXPECT_THAT(owners.front(), testing::AnyOf(begun.load(), begun - 1));
        // Neighbours must differ by one, so a gap between names is allowed but a lost or doubled
        // save is not.
        for (std::size_t i = 1; i < owners.size(); ++i) EXPECT_EQ(owners[i], owners[i - 1] - 1);
        // One fewer than the full number is tolerated: if the newest kept save is 3 and the limit
        // is no lower, two files are the least.
        EXPECT_GE(static_cast<double>(owners.size()),
                  std::min<double>(owners.front(), MgrSettings::kKeptBeforeCloud) - 1);
        // The kill may come between a save and the count of it.
        EXPECT_THAT(restart().getInt("owner"), testing::AnyOf(begun.load(), begun + 1));
    }
    munmap(page, sizeof(int));
}

TEST_F(SaveStore, TheCounterIsAWholeNumberThatStopsWhereOneMoreStillCounts) {
    constexpr auto kHighest = static_cast<double>(MgrSettings::kHighestCounter);
    // Both conditions hold at 2^53 - 1: adding one still gives a new double, while adding two
    // rounds back to the same value as adding one.
    static_assert(kHighest + 1 != kHighest && kHighest + 2 == kHighest + 1);
    const struct {
        Value saved;
        double held;
    } cases[] = {
        {1e300, kHighest}, {0x1p53, kHighest}, {kHighest, kHighest}, {kHighest - 3, kHighest - 3}, {-5, 0},
        {12.5, 12},        {"7", 7},
    };
    const double start = restart().getInt("sync_ver");  // the writes of a start
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.text());
        core.reset();
        fs::remove_all(dir / "data");
        dir.write(kMain, encodeSave({{"key", "p"}, {"sync_ver", c.saved}}));
        MgrSettings& store = restart();
        // True when the load had to change the counter, which must be reported once. 12.5 becomes
        // 12 and is reported; the text "7" already means 7 and is not.
        const bool held = c.saved.number() != c.held;
        EXPECT_THAT(core->errors, testing::SizeIs(held ? 1 : 0));
        EXPECT_THAT(core->errors, testing::Each(HasSubstr("sync_ver")));
        EXPECT_EQ(onDisk(kMain, "sync_ver"), std::min(c.held + start, kHighest));
        core->platform.run(61s);
        store.set("a", 1);
        // The wait makes the first backup due. The main file is written first, with the counter
        // one up, and the backup follows at three up, with the fixed copy counted as well. At the
        // top all of them stay at the limit.
        EXPECT_EQ(onDisk(kFirst, "sync_ver"), std::min(c.held + start + 3, kHighest));
        EXPECT_EQ(onDisk(kMain, "sync_ver"), std::min(c.held + start + 1, kHighest));
    }

    // At the top, a copy beyond it is a tie, and the save stays; below it, the copy is held as it comes.
    const auto copyWith = [this](double counter) {
        dir.write(
            kTemp,
            encodeSave({{"settings.inited", true}, {"key", "p"}, {"sync_ver", counter}, {"owner", "cloud"}}));
    };
    core.reset();
    fs::remove_all(dir / "data");
    dir.write(kMain, encodeSave({{"key", "p"}, {"sync_ver", kHighest}}));
    MgrSettings& top = restart();
    // The copy's counter is brought down to the top before the comparison, so it cannot outrank a
    // save that is already there.
    copyWith(1e300);
    EXPECT_TRUE(top.loadFromTemp());
    EXPECT_EQ(top.getStr("owner"), "");

    core.reset();
    fs::remove_all(dir / "data");
    dir.write(kMain, R"({"key":"p","sync_ver":777})");
    MgrSettings& store = restart();
    core->errors.clear();
    copyWith(-5);
    EXPECT_TRUE(store.loadFromTemp());
    EXPECT_EQ(store.getStr("owner"), "");
    // 2^53 is one above the top, so it is held to the top and reported, and still beats a save in
    // the seven hundreds.
    copyWith(0x1p53);
    EXPECT_TRUE(store.loadFromTemp());
    EXPECT_EQ(store.getStr("owner"), "cloud");
    EXPECT_EQ(store.getInt("sync_ver"), kHighest);
    // A change at the top is saved, but the counter stays where it is.
    store.set("a", 1);
    EXPECT_EQ(onDisk(kMain, "sync_ver"), kHighest);
    EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("sync_ver")));
}

// The server refuses a counter past its own bound, so the game's must be the same: one step higher, and a
// save at the game's top could never be uploaded again; one lower, and the server's top could never be
// matched.
TEST(SaveCounter, EndsWhereTheServersEnds) {
    // A negative bound would turn into a huge number in the cast below, so that is ruled out
    // first.
    static_assert(MgrSettings::kHighestCounter >= 0);
    EXPECT_EQ(static_cast<std::uint64_t>(MgrSettings::kHighestCounter), CloudStore::kMaxSyncVer);
}

TEST_F(SaveStore, ASaveLargerThanAnySaveIsPutAsideUnreadAndTheNextIsRead) {
    const std::string head = R"({"key":"p","sync_ver":3,"from":"main","pad":")";
    // The limit itself is still accepted and one byte more is not. The padding leaves room for the
    // opening text and the two closing characters, so the file has exactly the size named.
    for (const std::uintmax_t size : {MgrSettings::kLargestSave, MgrSettings::kLargestSave + 1}) {
        SCOPED_TRACE(size);
        core.reset();
        fs::remove_all(dir / "data");
        dir.write(kMain, head + std::string(size - head.size() - 2, 'x') + "\"}");
        dir.write(kFirst, R"({"key":"p","sync_ver":2,"from":"backup"})");
        const bool read = size <= MgrSettings::kLargestSave;
        MgrSettings& store = restart();
        EXPECT_EQ(store.getStr("from"), read ? "main" : "backup");
        EXPECT_EQ(isFile(dir / (kMain.string() + ".bad")), !read);
        EXPECT_EQ(core->errors.size(), read ? 0 : 1);
    }
    // Were it read whole, this would not fit in memory.
    core.reset();
    fs::remove_all(dir / "data");
    dir.write(kFirst, R"({"key":"p","sync_ver":2,"from":"backup"})");
    dir.write(kMain, "{");
    // Extending a file this way normally stores no data for the added part, so 64 GiB cost hardly
    // any disk space. The size has to be judged before the content is read.
    fs::resize_file(dir / kMain, std::uintmax_t{64} << 30);
    EXPECT_EQ(restart().getStr("from"), "backup");
    // The full size under the new name shows that the file was moved as it was, not cut or
    // rewritten.
    EXPECT_EQ(fs::file_size(dir / (kMain.string() + ".bad")), std::uintmax_t{64} << 30);
}

TEST_F(SaveStore, ValuesThatPlayCannotMakeAreHeldByTheBoundsThatTheGameHandsIn) {
    dir.write(kMain, R"({"key":"p","sync_ver":5,"coins":-5000,"name":"Ann"})");
    MgrSettings& store = restart();
    EXPECT_EQ(store.getInt("coins"), -5000) << "the store alone knows no bounds";
    // It corrects the table in place and returns the keys it changed, which the store then names
    // in its errors. Text that is no number counts as 0 here, so "Ann" is left alone.
    const auto nonNegative = [](SaveTable& save) {
        std::vector<std::string> held;
        for (auto& [key, value] : save) {
            if (value.number().value_or(0) < 0) {
                held.push_back(key);
                value = 0;
            }
        }
        return held;
    };
    // Correcting the values takes one save, and a second call with nothing to correct takes none.
    EXPECT_EQ(test::savesDuring(dir, [&] { store.holdToBounds(nonNegative); }), 1);
    EXPECT_EQ(onDisk(kMain, "coins"), 0);
    EXPECT_EQ(store.getStr("name"), "Ann");
    EXPECT_THAT(core->errors,
                testing::ElementsAre(AllOf(HasSubstr(kMain.filename().string()), HasSubstr("coins"))));
    EXPECT_EQ(test::savesDuring(dir, [&] { store.holdToBounds(nonNegative); }), 0) << "nothing left to hold";

    core->errors.clear();
    // The bounds handed in earlier stay in force: the values of a merged copy are held to them
    // without another call to holdToBounds.
    dir.write(kTemp, R"({"settings.inited":true,"key":"p","sync_ver":1000,"coins":-7,"gems":-1e308})");
    store.loadFromTemp();
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("gems"), 0);
    EXPECT_THAT(core->errors, testing::ElementsAre(HasSubstr("coins"), HasSubstr("gems")));
}

}  // namespace
}  // namespace bw
