#include "server/cloud_store.h"

#include "support/temp_dir.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

/// The folder, by its inode, whose syncs fail as they do on a disk that has gone away. 0 for none.
std::atomic<ino_t> failingFolder = 0;

}  // namespace

// Every sync of the process comes through here, so that a test can make the disk fail where no permission can
// when the tests run as root.
extern "C" int fsync(int fd) {
    struct stat status {};
    if (failingFolder != 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_ino == failingFolder) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace bw::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "7_alice_settings.jsn";

std::string copyOf(std::string_view counter) {
    return fmt::format(R"({{"coins":5,"sync_ver":{}}})", counter);
}

std::string copyOf(std::uint64_t counter) {
    return copyOf(std::to_string(counter));
}

std::string copyOfSize(std::size_t bytes) {
    return "{" + std::string(bytes - 2, ' ') + "}";
}

std::uintmax_t links(const fs::path& file) {
    return fs::hard_link_count(file);
}

struct CloudStoreTest : testing::Test {
    CloudAnswer put(const std::string& copy) { return store.put("7", "alice", copy); }

    TempDir dir;
    const fs::path folder = dir / "copies";
    const fs::path file = folder / kName;
    CloudStore store{folder};
};

TEST_F(CloudStoreTest, ACounterIsAWholeNumberThatOneMoreStillChanges) {
    constexpr std::uint64_t top = CloudStore::kMaxSyncVer;
    static_assert(top == (std::uint64_t{1} << 53) - 1 &&
                  static_cast<double>(top) + 1 != static_cast<double>(top));
    struct Case {
        std::string counter;
        int status;
    };
    const std::vector<Case> cases{
        {"0", 200},
        {"-0", 200},
        {std::to_string(top), 200},
        {std::to_string(top + 1), 400},
        {std::to_string(top + 2), 400},
        {"18446744073709551615", 400},
        {"1e300", 400},
        {"1.5", 400},
        {"3.0", 400},
        {"1e3", 400},
        {"-1", 400},
        {"-9007199254740991", 400},
        {R"("9")", 400},
        {"null", 400},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        EXPECT_EQ(put(copyOf(c.counter)).status, c.status) << c.counter;
        EXPECT_EQ(fs::exists(file), c.status == 200) << c.counter;
    }
    EXPECT_THAT(put(copyOf("1.5")).body, testing::HasSubstr("9007199254740991"));
}

TEST_F(CloudStoreTest, AStoredCounterBeyondTheRangeGivesWayToAnyGoodUploadAndTheNextOneCountsAgain) {
    const std::vector<std::string> beyond{copyOf(CloudStore::kMaxSyncVer + 1),
                                          copyOf("1e300"),
                                          copyOf("1.5"),
                                          copyOf("-1"),
                                          copyOf(R"("text")"),
                                          copyOf("true")};
    for (const std::string& stored : beyond) {
        dir.write(file.lexically_relative(dir.path()), stored);
        ASSERT_EQ(put(copyOf(31'337)).status, 200) << stored;
        EXPECT_EQ(store.get(kName).body, copyOf(31'337));
        // The copy that took its place counts as any other: an older one is refused, a newer one taken.
        EXPECT_EQ(put(copyOf(777)).status, 409) << stored;
        EXPECT_EQ(put(copyOf(31'338)).status, 200) << stored;
    }

    // A game held to the top of the range uploads that count again and again, and each is taken.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(put(copyOf(CloudStore::kMaxSyncVer)).status, 200);
    EXPECT_EQ(put(copyOf(CloudStore::kMaxSyncVer - 1)).status, 409);
}

TEST_F(CloudStoreTest, AStoredFileLargerThanACopyIsNeverReadWholeAndStays) {
    struct Case {
        std::uintmax_t size;
        int status;
    };
    for (const Case& c : {Case{CloudStore::kMaxCopyBytes, 200}, Case{CloudStore::kMaxCopyBytes + 1, 500},
                          Case{std::uintmax_t{64} << 30, 500}}) {
        dir.write(file.lexically_relative(dir.path()), copyOf(3));
        fs::resize_file(file, c.size);  // Sparse: it takes no room on the disk.
        const CloudAnswer fetched = store.get(kName);
        EXPECT_EQ(fetched.status, c.status) << c.size;
        EXPECT_EQ(fetched.body.size(), c.status == 200 ? c.size : fetched.body.size()) << c.size;
        if (c.status == 200) continue;
        EXPECT_TRUE(fetched.body == "The stored copy is larger than any copy can be.")
            << fetched.body.substr(0, 60);
        EXPECT_EQ(put(copyOf(4)).status, 500) << c.size;
        EXPECT_EQ(fs::file_size(file), c.size);
    }
    // Nor is one stored that the store could not serve back.
    fs::remove(file);
    EXPECT_EQ(put(copyOfSize(CloudStore::kMaxCopyBytes + 1)).status, 413);
    EXPECT_EQ(put(copyOfSize(CloudStore::kMaxCopyBytes)).status, 200);
    EXPECT_EQ(store.get(kName).body.size(), CloudStore::kMaxCopyBytes);
}

TEST_F(CloudStoreTest, ASnapshotByHardLinksLeavesTheStoreServingAndStoringAndKeepsTheOldBytes) {
    for (const std::string player : {"alice", "bob"})
        ASSERT_EQ(store.put("7", player, copyOf(3)).status, 200);
    // What `cp -al copies snapshot` makes.
    const fs::path snapshot = dir / "snapshot";
    fs::create_directories(snapshot);
    for (const auto& entry : fs::directory_iterator(folder))
        fs::create_hard_link(entry.path(), snapshot / entry.path().filename());

    EXPECT_EQ(store.get(kName).body, copyOf(3));
    EXPECT_EQ(put(copyOf(2)).status, 409);
    for (const std::uint64_t counter : {4, 5}) {
        EXPECT_EQ(put(copyOf(counter)).status, 200);
        EXPECT_EQ(store.get(kName).body, copyOf(counter));
        EXPECT_EQ(links(file), 1);
    }
    EXPECT_EQ(dir.read("snapshot/7_alice_settings.jsn"), copyOf(3));
    EXPECT_EQ(links(snapshot / kName), 1);
    EXPECT_EQ(store.get("7_bob_settings.jsn").body, copyOf(3));

    // A store started on the snapshot, as after a restore, serves it too, and leaves the other names alone.
    CloudStore restored(snapshot);
    EXPECT_EQ(restored.get("7_bob_settings.jsn").body, copyOf(3));
    EXPECT_EQ(restored.put("7", "bob", copyOf(6)).status, 200);
    EXPECT_EQ(store.get("7_bob_settings.jsn").body, copyOf(3));
}

TEST_F(CloudStoreTest, AHardLinkToWhatIsNoCopyIsNeitherServedNorWrittenThrough) {
    const std::vector<std::string> secrets{"password=hunter2",
                                           "[1,2,3]",
                                           R"("text")",
                                           "{\"a\":1",
                                           copyOfSize(CloudStore::kMaxCopyBytes + 1),
                                           ""};
    for (const std::string& secret : secrets) {
        const fs::path outside = dir.write("secret", secret);
        fs::remove(file);
        fs::create_directories(folder);
        fs::create_hard_link(outside, file);

        const CloudAnswer fetched = store.get(kName);
        EXPECT_EQ(fetched.status, 500) << secret.substr(0, 20);
        EXPECT_THAT(fetched.body, testing::Not(testing::HasSubstr("hunter2")));
        EXPECT_EQ(put(copyOf(1)).status, 500) << secret.substr(0, 20);
        EXPECT_EQ(dir.read("secret"), secret);
        EXPECT_EQ(links(outside), 2);
    }
}

TEST_F(CloudStoreTest, AFolderThatCannotBeSyncedIsNoStoredCopy) {
    const auto failingSyncsOf = [](const fs::path& folder) {
        struct stat status {};
        ::stat(folder.c_str(), &status);
        failingFolder = status.st_ino;
    };
    ASSERT_EQ(put(copyOf(1)).status, 200);
    failingSyncsOf(folder);
    const CloudAnswer answer = put(copyOf(2));
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, "The copy cannot be stored: Input/output error.");

    // The folder's own name has to reach the disk too, where the first upload made it.
    failingSyncsOf(dir.path());
    EXPECT_EQ(put(copyOf(3)).status, 200);
    fs::remove_all(folder);
    EXPECT_EQ(put(copyOf(4)).status, 500);
    failingFolder = 0;
    // Told that its copy was not stored, the game sends it again, and it is taken.
    EXPECT_EQ(put(copyOf(4)).status, 200);
    EXPECT_EQ(store.get(kName).body, copyOf(4));
}

TEST_F(CloudStoreTest, AFolderNamedFromWhereTheServerRunsIsMadeAndSynced) {
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    CloudStore here("copies");
    const CloudAnswer first = here.put("7", "alice", copyOf(1));
    const CloudAnswer again = here.put("7", "alice", copyOf(2));
    fs::current_path(before);
    EXPECT_EQ(first.body, "OK");
    EXPECT_EQ(again.body, "OK");
    EXPECT_EQ(dir.read("copies/7_alice_settings.jsn"), copyOf(2));
}

}  // namespace
}  // namespace bw::test
