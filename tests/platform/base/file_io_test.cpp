/*
 * Checks file writing, reading, replacing and putting aside against a real temporary folder,
 * including a full disk and links, pipes or folders standing where a file is expected. The writing
 * calls return a std::error_code, so EXPECT_FALSE on one means that it succeeded. Most tests also
 * look at what else lies in the folder, since a leftover draft counts as a failure.
 */
#include "platform/base/file_io.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

namespace bw::test {
namespace {

/// While it lives no file grows beyond a few bytes, as on a disk that runs full.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        // Just the soft limit drops to 4 bytes. The hard limit stays, because an ordinary process
        // could not raise it again in the destructor.
        const rlimit tiny{4, limit_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    // The limit goes back before the signal handler, so no write can meet the small limit with the
    // signal's old action in force.
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit limit_{};
    // Member initialisers run before the constructor's body, so the signal is ignored by the time
    // the limit drops. Its default action would end the process; ignored, the write fails with
    // EFBIG instead.
    void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST(FileIo, WritesAppendsAndRemovesMakingFoldersOnTheWay) {
    const TempDir dir;
    const fs::path file = dir / "a/b/file";
    EXPECT_FALSE(writeFile(file, "something longer"));
    // Shorter than what it replaces, so bytes left from the longer text would show, and with a
    // zero byte inside, so a length taken from a C string would lose it.
    EXPECT_FALSE(writeFile(file, std::string("x\0", 2), Sync::yes));
    EXPECT_FALSE(appendFile(file, "y"));
    EXPECT_EQ(readFile(file), std::string("x\0y", 3));
    // Here the result is no error code: true means that something was removed, so the second call
    // gives false.
    EXPECT_TRUE(removeFile(file));
    EXPECT_FALSE(removeFile(file));
    EXPECT_TRUE(fs::is_empty(dir / "a/b"));
}

TEST(FileIo, AWriteThatFailsHalfWayLeavesTheOldFileWholeAndNothingElse) {
    const TempDir dir;
    const fs::path file = dir.write("save", "the old save");
    // The temporary FullDisk lives to the end of this whole expression. The limit thus covers
    // writeFile, whose 12 bytes exceed the 4 allowed, and is lifted before the checks below.
    const std::error_code error = (FullDisk(), writeFile(file, "the new save"));

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(readFile(file), "the old save");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    // A file stands where the parent folder would have to be, so the folder cannot be made.
    EXPECT_TRUE(writeFile(file / "below a file", "x"));
}

TEST(FileIo, AReplacementTakesThePlaceOfWhatWasThereAndLeavesNothingElse) {
    struct Case {
        const char* what;
        bool targetThere;
        bool targetIsFolder;
    };
    for (const Case& c : {Case{"over a file", true, false}, Case{"where nothing was", false, false},
                          Case{"over a folder", false, true}}) {
        const TempDir dir;
        const fs::path draft = dir.write("save.new", "the new save");
        const fs::path file = dir / "save";
        if (c.targetThere) {
            ASSERT_FALSE(writeFile(file, "the old save"));
        }
        // The folder has something in it, so it cannot be replaced as an empty one might be.
        if (c.targetIsFolder) fs::create_directories(file / "inside");

        const std::error_code error = replaceFile(draft, file);
        if (c.targetIsFolder) {
            EXPECT_TRUE(error) << c.what;
            EXPECT_TRUE(fs::is_directory(file / "inside")) << c.what;
            // After a failed replacement the draft is still there, so the new bytes are not lost.
            EXPECT_EQ(readFile(draft), "the new save") << c.what;
            continue;
        }
        EXPECT_FALSE(error) << c.what;
        EXPECT_EQ(readFile(file), "the new save") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << c.what;
    }
    const TempDir dir;
    // With no draft to move, the call must fail before it harms the target.
    EXPECT_TRUE(replaceFile(dir / "missing", dir.write("save", "kept")));
    EXPECT_EQ(readFile(dir / "save"), "kept");
}

TEST(FileIo, ReadsOnlyOrdinaryFiles) {
    const TempDir dir;
    // Opening a pipe that has no writer normally blocks, so a reader that did not guard against it
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const char* name : {"missing", ".", "pipe"}) EXPECT_EQ(readFile(dir / name), std::nullopt) << name;
    // An empty file gives an empty string, which differs from the nullopt of a file that cannot be
    // read.
    EXPECT_EQ(readFile(dir.write("empty", "")), "");
    fs::create_symlink(dir.write("far", "far away"), dir / "link");
    EXPECT_EQ(readFile(dir / "link"), "far away");
    EXPECT_EQ(readFile(dir / "link", Links::refuse), std::nullopt);
}

/// Each thing that may stand at a name that the game writes, with what it points at kept apart.
struct Planted {
    const char* what;
    // What entryAt must report for the thing itself, without following a link.
    Entry entry;
    // Makes the thing at the first path. The second names an existing file for links to lead to;
    // the makers that need none ignore it.
    void (*make)(const fs::path& at, const fs::path& victim);
};

// The dangling link would let a careless write create a new file elsewhere, and the folder is not
// empty, so a plain remove cannot clear it.
const Planted kPlanted[] = {
    {"a stale file", Entry::file, [](const fs::path& at, const fs::path&) { std::ofstream(at) << "stale"; }},
    {"a link to a file", Entry::link,
     [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
    {"a dangling link", Entry::link,
     [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim.string() + ".none", at); }},
    {"a looping link", Entry::link, [](const fs::path& at, const fs::path&) { fs::create_symlink(at, at); }},
    {"a link to a device", Entry::link,
     [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }},
    {"a pipe", Entry::pipe,
     [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a folder", Entry::folder,
     [](const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }},
};

TEST(FileIo, NothingPlantedAtADraftsNameReceivesTheBytes) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        const TempDir dir;
        const fs::path victim = dir.write("victim", "not to be touched");
        const bool folder = planted.entry == Entry::folder;
        planted.make(dir / "made", victim);
        // A folder is the one thing that createFile may not clear away, so an error is expected
        // there and nowhere else.
        EXPECT_EQ(static_cast<bool>(createFile(dir / "made", "new")), folder);
        EXPECT_EQ(readFile(dir / "made", Links::refuse), folder ? std::nullopt : std::optional("new"));

        // writeFile drafts under this name before the result takes the name "save", so the thing
        // is planted in the draft's way.
        planted.make(dir / "save.tmp", victim);
        EXPECT_EQ(static_cast<bool>(writeFile(dir / "save", "saved", Sync::yes)), folder);
        EXPECT_EQ(readFile(dir / "save", Links::refuse), folder ? std::nullopt : std::optional("saved"));
        EXPECT_EQ(entryAt(dir / "save.tmp"), folder ? Entry::folder : Entry::none);
        EXPECT_EQ(readFile(victim), "not to be touched");
    }
}

TEST(FileIo, AnAppendFollowsNoLinkAndWaitsForNoPipe) {
    const TempDir dir;
    const fs::path victim = dir.write("victim", "kept");
    fs::create_symlink(victim, dir / "log");
    // This is ELOOP, the error of an open that refuses to follow a link.
    EXPECT_EQ(appendFile(dir / "log", "entry"), std::errc::too_many_symbolic_link_levels);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Nobody reads from the pipe, so an open that waited for a reader would never return.
    EXPECT_TRUE(appendFile(dir / "pipe", "entry"));
    EXPECT_EQ(readFile(victim), "kept");
}

TEST(FileIo, WhatIsPutAsideIsRenamedItselfAndNeverOverAnother) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.what);
        const TempDir dir;
        const fs::path victim = dir.write("victim", "not to be touched");
        planted.make(dir / "save", victim);
        const std::string earlier = "put aside before";
        // The first name for things put aside is taken, so moveAside has to go on to "save.bad2".
        dir.write("save.bad", earlier);
        EXPECT_EQ(entryAt(dir / "save"), planted.entry);
        EXPECT_FALSE(moveAside(dir / "save"));
        EXPECT_EQ(entryAt(dir / "save"), Entry::none);
        EXPECT_EQ(entryAt(dir / "save.bad2"), planted.entry);
        EXPECT_EQ(readFile(dir / "save.bad"), earlier);
        EXPECT_EQ(readFile(victim), "not to be touched");
    }
    const TempDir dir;
    // Nothing to put aside is no error, and it leaves the folder empty.
    EXPECT_FALSE(moveAside(dir / "missing"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
}  // namespace bw::test
