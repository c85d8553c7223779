/*
 * Tests typing into fields, on the simulator's drawn keyboard and on a phone's own, and then the
 * simple views, SlideView and SlidePopup. Most checks work by a log: callbacks append to a string
 * or a list of pages, and its exact content shows which events came, in what order, and that no
 * others did. Waits between the steps let fades and glides end before the next touch.
 */
#include "common/ui/pop_input.h"
#include "common/ui/pop_slide.h"
#include "common/ui/simple_views.h"
#include "common/ui/ui_slide.h"
#include "common/ui/ui_text.h"
#include "playtest/screens.h"
#include "support/game.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using namespace testing;

// The popup's callbacks keep a reference to outcome, so the caller's string must outlive the
// popup. The wait outlasts the 100ms fade.
void ask(test::Game& game, std::string& outcome) {
    game.app().mgr_popup.showModal(
        InputPopup::kName, Effect::fade, 100ms,
        InputPopup::Params{.onOk = [&](const std::string& text) { outcome += "ok " + text; },
                           .onCancle = [&] { outcome += "cancel"; }});
    game.wait(300ms);
}

TEST(TextInput, TheSimulatorsKeyboardTypesAndGoesWithItsField) {
    const test::TempDir dir;
    test::Game game(dir);
    std::string outcome;
    ask(game, outcome);
    // The first ← finds nothing to delete. Letters start small, so Q gives q; ↑ stays on after E
    // and through the digits until the second ↑ turns it off, so R gives r. The second ← takes
    // back the @, which leaves "qE7 r".
    for (const std::string key : {"←", "Q", "↑", "E", ".?123", "7", "@", "←", "space", "ABC", "↑", "R"})
        game.tap("key_" + key);
    game.press("btn_ok");
    EXPECT_EQ(outcome, "ok qE7 r");

    // Enter hides the keyboard but neither confirms nor closes the popup: the cancel button still
    // works, and its word is the only one logged.
    ask(game, outcome = "");
    game.press("key_enter");
    EXPECT_EQ(game.obstacleTo("key_Q"), "hidden");
    game.press("btn_cancel");
    EXPECT_EQ(outcome, "cancel");

    // Unloading the popup from outside takes the keyboard with it and runs neither callback.
    ask(game, outcome = "");
    game.app().mgr_popup.unloadScene(InputPopup::kName);
    EXPECT_FALSE(game.find("keyboard"));
    EXPECT_EQ(outcome, "");
}

TEST(TextInput, ATapOnASimulatorFieldPicksUpTheTextThatTheProgramSet) {
    const test::TempDir dir;
    test::Game game(dir);
    InputField& field = game.platform().stage.overlays().add(
        newText(game.app(), {.bounds = {20, 20, 100, 30}, .text = "unseen"}));
    // The text in the options does not count as the field's content; only setText fills it, and
    // the keyboard then types on from there.
    EXPECT_EQ(field.getText(), "");
    field.setText("co");
    game.tap(Point{30, 30});
    game.wait(300ms);
    game.tap("key_G");
    EXPECT_EQ(field.getText(), "cog");
}

TEST(TextInput, OnAPhoneReturnOnlyClosesTheKeyboard) {
    const test::TempDir dir;
    test::Game game(dir, DeviceKind::android);
    std::string outcome;
    ask(game, outcome);
    game.platform().keyboard.type("齿轮");
    // An OK run by return as well would be logged a second time, because outcome is appended to.
    game.platform().keyboard.enter();
    EXPECT_FALSE(game.platform().keyboard.focus());
    game.press("btn_ok");
    EXPECT_EQ(outcome, "ok 齿轮");
}

