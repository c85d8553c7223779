#include "platform/device/alerts.h"

#include "platform/display/shapes.h"
#include "support/test_platform.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::ElementsAre;

// Searches depth first, the node itself before its children, and gives null if no node has the id.
Node* findNode(Node& node, std::string_view id) {
    if (node.id == id) return &node;
    if (const Group* group = node.asGroup()) {
        for (const auto& child : group->children()) {
            if (Node* found = findNode(*child, id)) return found;
        }
    }
    return nullptr;
}

struct NativeAlerts : testing::Test {
    NativeAlerts() {
        auto& game = platform.stage.scenes().add<Rectangle>(platform.stage.bounds());
        // Covers the whole stage, so a touch that no alert keeps back is noted as "game".
        game.onTap = [this](const TouchEvent&) { return heard.emplace_back("game"), true; };
    }

    Handle ask(const std::string& title, const std::string& message = "Sure?") {
        // The title is copied into the callback, which may run long after ask has returned. Button
        // 2 of alert "a" is noted as "a2".
        return platform.alerts.show({title, message, {"Yes", "Later", "No"}, [=, this](int button) {
                                         heard.push_back(title + std::to_string(button));
                                     }});
    }

    // Buttons count from 1. An alert with that button must be on the screen, since the result of
    // the search is dereferenced unchecked.
    Node& button(int number) {
        return *findNode(platform.stage.native(), "alertButton" + std::to_string(number));
    }

    TempDir dir;
    TestPlatform platform{dir};
    std::vector<std::string> heard;
};

TEST_F(NativeAlerts, TheyTakeTurnsAndKeepTouchesFromTheGame) {
    const Handle first = ask("a"), second = ask("b");
    platform.tap({5, 5});
    // Pressed on one button and released on another, which answers neither.
    platform.drag(button(1).contentBounds().centre(), button(2).contentBounds().centre());
    // Three buttons accept 1 to 3, so both neighbours of that range are refused.
    EXPECT_FALSE(platform.alerts.answer(0) || platform.alerts.answer(4));
    platform.tap(button(2));
    EXPECT_FALSE(first.active());
    EXPECT_EQ(platform.alerts.current()->title, "b");
    platform.tap(button(3));
    platform.tap({5, 5});
    EXPECT_THAT(heard, ElementsAre("a2", "b3", "game"));
}

TEST_F(NativeAlerts, ACancelledOneGoesUnansweredAndAnAnswerMayAskAgain) {
    Handle shown = ask("a"), waiting = ask("b"), last;
    // Given no buttons, it still gets one to tap. Its answer overwrites the handle of the very
    // alert being answered, while the callback runs.
    last = platform.alerts.show({.onAnswer = [&](int) { last = ask("c"); }});
    waiting.cancel();
    shown.cancel();
    platform.tap(button(1));
    platform.tap(button(1));
    EXPECT_THAT(heard, ElementsAre("c1"));
    EXPECT_TRUE(platform.stage.native().children().empty());
}

TEST_F(NativeAlerts, EnterAcceptsAndBackDeclinesUnheardByTheGame) {
    const Handle keys = platform.system.keys.listen([&](Key, KeyPhase) { heard.emplace_back("key"); });
    const Handle first = ask("a"), second = ask("b");
    platform.keyboard.enter();
    // The first back takes the last button of "b", and its release stays unheard too. The second
    // finds no alert, so the game hears both phases.
    for (int i = 0; i < 2; ++i) {
        platform.keyboard.send(Key::back, KeyPhase::down);
        platform.keyboard.send(Key::back, KeyPhase::up);
    }
    EXPECT_THAT(heard, ElementsAre("a1", "b3", "key", "key"));
}

TEST_F(NativeAlerts, AnEndlessMessageLeavesTheButtonsOnTheScreen) {
    const Handle alert = ask(std::string(500, 'T'), std::string(9000, 'm'));
    EXPECT_LT(button(3).contentBounds().bottom(), platform.stage.size().height);
}

TEST_F(NativeAlerts, TheActivityIndicatorBlocksTheGameButNoAlert) {
    const Handle alert = ask("a");
    platform.alerts.setActivityIndicator(true);
    // Turned on twice but off once below: the indicator is a switch, not a count.
    platform.alerts.setActivityIndicator(true);
    platform.tap(button(1));
    platform.tap({5, 5}, 300ms);
    platform.alerts.setActivityIndicator(false);
    platform.tap({5, 5});
    EXPECT_THAT(heard, ElementsAre("a1", "game"));
}

}  // namespace
}  // namespace bw::test
