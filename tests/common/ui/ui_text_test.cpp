/*
 * Checks text fields on phones and in the simulator. For phones it compares the options worked out
 * for the native field, then starts an iOS toolkit whose field shows its text and has no keyboard
 * of its own. In the simulator the field starts empty, and taps on the stage open a drawn keyboard
 * whose keys edit the text.
 */
#include "common/ui/class_keyboard.h"
#include "common/ui/toolkit.h"
#include "common/ui/ui_text.h"
#include "support/test_toolkit.h"

namespace bw {
namespace {

// Searches depth first, the node itself before its children, and returns the first match or
// nullptr; the tests below dereference the result unchecked.
Node* withId(Node& node, std::string_view id) {
    if (node.id == id) return &node;
    if (auto* group = dynamic_cast<Group*>(&node)) {
        for (const auto& child : group->children()) {
            if (Node* found = withId(*child, id)) return found;
        }
    }
    return nullptr;
}

TEST(PhoneTextFields, HalveTheirSizeUnlessTheScreenIsDenseAndDrawABoxOnNewerSystems) {
    struct Case {
        DeviceKind device;
        const char* version;
        double screenScale;
        std::optional<double> size;
        std::optional<bool> hasBackground;
        double nativeSize;
        bool background;
    };
    // A missing size counts as 40. On iOS a scale of 0.5 halves it and 0.4 does not, while Android
    // gets 20 even at 0.4. An explicit hasBackground wins over the version, and "12.1" must rank
    // above "5.0", which comparing them as text would reverse.
    for (const Case& c : {Case{DeviceKind::ios, "4.3", 0.4, 40, {}, 40, false},
                          {DeviceKind::ios, "5.0", 0.4, {}, {}, 40, true},
                          {DeviceKind::ios, "12.1", 0.5, 40, {}, 20, true},
                          {DeviceKind::ios, "12.1", 0.4, 40, false, 40, false},
                          {DeviceKind::android, "9", 0.4, 40, {}, 20, true},
                          {DeviceKind::android, "2", 0.4, {}, false, 20, false}}) {
        Device device = Device::profile(c.device, {720, 1280}, {}, "test");
        device.platformVersion = c.version;
        const TextFieldOptions native =
            nativeFieldOptions(device, c.screenScale, {.size = c.size, .hasBackground = c.hasBackground});
        EXPECT_EQ(native.size, c.nativeSize) << c.version;
        EXPECT_EQ(native.hasBackground, c.background) << c.version;
    }

    const test::TempDir dir;
    test::Started<Toolkit> phone(dir, DeviceKind::ios);
    auto field = newText(phone, {.bounds = {10, 10, 100, 20}, .text = "shown"});
    EXPECT_EQ(field->getText(), "shown");
    EXPECT_EQ(field->kb(), nullptr);
}

TEST(SimulatorTextFields, StartEmptyAndLetTheirKeyboardEraseWholeCharacters) {
    const test::TempDir dir;
    test::Started<Toolkit> kit(dir);
    auto& field =
        kit.platform.stage.overlays().add(newText(kit, {.bounds = {10, 10, 100, 20}, .text = "hidden"}));
    EXPECT_EQ(field.getText(), "");
    field.setText("齿轮");
    kit.platform.tap(Point{20, 20});
    kit.platform.run(300ms);
    // Each of the two characters takes three bytes in UTF-8, so one press must remove three bytes;
    // removing one would leave a broken character.
    kit.platform.tap(*withId(*field.kb(), "key_←"));
    EXPECT_EQ(field.getText(), "齿");

    // Tapped again while it is open, the field keeps its keyboard and its text.
    kit.platform.tap(Point{20, 20});
    kit.platform.run(300ms);
    kit.platform.tap(*withId(*field.kb(), "key_Q"));
    // The key is named Q but types a small q, as the keyboard is not shifted.
    EXPECT_EQ(field.getText(), "齿q");
    EXPECT_EQ(field.kb()->alpha, 1);
    EXPECT_EQ(field.kb()->toString(), "Keyboard [isShifted=false]");
}

}  // namespace
}  // namespace bw
