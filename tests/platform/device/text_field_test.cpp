/*
 * Types into text fields through the platform's keyboard and compares the input events they raise,
 * written as short strings, with the expected ones. Focus decides which field gets the keys, so
 * the tests set it by a tap or directly. What a field shows is checked by comparing captured
 * pictures.
 */
#include "platform/device/text_field.h"

#include "platform/display/capture.h"
#include "support/test_platform.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::ElementsAre;

struct TextFields : testing::Test {
    TextField& add(const TextFieldOptions& options = {}) {
        // Each field lies 40 below the last and is 30 high, so fields never overlap and a tap hits
        // one.
        auto& field = platform.stage.scenes().add<TextField>(platform, Rect{10, top += 40, 100, 30}, options);
        field.onInput = [this](const InputEvent& e) {
            // Indexed by the phase's number; "editing" is never read but keeps the later names in
            // their places.
            constexpr std::array kNames{"began", "editing", "submitted", "ended"};
            heard.push_back(e.phase == InputPhase::editing
                                ? fmt::format("{} @{} +{}", e.text, e.startPosition, e.newCharacters)
                                : kNames.at(static_cast<int>(e.phase)));
        };
        return field;
    }

    TempDir dir;
    TestPlatform platform{dir};
    Keyboard& keyboard = platform.keyboard;
    double top = 0;
    std::vector<std::string> heard;
};

TEST_F(TextFields, ATappedFieldTellsOfEachEdit) {
    TextField& field = add({.hasBackground = false});
    field.setText("铜");
    // Without focus the keys go nowhere, both here and after the back key has ended the input.
    keyboard.type("lost");
    platform.tap(field.position() + Point{40, 13});
    keyboard.type("a\n卫");
    keyboard.backspace();
    keyboard.enter();
    keyboard.send(Key::back, KeyPhase::down);
    keyboard.type("lost");
    // The line break is dropped, and the rest arrives as one edit. Positions count characters from
    // 1, not bytes: after one Chinese character the new text starts at 2. A deletion has no new
    // characters.
    EXPECT_THAT(heard, ElementsAre("began", "铜a卫 @2 +a卫", "铜a @3 +", "submitted", "ended"));
}

TEST_F(TextFields, TheFocusMovesOnAndEachKindTakesItsOwnCharacters) {
    TextField &box = add({.isMultiLine = true}), &number = add({.inputType = "number"});
    keyboard.setFocus(&box);
    // Deleting in an empty field raises no event, so the first edit heard is the line break, which
    // a multi-line field takes instead of submitting.
    keyboard.backspace();
    keyboard.enter();
    keyboard.setFocus(&number);
    keyboard.type("x4.2");
    EXPECT_THAT(heard, ElementsAre("began", "\n @1 +\n", "ended", "began", "42 @1 +42"));
}

TEST_F(TextFields, AFieldMayGoFromItsOwnEvent) {
    TextField& field = add();
    keyboard.setFocus(&field);
    // Set after the focus, so the removal happens during the first edit, while this very function
    // is running. The second key must then find no field.
    field.onInput = [&](const InputEvent&) { field.removeSelf(); };
    keyboard.type("a");
    keyboard.type("b");
    platform.run(1s);
    EXPECT_EQ(keyboard.focus(), nullptr);
}

TEST_F(TextFields, ALongTextShowsItsEndAndASecureOneOnlyItsLength) {
    const auto picture = [](TextField& field, const std::string& text) {
        field.setText(text);
        return captureNode(field, 2).pixels;
    };
    // Ninety letters are far wider than the field, so the pictures differ only if the last
    // character is in view.
    const std::string filler(90, 'm');
    for (const bool isMultiLine : {false, true}) {
        TextField& field = add({.isMultiLine = isMultiLine});
        EXPECT_FALSE(picture(field, filler + "1") == picture(field, filler + "2"));
    }
    TextField& secure = add({.isSecure = true});
    // Both texts have three characters but 3 and 7 bytes, so the picture must depend on the count
    // of characters.
    EXPECT_TRUE(picture(secure, "abc") == picture(secure, "黄铜W"));
    EXPECT_FALSE(picture(secure, "abc") == picture(secure, "ab"));
}

}  // namespace
}  // namespace bw::test
