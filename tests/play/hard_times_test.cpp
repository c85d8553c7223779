#include "common/core/save_form.h"
#include "playtest/mid_game.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace bw {
namespace {

using namespace testing;

const fs::path kDocuments = "data/documents";

/// A disk that takes no more: no file may grow past a few bytes while it lives.
class FullDisk {
public:
    FullDisk() : handler_(signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &normal_);
        const rlimit full{16, normal_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &normal_);
        signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit normal_{};
    sighandler_t handler_;
};

/// A folder in which nothing may be made, renamed or changed while it lives; for root too, who ignores the
/// permissions, it is marked immutable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        setImmutable(true);
    }
    ~ReadOnlyFolder() {
        setImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool holds() const {
        const fs::path probe = folder_ / "probe";
        const int made = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        if (made < 0) return true;
        ::close(made);
        fs::remove(probe);
        return false;
    }

private:
    void setImmutable(bool on) {
        const int handle = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (handle < 0) return;
        int flags = 0;
        if (::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(handle, FS_IOC_SETFLAGS, &flags);
        }
        ::close(handle);
    }

    fs::path folder_;
};

struct HardTimes : Test {
    /// A player past the tutorial whose purse is known, on disk.
    HardTimes() {
        playtest::playToMidGame(game.game());
        game.values().set("coins", 777);
    }

    double coinsOnDisk() {
        const auto save = decodeSave(dir.read(kDocuments / MgrSettings::kFileName));
        if (!save) return -1;
        const auto coins = valueIn(*save, "coins");
        return coins && coins->as<double>() ? *coins->as<double>() : -1;
    }

    /// The hall, a battle long enough to pick up coins and to level, and back.
    void play() {
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        playtest::enterScene(game, "scn_game", Json{{"stageId", 3}});
        game.untilScene("scn_game");
        game.wait(25s);
        playtest::enterScene(game, "scn_hall", Json::object());
        game.untilScene("scn_hall");
        game.wait(1s);
    }

    /// The complaints of a store that cannot write, which must be told once.
    void expectOneComplaint() {
        EXPECT_THAT(game.errors, ElementsAre(HasSubstr("cannot save")));
        game.errors.clear();
    }

    const test::TempDir dir;
    test::Game game{dir};
};

TEST_F(HardTimes, OnAFullDiskPlayGoesOnAndTheLastGoodSaveStaysUntilThereIsRoom) {
    {
        const FullDisk full;
        play();
        EXPECT_NE(game.values().getInt("coins"), 777) << "the battle paid out";
        EXPECT_EQ(coinsOnDisk(), 777);
    }
    expectOneComplaint();
    game.values().set("gems", game.values().getInt("gems") + 1);
    EXPECT_EQ(coinsOnDisk(), game.values().getInt("coins")) << "the first change after brings it all";
}

TEST_F(HardTimes, InAReadOnlyFolderPlayGoesOnAndTheLastGoodSaveStaysUntilItIsWritable) {
    {
        const ReadOnlyFolder readOnly(dir / kDocuments);
        ASSERT_TRUE(readOnly.holds());
        play();
        EXPECT_NE(game.values().getInt("coins"), 777);
        EXPECT_EQ(coinsOnDisk(), 777);
    }
    expectOneComplaint();
    game.values().set("gems", game.values().getInt("gems") + 1);
    EXPECT_EQ(coinsOnDisk(), game.values().getInt("coins"));

    game.restart(test::Game::Ending::killed);
    EXPECT_EQ(game.values().getInt("coins"), coinsOnDisk());
}

}  // namespace
}  // namespace bw
