#include "playtest/monkey.h"
#include "support/game.h"

namespace bw::playtest {
namespace {

using namespace testing;

// A short stretch of the random player: new and well-played saves, on a computer and a phone, with suspends,
// jumps of the clock and restarts among the touches. Longer runs are `playtest monkey --steps N`.
TEST(Monkey, FindsNothingWrongInAShortStretch) {
    const test::TempDir dir;
    const MonkeyReport seen = monkey(test::gameOptions(dir), dir / "monkey", {.steps = 2000, .seed = 7});
    EXPECT_THAT(seen.errors, IsEmpty());
    EXPECT_EQ(seen.steps, 2000);
    EXPECT_THAT(seen.visited, IsSupersetOf({"scn_hall", "scn_game", "scn_craft", "pop_bag"}));
}

}  // namespace
}  // namespace bw::playtest
