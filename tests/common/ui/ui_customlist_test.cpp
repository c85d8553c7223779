#include "common/ui/ui_customlist.h"

#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;

struct Article {
    std::string name;
};

struct Lists : ToolkitTest {
    Lists() { writeLayout("row.tui", buttonAt("btn", 50, 25), "[100,50,0]"); }

    /// A view of 100 x 120 in the screen's top left corner, with rows of 100 x 50.
    CustomList<Article>& make(std::initializer_list<const char*> names, ListOptions options = {}) {
        options.size = {100, 120};
        options.arrowfile = "button.png";
        auto& list = platform.stage.scenes().add<CustomList<Article>>(kit, options);
        list.setPosition({50, 60});
        list.onItemCreate = [&list](int, const Article& article) {
            return article.name.empty() ? nullptr : &list.newRow("row.tui");
        };
        list.onItemEvent = [this, &list](int index, const TuiEvent&) {
            released.push_back(list.item(index).name);
        };
        for (const char* name : names) list.add({name});
        return list;
    }

    static std::string slots(CustomList<Article>& list) {
        std::string all;
        for (int i = 1; i <= list.count(); ++i)
            all += fmt::format("{}@{} ", list.item(i).name, list.row(i).y);
        return all + fmt::format("of {}", list.scrollView().scrollSize().height);
    }
};

TEST_F(Lists, KeepTheirRowsInOrderAsTheyComeAndGo) {
    auto& list = make({"a", "b", "", "c"});
    EXPECT_EQ(slots(list), "a@50 b@100 c@150 of 150");
    EXPECT_EQ(list.row(2).tui().node("btn").contentBounds().centre(), (Point{50, 75}));
    list.insertItem(2, {"d"});
    EXPECT_EQ(slots(list), "a@50 d@100 b@150 c@200 of 200");
    EXPECT_EQ(list.indexOf("b"), 3);
    EXPECT_EQ(list.indexOf("z"), -1);

    std::vector<int> removed;
    list.onItemRemove = [&](ListRow&, int index) { removed.push_back(index); };
    list.removeItem(0);
    list.removeItem(99);
    EXPECT_EQ(slots(list), "d@50 b@100 of 100");
    press(list.row(2).tui().node("btn"));
    EXPECT_THAT(released, ElementsAre("b"));

    list.clear();
    list.removeItem(1);
    EXPECT_THAT(removed, ElementsAre(1, 3));
}

TEST_F(Lists, TakeBackAHiddenRowAndCentreAMeasuredOne) {
    auto& list = make({"a"});
    const Ref<ListRow> kept = list.row(1);
    list.clear();
    list.onItemCreate = [&](int index, const Article&) {
        if (index == 2) return kept.get();
        ListRow& row = list.newRow();
        row.add<Rectangle>(Rect{-10, -10, 20, 20});
        return &row;
    };
    list.add({"line"});
    list.add({"again"});
    EXPECT_EQ(slots(list), "line@10 again@70 of 70");
    EXPECT_FALSE(kept->isVisible);
    list.uninit();
    EXPECT_FALSE(kept);
}

TEST_F(Lists, TakeADragOverFromARowBeyond15Units) {
    auto& list = make({"a", "b", "c", "d"});
    const TuiButton& button = list.row(2).tui().button("btn");
    platform.drag({50, 84}, {50, 69});
    EXPECT_THAT(released, ElementsAre("b"));
    EXPECT_EQ(list.scrollView().contentPosition().y, 0);

    platform.run(200ms);
    platform.drag({50, 84}, {50, 44}, 20);
    EXPECT_THAT(released, ElementsAre("b"));
    EXPECT_EQ(list.scrollView().contentPosition().y, -24);
    EXPECT_EQ(button.y, button.orgY) << "it must not stay sunk";
}

TEST_F(Lists, ShowTheArrowWhileThereIsMoreToSee) {
    auto& list = make({"a", "b"});
    const Node& arrow = *list.arrowSprite();
    EXPECT_FALSE(arrow.isVisible);
    list.add({"c"});
    EXPECT_TRUE(arrow.isVisible);
    platform.run(400ms);
    EXPECT_EQ(arrow.position(), (Point{0, 55}));

    platform.drag({5, 100}, {5, 40});
    platform.run(2s);
    EXPECT_FALSE(arrow.isVisible);
    platform.drag({5, 40}, {5, 60});
    EXPECT_TRUE(arrow.isVisible);
}

TEST_F(Lists, ScrollWhereTheyAreToldEvenWhenLocked) {
    auto& list = make({"a", "b", "c", "d"});
    const auto settled = [&] {
        platform.run(300ms);
        return list.scrollView().contentPosition().y;
    };
    list.setLocked(true);
    platform.drag({5, 100}, {5, 40});
    EXPECT_EQ(settled(), 0);
    list.scrollToTail();
    EXPECT_EQ(settled(), -80);
    list.scrollTo(2);
    EXPECT_EQ(settled(), -50);
    list.scrollToHead();
    EXPECT_EQ(settled(), 0);
}

TEST_F(Lists, MayLieSidewaysOrAsAGrid) {
    auto& sideways = make({"a", "b", "c"}, {.style = ListStyle::horizontal});
    EXPECT_EQ(sideways.row(2).position(), (Point{200, 60}));
    sideways.scrollTo(2);
    platform.run(300ms);
    EXPECT_EQ(sideways.row(2).tui().node("btn").contentBounds().centre(), (Point{50, 60}));

    auto& grid = make({"a", "b", "c", "d"}, {.grid = ListGrid{.columnCount = 2}});
    EXPECT_EQ(grid.row(4).position(), (Point{170, 60}));
}

}  // namespace
}  // namespace bw::test
