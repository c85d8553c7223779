/*
 * Submits scores and checks what the boards keep, what they write to their file and what they
 * show. Each TestPlatform made on the same folder stands for a new run of the game, which reads
 * the file that the run before left. Showing a board goes through the platform's alerts, so its
 * content is read from the current alert.
 */
#include "platform/device/leaderboards.h"

#include "platform/display/text.h"
#include "support/test_platform.h"

#include <gmock/gmock.h>

#include <cmath>

namespace bw::test {
namespace {

using testing::ElementsAre;
using Entry = Leaderboards::Entry;
using Row = std::vector<std::string>;

// Gathers the texts in tree order. The pointers belong to the nodes and hold just as long as the
// alert stays up.
std::vector<const Text*> textsBelow(Node& node) {
    if (const auto* text = dynamic_cast<const Text*>(&node)) return {text};
    std::vector<const Text*> all;
    if (Group* group = node.asGroup()) {
        for (const auto& child : group->children())
            std::ranges::copy(textsBelow(*child), std::back_inserter(all));
    }
    return all;
}

TEST(Leaderboards, KeepEachPlayersBestOnTheirOwnStorageFromRunToRun) {
    const TempDir dir;
    const std::string file = "data/root/system/game_network/leaderboards.txt";
    {
        TestPlatform platform(dir);
        Leaderboards& boards = platform.leaderboards;
        // A lower score later does not replace ann's 5. The rows of "dan" have an empty board
        // name, a tab, a line break or a score that is no number, and must leave nothing on
        // "stage"; tab and line break are what separates fields and lines in the file.
        const struct {
            const char *board, *player;
            double score;
        } submitted[] = {{"stage", "ann", 5},   {"stage", "ann", 3},   {"stage", "bob", 7},
                         {"stage", "cid", 5},   {"other", "ann", 1},   {"", "dan", 9},
                         {"st\tage", "dan", 9}, {"stage", "d\nan", 9}, {"stage", "dan", NAN}};
        for (const auto& [board, player, score] : submitted) boards.submit(board, player, score);
        EXPECT_THAT(boards.entries("stage"), ElementsAre(Entry{"bob", 7}, Entry{"ann", 5}, Entry{"cid", 5}));
    }
    // Two damaged lines, one without a score and one with letters after it, then a good one. Fay's
    // 8 shows that reading goes on past the bad lines.
    dir.write(file, dir.read(file) + "stage\tcut short\nstage\teve\t9x\nstage\tfay\t8\n");
    TestPlatform again(dir);
    EXPECT_THAT(again.leaderboards.entries("stage"),
                ElementsAre(Entry{"fay", 8}, Entry{"bob", 7}, Entry{"ann", 5}, Entry{"cid", 5}));
    EXPECT_THAT(again.leaderboards.entries("other"), ElementsAre(Entry{"ann", 1}));
}

TEST(Leaderboards, AFileFarLargerThanAnyBoardIsPutAsideUnread) {
    const TempDir dir;
    const std::string file = "data/root/system/game_network/leaderboards.txt";
    // Sparse: read whole, it would not fit in memory.
    dir.write(file, "stage\tann\t5\n");
    std::filesystem::resize_file(dir / file, std::uintmax_t{64} << 30);
    TestPlatform platform(dir);
    // Ann's line at the start is intact, yet it is not taken over, as the file is judged by its
    // size.
    EXPECT_THAT(platform.leaderboards.entries("stage"), testing::IsEmpty());
    platform.leaderboards.submit("stage", "bob", 7);
    // The new file starts afresh with bob alone, while the large one keeps its full size under the
    // ".bad" name.
    EXPECT_EQ(dir.read(file), "stage\tbob\t7\n");
    EXPECT_EQ(std::filesystem::file_size(dir / (file + ".bad")), std::uintmax_t{64} << 30);
}

TEST(Leaderboards, ShowTheBestTenAndThePlayersOwnRowInTheDevicesWords) {
    const TempDir dir;
    PlatformOptions options = platformOptions(dir);
    options.locale = Locale::parse("zh_TW");
    TestPlatform platform(options);
    Leaderboards& boards = platform.leaderboards;
    Alerts& alerts = platform.alerts;

    boards.show("stage", "me");
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "排行榜");
    EXPECT_EQ(alerts.current()->message, "還沒有成績。");
    EXPECT_TRUE(alerts.current()->table.empty());
    EXPECT_TRUE(alerts.dismiss());

    // Too long for its column. The table must hold it whole, while the drawn text must stay 20
    // units inside the screen's edges.
    const std::string longName = "Warden of the Seventh Gear, Keeper of the Stopped Great Clock of Brassmere";
    boards.submit("stage", "me", 1);
    boards.submit("stage", longName, 60);
    // p2 and p3 both get 40, then p4 has 39 and so on down to p12 with 31. With the long name on
    // top and "me" at the bottom that makes 13 players.
    for (int i = 2; i <= 12; ++i) boards.submit("stage", "p" + std::to_string(i), i == 2 ? 40 : 43 - i);
    boards.show("stage", "me");
    platform.frames(1);
    const Alert& board = *alerts.current();
    const Rect screen = platform.stage.bounds();
    for (const Text* text : textsBelow(platform.stage.native())) {
        const Rect bounds = text->contentBounds();
        EXPECT_TRUE(bounds.left >= screen.left + 20 && bounds.right() <= screen.right() - 20)
            << text->text() << " runs out of the board";
    }
    EXPECT_EQ(board.buttons, Row{"關閉"});
    // The ten rows end with p10, so p11 and p12 are left out and the player's own row follows
    // directly.
    ASSERT_EQ(board.table.size(), 12u) << "a heading, ten rows and the player's own";
    EXPECT_EQ(board.table[0], (Row{"名次", "玩家", "成績"}));
    EXPECT_THAT(board.table[1], ElementsAre("1", longName, "60"));
    EXPECT_EQ(board.table[2], (Row{"2", "p2", "40"}));
    EXPECT_EQ(board.table[3], (Row{"2", "p3", "40"})) << "equal scores share a rank";
    // Two players share rank 2, so rank 3 is skipped.
    EXPECT_EQ(board.table[4], (Row{"4", "p4", "39"}));
    EXPECT_EQ(board.table[11], (Row{"13", "你", "1"}));
    // An index into the table with the heading as 0, so it points at the player's own row.
    EXPECT_EQ(board.litRow, 11u);
}

}  // namespace
}  // namespace bw::test
