#include "common/ui/layout_owner.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;

struct Buttons : ToolkitTest {
    void touch(TouchPhase phase, Point at = {50, 50}) { platform.stage.touch(phase, at); }
    double sunk() const { return button.y - button.orgY; }

    TuiButton& button = load(buttonAt("btn", 50, 50)).button("btn");
};

TEST_F(Buttons, SinkUnderTheFingerAndClickOnRelease) {
    touch(TouchPhase::began);
    EXPECT_EQ(sunk(), 2);
    touch(TouchPhase::ended);
    EXPECT_EQ(sunk(), 0);
    EXPECT_THAT(released, ElementsAre("btn"));
    EXPECT_THAT(kit.sounds, ElementsAre("click"));
}

TEST_F(Buttons, IgnoreWhatComesWithin200MsOfTheLastAcceptedRelease) {
    platform.tap(button);
    phases.clear();
    platform.run(100ms);
    platform.tap(button);
    platform.run(50ms);
    touch(TouchPhase::began);
    EXPECT_EQ(sunk(), 0);
    EXPECT_THAT(phases, IsEmpty());

    platform.run(50ms);
    touch(TouchPhase::ended);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::ended));
    EXPECT_EQ(kit.sounds.size(), 2u);
}

TEST_F(Buttons, RiseWithoutAReleaseWhenTheFingerLeavesOrTheyAreSwitchedOff) {
    platform.drag({50, 50}, {150, 50});
    EXPECT_EQ(phases.back(), TouchPhase::cancelled);
    EXPECT_EQ(sunk(), 0);

    platform.run(200ms);
    touch(TouchPhase::began);
    button.setEnabled(false);
    EXPECT_EQ(sunk(), 0);
    touch(TouchPhase::ended);
    press(button);
    EXPECT_THAT(released, IsEmpty());

    button.setEnabledBack();
    press(button);
    EXPECT_THAT(released, ElementsAre("btn"));
}

TEST_F(Buttons, DimAndPopBackIn) {
    const Button& image = button.pushButton();
    button.setEnabledAni(true);
    platform.run(100ms);
    EXPECT_EQ(image.xScale, 1) << "nothing to pop back from";

    button.setEnabledAni(false);
    button.setEnabledAni(true);
    platform.run(100ms);
    EXPECT_EQ(image.xScale, 0.8);
    button.setEnabledAni(false);
    platform.run(400ms);
    EXPECT_EQ(image.alpha, 0.5) << "the pop that was under way must not light it again";
    EXPECT_FALSE(button.acceptsTouches());
    EXPECT_TRUE(button.getEnabled());

    button.setEnabledAni(true);
    platform.run(400ms);
    EXPECT_EQ(image.alpha, 1);
    EXPECT_EQ(image.xScale, 1);
}

TEST_F(Buttons, WithAChangedImageReportEveryTap) {
    writeImage("other.png", 10, 10);
    button.changeButtonImage("other.png");
    platform.tap(button);
    platform.tap(button);
    EXPECT_EQ(button.contentBounds().width, 10);
    EXPECT_EQ(released.size(), 2u);
    EXPECT_THAT(kit.sounds, IsEmpty());
}

struct OpenWidget : Widget {
    using Widget::after;
    using Widget::onAnyRelease;
    using Widget::onRelease;
    using Widget::Widget;
};

struct Owners : ToolkitTest {
    OpenWidget& make() {
        writeLayout("owner.tui",
                    fmt::format(R"({},{},{},{{"type":"group","id":"layerItem12","children":[{}]}})",
                                buttonAt("btnPage1", 20, 10), buttonAt("btnPage2", 70, 10),
                                buttonAt("btnPageNext", 120, 10), buttonAt("btnUse", 20, -20)));
        return platform.stage.scenes().add<OpenWidget>(kit, "owner.tui");
    }

    OpenWidget& widget = make();
    std::vector<std::string> heard;
};

TEST_F(Owners, RouteReleasesByIdAndByNumberedFamily) {
    widget.onAnyRelease([&](const std::string& id) { heard.push_back("any " + id); });
    widget.onRelease("btnPage#", [&](int page) { heard.push_back(fmt::format("page {}", page)); });
    widget.onRelease("layerItem#/btnUse", [&](int item) { heard.push_back(fmt::format("item {}", item)); });
    for (const char* id : {"btnPage2", "btnPageNext", "btnUse"}) press(widget.node(id));
    EXPECT_THAT(heard, ElementsAre("any btnPage2", "page 2", "any btnPageNext", "any btnUse", "item 12"));

    EXPECT_EQ(errorOf([&] { widget.onRelease("layerItem#/btnPage1", [](int) {}); }),
              R"(owner.tui: node "layerItem#/btnPage1": is missing)");
}

TEST_F(Owners, FinishTheReleaseThatRemovesThemAndAreThenSilent) {
    widget.after(100ms, [&] { heard.emplace_back("timer"); });
    widget.onAnyRelease([&](const std::string&) { widget.removeSelf(); });
    widget.onRelease({"btnPage1", "btnPage2"}, [&] { heard.push_back(widget.tui().filename); });
    press(widget.node("btnPage2"));
    EXPECT_THAT(heard, ElementsAre("owner"));
}

TEST_F(Owners, TakeNoReleaseOnceTheyLeave) {
    widget.onRelease("btnPage1", [&] { heard.emplace_back("page"); });
    widget.startLeaving();
    EXPECT_FALSE(widget.button("btnUse").acceptsTouches());
    widget.button("btnPage1").setEnabledAni(true);
    press(widget.node("btnPage1"));
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace bw::test
