#include "common/ui/fps_meter.h"
#include "common/ui/pop_talking.h"
#include "common/ui/ui_focusedframe.h"
#include "platform/display/capture.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;

struct Overlays : ToolkitTest {
    Overlays() {
        for (const char* name : {"pop_msgbox.tui", "pop_talking.tui", "frame_log.tui", "images"})
            borrowShipped(dir, name);
    }

    /// In the overlay on top.
    TuiNode& top(std::string_view path) {
        TuiNode* found = findTuiNode(*platform.stage.overlays().children().back(), path);
        if (!found) throw std::runtime_error("no " + std::string(path));
        return *found;
    }

    std::string text(std::string_view id) { return top(id).label(id).getText(); }
    std::size_t overlayCount() const { return platform.stage.overlays().children().size(); }

    auto note(const char* what) {
        return [this, what] { heard.emplace_back(what); };
    }

    void ask(MsgboxOptions options) {
        kit.mgr_msgbox.show("pop_msgbox.tui", std::move(options));
        platform.run(300ms);
    }

    const TuiButton& below = load(buttonAt("below", 50, 50)).button("below");
    std::vector<std::string> heard;
};

TEST_F(Overlays, AMessageBoxTakesOneAnswerOnceItHasFadedIn) {
    const std::pair<const char*, const char*> answers[] = {
        {"btnOk", "ok"}, {"btnCancel", "no"}, {"btnClose", "no"}};
    for (const auto& [id, answer] : answers) {
        heard.clear();
        kit.mgr_msgbox.show("pop_msgbox.tui", {.msg = "Sell?", .onOk = note("ok"), .onCancel = note("no")});
        platform.run(100ms);
        press(top("btnOk"));
        press(below);
        EXPECT_EQ(text("lblMsg"), "Sell?");
        press(top(id));
        EXPECT_EQ(kit.mgr_msgbox.count(), 0);
        press(top("btnOk"));
        EXPECT_THAT(heard, ElementsAre(answer));
        EXPECT_EQ(overlayCount(), 0u);
    }
    EXPECT_THAT(released, IsEmpty());
    EXPECT_EQ(kit.sounds.front(), "msgbox");
}

TEST_F(Overlays, ALoneOkStandsInTheMiddleAndMayKeepItsBoxOpen) {
    bool stays = true;
    ask({.onOk = [&] { return std::exchange(stays, false); }, .ok = "Go"});
    EXPECT_EQ(top("btnOk").contentBounds().centre().x, 120);
    EXPECT_EQ(top("btnOk").label("lblCaption").getText(), "Go");
    EXPECT_FALSE(top("btnCancel").isVisible || top("btnClose").isVisible);
    press(top("btnOk"));
    EXPECT_EQ(kit.mgr_msgbox.count(), 1);
    press(top("btnOk"));
    EXPECT_EQ(kit.mgr_msgbox.count(), 0);
}

TEST_F(Overlays, MessageBoxesCloseFromTheTopOrByTheirOwnTimer) {
    ask({.msg = "bottom", .onOk = note("ok")});
    ask({.msg = "notice", .time = 1000ms});
    ask({.msg = "top", .onCancel = note("no")});
    EXPECT_EQ(kit.mgr_msgbox.count(), 3);
    platform.run(400ms);
    EXPECT_EQ(kit.mgr_msgbox.count(), 2);

    EXPECT_TRUE(kit.mgr_msgbox.closeTop());
    platform.run(300ms);
    EXPECT_EQ(text("lblMsg"), "bottom");
    EXPECT_TRUE(kit.mgr_msgbox.closeTop());
    EXPECT_FALSE(kit.mgr_msgbox.closeTop());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Overlays, AnAnswerDoesNotReachAScreenThatHasGone) {
    struct Asker : Widget {
        using Widget::confirm;
        using Widget::Widget;
    };
    auto& asker = platform.stage.scenes().add<Asker>(kit, "frame_log.tui");
    asker.confirm("Late?", note("late"));
    asker.confirm("Now?", note("now"));
    platform.run(300ms);
    press(top("btnOk"));
    asker.removeSelf();
    platform.run(300ms);
    press(top("btnOk"));
    EXPECT_THAT(heard, ElementsAre("now"));
    EXPECT_EQ(kit.mgr_msgbox.count(), 0);
}