TEST(SimpleViews, AreBuiltFromAListAndTheirButtonsActOnlyOnAReleaseInside) {
    const test::TempDir dir;
    test::Game game(dir);
    SimpleButtons buttons;
    std::string heard;
    const SimpleButtonOptions key{.at = {50, 50}, .normal = "images/ui/btn_close.png"};
    auto built = sptools::CreateUIObjs(
        game.app(), buttons, game.platform().stage.overlays(),
        {{"go", key},
         {"name", BoundsLabelOptions{.bounds = {0, 100, 200, 20}, .text = "x", .align = Align::right}},
         {.id = "none", .options = DisplayObjectOptions{"no.png"}, .isVisible = false}},
        [&](const SimpleButtonEvent& event) {
            heard += event.id + (event.phase == SimpleButtonEvent::Phase::press ? "v" : "^");
            return true;
        });
    // The tap logs "gov" and "go^". The drag presses at 50 and lets go outside at 150, so it adds
    // only "gov", and the disabled button adds nothing.
    game.tap("go");
    game.drag({50, 50}, {150, 50});
    dynamic_cast<SimpleButton&>(*built.at("go")).setEnabled(false);
    game.tap("go");
    EXPECT_EQ(heard, "govgo^gov");
    EXPECT_EQ(built.at("go")->alpha, 0.5);
    EXPECT_EQ(built.at("name")->contentBounds().right(), 200);
    EXPECT_FALSE(built.at("none")->isVisible);
}

TEST(SlideView, GlidesToTheNearestPageAndSaysSo) {
    const test::TempDir dir;
    test::TestPlatform platform(dir);
    std::vector<int> pages;
    auto& view = platform.stage.overlays().add<SlideView>(
        platform, SlideOptions{.view = {.size = {100, 100}},
                               .scrollSize = {350, 100},
                               .onUIEvent = [&](Page page) { pages.push_back(page.x); }});
    view.setPosition({150, 100});
    // Pages are 100 wide and counted from 1. A drag of 40 falls back to page 1, 70 goes on to page
    // 2, and 50 from there returns to page 2; each is reported, even when the page stays the same.
    // The request for page 9 then stops at 3, the last whole page in 350, at an offset of -200.
    for (const double distance : {40, 70, 50}) {
        platform.drag({190, 100}, {190 - distance, 100});
        platform.run(1s);
    }
    view.scrollToPage({9, 0});
    platform.run(1s);
    EXPECT_THAT(pages, ElementsAre(1, 2, 2, 3));
    EXPECT_EQ(view.contentPosition(), (Point{-200, 0}));
    EXPECT_FALSE(view.canScrollPageDelta(1, 0));
}

TEST(SlidePopup, TurnsByDragArrowsAndDotsAndClosesByItsButton) {
    const test::TempDir dir;
    test::Game game(dir);
    playtest::enterScene(game, "scn_hall", Json::object());
    game.untilScene("scn_hall");
    std::vector<int> pages;
    SlidePopup::Params params{.title = "Tour", .page = 2, .onPage = [&](int page) { pages.push_back(page); }};
    for (const char* text : {"one", "two", "three"})
        params.pages.push_back({"images/ui/talk_keeper.png", text});
    game.app().mgr_popup.showModal(SlidePopup::kName, Effect::fade, 100ms, params);
    game.wait(300ms);
    EXPECT_EQ(game.obstacleTo("page1/lblText"), "off the screen");

    const Rect slides = game.node("slides").contentBounds();
    game.drag({slides.centre().x + 60, slides.centre().y}, {slides.centre().x - 60, slides.centre().y});
    game.wait(600ms);
    EXPECT_EQ(game.obstacleTo("btnNext"), "hidden");
    game.press("btnPrev");
    game.press("btnPrev");
    EXPECT_EQ(game.obstacleTo("btnPrev"), "hidden");
    game.drag({slides.centre().x - 30, slides.centre().y}, {slides.centre().x, slides.centre().y});
    game.wait(600ms);
    // Opening reports page 2, the long drag 3, and the two presses 2 and 1. The short drag to the
    // right has no page before the first to go to, so 1 is reported again.
    EXPECT_THAT(pages, ElementsAre(2, 3, 2, 1, 1));
    EXPECT_EQ(game.text("page1/lblText"), "one");
    EXPECT_EQ(game.obstacleTo("page1/lblText"), "");

    game.press("btnClose");
    EXPECT_THAT(game.popups(), IsEmpty());
}

}  // namespace
}  // namespace bw
