/*
 * Checks where the game's files may lie and what happens when the folders cannot be used. Folders
 * says where each kind of file goes, and a Files object makes those folders, holds them against a
 * second copy while it lives and turns names into paths inside them.
 */
#include "platform/device/files.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace bw::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct FilesTest : testing::Test {
    TempDir dir;
    Folders folders = Folders::under(dir / "data", dir / "assets");
};

TEST_F(FilesTest, NamesStayInsideTheirFolder) {
    const Files files(folders);
    // The leading "res/" is dropped for resources, and leading slashes are dropped for the root
    // folder. Two dots within a longer name are harmless.
    EXPECT_EQ(files.path(Dir::resource, "res/dat/a.jsn"), dir / "assets/dat/a.jsn");
    EXPECT_EQ(files.path(Dir::caches, "a..b"), dir / "data/caches/a..b");
    EXPECT_EQ(files.path(Dir::root, "//sdcard/log"), dir / "data/root/sdcard/log");

    const std::vector<std::pair<Dir, std::string>> outside{
        {Dir::caches, ""},
        {Dir::caches, "."},
        {Dir::caches, ".."},
        {Dir::caches, "a/../../b"},
        {Dir::caches, "/etc/passwd"},
        {Dir::caches, std::string("..\0a", 4)},
        {Dir::resource, "res//etc/passwd"},
        {Dir::resource, "res/../a"},
        {Dir::root, "/../a"},
        {Dir::root, "/"},
    };
    for (const auto& [folder, name] : outside)
        EXPECT_THROW(files.path(folder, name), std::invalid_argument) << name;
}

TEST_F(FilesTest, ASecondCopyIsRefusedUntilTheFirstHasEnded) {
    // Optional, so that the test can end the first copy at a chosen moment.
    std::optional<Files> first(folders);
    const std::string id = first->installationId();
    EXPECT_THAT([&] { Files second(folders); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    // Another folder is free to use meanwhile, and has an id of its own.
    EXPECT_NE(Files(Folders::under(dir / "other", {})).installationId(), id);

    first.reset();
    EXPECT_EQ(Files(folders).installationId(), id);
}

TEST_F(FilesTest, NamesAFolderThatItCannotMake) {
    // A file where the parent folder belongs keeps the documents folder from being made.
    dir.write("data", "a file in the way");
    EXPECT_THAT([&] { Files files(folders); },
                ThrowsMessage<std::runtime_error>(HasSubstr(folders.documents)));
}

TEST_F(FilesTest, WarnsOfAFolderThatItCannotWrite) {
    { const Files made(folders); }
    // The child below may run as another user, who needs to pass through these folders to reach
    // the documents.
    for (const fs::path& above : {dir.path(), dir / "data"}) fs::permissions(above, fs::perms(0755));
    fs::permissions(folders.documents, fs::perms(0555));
    const auto startAsOrdinaryUser = [&] {
        constexpr uid_t kNobody = 65534;
        // Root ignores the permission bits, so the child gives up its rights first. If it cannot,
        // exit code 1 fails the test.
        if (::geteuid() == 0 && ::setuid(kNobody) != 0) std::_Exit(1);
        const Files files(folders);
        std::_Exit(0);
    };
    // The body runs in a child process. Exit code 0 shows that the start went on, and the text is
    // looked for in what it wrote to stderr.
    EXPECT_EXIT(startAsOrdinaryUser(), testing::ExitedWithCode(0), "documents cannot be written");
}

TEST(Folders, OfTheUserFollowXdgAndIgnoreRelativeSettings) {
    const ScopedEnv home("HOME", "/home/ann");
    const ScopedEnv data("XDG_DATA_HOME", "relative");
    const ScopedEnv cache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(Folders::ofUser("game", {}).documents, "/home/ann/.local/share/game/documents");
    EXPECT_EQ(Folders::ofUser("game", {}).caches, "/home/ann/.cache/game/caches");

    home.set(nullptr);
    EXPECT_THROW(Folders::ofUser("game", {}), std::runtime_error);
    // With both XDG folders absolute, HOME is not needed.
    data.set("/data");
    cache.set("/cache");
    EXPECT_EQ(Folders::ofUser("game", {}).server, "/data/game/server");
    EXPECT_EQ(Folders::ofUser("game", {}).temp, "/cache/game/temp");
}

}  // namespace
}  // namespace bw::test