TEST_F(Overlays, ADialogueTypesWholeCharactersWithABlipEverySecondByte) {
    setTexts(R"({"one":"你好"})");
    TalkingDialog::show(kit, {.dialog = "one", .playBlip = note("blip")});
    std::vector<std::string> shown;
    for (int tick = 0; tick < 8; ++tick) {
        platform.frames(2);
        shown.push_back(text("lblText"));
    }
    EXPECT_THAT(shown, ElementsAre("", "", "你", "你", "你", "你好", "你好", "你好"));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Overlays, ContinueFinishesThePageThenTurnsItThenEndsTheDialogue) {
    setTexts(R"({"one":"A page that takes a while to type.", "two":"Farewell"})");
    TalkingDialog::show(kit, {.dialog = "one|missing|two", .onFinished = note("finished")});
    const Point next = top("btnContinue").contentBounds().centre();
    press(below);
    press(top("btnContinue"));
    EXPECT_EQ(text("lblText"), "A page that takes a while to type.");
    press(top("btnContinue"));
    EXPECT_EQ(text("lblText"), "");
    press(top("btnContinue"));
    platform.run(1s);
    EXPECT_EQ(text("lblText"), "Farewell");
    EXPECT_THAT(heard, IsEmpty());

    for (int i = 0; i < 2; ++i) platform.tap(next, 300ms);
    EXPECT_THAT(heard, ElementsAre("finished"));
    EXPECT_EQ(overlayCount(), 0u);
    EXPECT_THAT(released, IsEmpty());
}

TEST_F(Overlays, ASpotlightLetsOnlyItsHoleThrough) {
    TuiNode& others = load(buttonAt("above", 50, 20) + "," + buttonAt("left", 5, 50) + "," +
                           buttonAt("right", 100, 50) + "," + buttonAt("under", 50, 80));
    FocusedFrame& spotlight = FocusedFrame::show(kit, {.rect = platform.stage.bounds(),
                                                       .focusedRect = below.contentBounds(),
                                                       .alpha = 0.5,
                                                       .blockTouch = true});
    others.tui_all_type(TuiType::button, [&](TuiNode& button) { press(button); });
    press(below);
    EXPECT_THAT(released, ElementsAre("below"));

    const Bitmap picture = captureScreen(platform.stage, platform.device.screen);
    EXPECT_EQ(picture.at(150, 150).r, 255);
    EXPECT_NEAR(picture.at(300, 150).r, 128, 1);

    spotlight.clear();
    press(others.node("left"));
    EXPECT_THAT(released, ElementsAre("below", "left"));
}

TEST_F(Overlays, TheTraceShowsTenLinesWhileItsSwitchIsOn) {
    kit.traceOverlay.trace("unseen");
    EXPECT_EQ(overlayCount(), 0u);

    kit.DEBUG_SWITCH = true;
    for (int line = 0; line < 10; ++line) kit.traceOverlay.trace(std::to_string(line));
    EXPECT_THAT(text("lblLog"), EndsWith("\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9"));
    kit.traceOverlay.trace("afresh");
    EXPECT_EQ(text("lblLog"), "\nafresh");
    kit.traceOverlay.traceline({"a", std::nullopt, 3});
    EXPECT_EQ(text("lblLog"), "a\n\n3" + std::string(10, '\n'));
    press(below);
    EXPECT_THAT(released, ElementsAre("below"));
}

TEST_F(Overlays, TheMeterCountsOnlyFramesThatAreDrawn) {
    const Label& reading = dynamic_cast<Label&>(*FpsMeter::show(platform).children().back());
    writeImage("megabyte.png", 512, 512);
    kit.mgr_res.requireTexture("megabyte.png");
    platform.run(500ms);
    EXPECT_EQ(reading.getText(), "0 fps   1.0 MB");
}

TEST_F(Overlays, ATipFadesAway) {
    const Ref<Group> tip = kit.mgr_tui.showTip("Saved");
    platform.run(750ms);
    EXPECT_NEAR(tip->alpha, 0.5, 1e-6);
    platform.run(750ms);
    EXPECT_FALSE(tip);
}

}  // namespace
}  // namespace bw::test
