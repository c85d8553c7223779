#include "common/core/display_tools.h"
#include "common/core/list.h"
#include "common/core/tinyutils.h"
#include "support/scoped_env.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw::tinyutils {
namespace {

using testing::ElementsAre;

TEST(DayMark, IsLocalNoonAlsoOnTheDayThatSummerTimeBegins) {
    {
        const test::ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
        constexpr TimeStamp kMidnight = 1774738800;  // 2026-03-29, a day of 23 hours
        constexpr TimeStamp kNoon = kMidnight + 11 * 3600;
        EXPECT_EQ(fixDayTime(kMidnight + 1), kNoon);
        EXPECT_EQ(fixDayTime(kMidnight + 23 * 3600 - 1), kNoon);
        EXPECT_EQ(fixDayTime(kMidnight + 23 * 3600), kNoon + kSecondsPerDay);
    }
    tzset();
}

TEST(Countdown, ShowsTheLargestUnitsThatMatter) {
    const std::pair<double, std::string> plain[] = {
        {-3, "00s"}, {5.9, "05s"}, {60, "60s"}, {61, "01:01"}, {3600, "01:00:00"}, {90061, "1days 1:1:1"}};
    for (const auto& [seconds, text] : plain) EXPECT_EQ(getTimeStringBySec(seconds), text);

    const std::pair<double, std::string> worded[] = {
        {5, "5s"}, {3600, "1h"}, {3605, "1h5s"}, {3660, "1h1m"}, {3665, "1h1m5s"}};
    for (const auto& [seconds, text] : worded)
        EXPECT_EQ(getTimeStringBySec(seconds, {"d", "h", "m", "s"}), text);
}

TEST(CommaLists, AreParsed) {
    EXPECT_THAT(parseTable("body:1,hair,hat:3:x,body:2"),
                ElementsAre(testing::Pair("body", "2"), testing::Pair("hat", "3")));
    EXPECT_TRUE(enumString(5, "1,5,9"));
    EXPECT_FALSE(enumString("sword", "swords"));
    EXPECT_EQ(strToRect("1,-2,3,4.5,x"), (Rect{1, -2, 3, 4.5}));
    EXPECT_EQ(strToRect("1,x,3,4,5"), std::nullopt);
    EXPECT_THAT(listconver2num({"3", "x", 4.5}), ElementsAre(3, 0, 4.5));
    EXPECT_EQ(list2Str({"", 2, true}, "|"), "|2|true");
}

TEST(Geometry, EdgesAndCrossingsHit) {
    EXPECT_TRUE(checkPointHitRect(6, 7, rectTrans(5, 5, 2, 4)));
    EXPECT_TRUE(checkRectHitRect({0, 4, 10, 2}, {4, 0, 2, 10}));
    EXPECT_FALSE(checkRectHitRect({0, 0, 1, 1}, {2, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(getAngle({0, 0}, {-1, -1}), 45);
    EXPECT_EQ(getTransPos({5, 5}, "down_left"), (Point{4, 6}));
    EXPECT_EQ(getTransPos({5, 5}, "upright"), (Point{5, 5}));
}

TEST(List, CountsFromOneInTheVectorThatItWraps) {
    std::vector<int> numbers{7, 8, 9};
    auto list = newList(numbers);
    for (const int index : {0, 4, 1}) list.remove(index);
    EXPECT_FALSE(list.addUnique(9));
    EXPECT_TRUE(list.addUnique(7));
    EXPECT_EQ(list.indexOf(7), 3);
    Random random(1);
    list.randomSort(random);
    EXPECT_THAT(numbers, testing::UnorderedElementsAre(7, 8, 9));
}

struct Touches : testing::Test {
    test::TempDir dir;
    test::Started<> core{dir};
    Rectangle& node = core.platform.stage.overlays().add<Rectangle>(Rect{0, 0, 200, 200});
};

TEST_F(Touches, ADraggedNodeFollowsAndGlidesOnlyAfterAFlick) {
    sptools::Dragger dragger(core.platform.loop, node);
    node.onTouch = [&](const TouchEvent& event) { return dragger.dragObject(event); };
    core.platform.drag({20, 50}, {80, 50}, 30);
    core.platform.run(1s);
    EXPECT_EQ(node.position(), (Point{160, 100}));

    core.platform.drag({180, 50}, {120, 50}, 5);
    core.platform.run(1s);
    EXPECT_NEAR(node.x, 100 - 60 * 61 / 2 / 20.0, 1e-6);
    EXPECT_EQ(node.y, 100 - 61);
}

TEST_F(Touches, AnOldButtonIsReleasedOnlyInsideAndNotAfterADragOfItsParent) {
    sptools::OldButtons buttons(core.log);
    int releases = 0;
    sptools::OldButton button{.bounds = {0, 0, 50, 50},
                              ._onRelease = [&](const TouchEvent&) { return ++releases > 0; }};
    node.onTouch = [&](const TouchEvent& event) { return buttons.ButtonHandeler(button, event); };
    struct Case {
        bool inDragParent;
        Point to;
        int releases;
    };
    for (const Case& c :
         {Case{false, {40, 40}, 1}, {false, {60, 10}, 0}, {true, {11, 11}, 1}, {true, {12, 11}, 0}}) {
        button.inDragParent = c.inDragParent;
        core.platform.drag({10, 10}, c.to);
        EXPECT_EQ(std::exchange(releases, 0), c.releases);
    }
}

}  // namespace
}  // namespace bw::tinyutils
