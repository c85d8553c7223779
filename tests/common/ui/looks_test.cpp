// The overlays with the shipped art and texts. With BRASSWARDEN_PICTURES set to a folder, each is also
// saved there as a picture.
#include "common/ui/pop_talking.h"
#include "common/ui/ui_customlist.h"
#include "common/ui/ui_focusedframe.h"
#include "platform/display/capture.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

// Holds the "button" and "arrow" animations whose playing is checked below.
constexpr const char* kSprites = "dat/sprite_common.jsn";

// The texts of one language. The question fills the message box, the speech fills the dialogue and
// the ware names the list's rows; the language also becomes part of the test's and the picture's
// name.
struct Sample {
    const char* language;
    const char* question;
    // Pasted into a JSON text without escaping, so it must hold no double quotes, backslashes or
    // line breaks.
    const char* speech;
    const char* ware;
};

// Each test opens one overlay and passes it to look(), which does the checks they have in common.
// The backdrop lies among the scenes, so the walks over the overlays do not meet it.
class Looks : public ToolkitTest, public ::testing::WithParamInterface<Sample> {
protected:
    Looks() {
        for (const char* name : {"pop_msgbox.tui", "pop_talking.tui", "images", kSprites})
            borrowShipped(dir, name);
        const std::string texts = fmt::format("lang/lang_{}.jsn", GetParam().language);
        borrowShipped(dir, texts);
        // The key "speech" is the name under which the dialogue test asks for its text.
        dir.write("res/lang/clang.jsn", fmt::format(R"({{"speech":"{}"}})", GetParam().speech));
        kit.mgr_res.language = GetParam().language;
        // Loaded last, when the language is chosen and its files are in place.
        kit.mgr_lang.load();
        platform.stage.scenes()
            .add(kit.mgr_res.newImage("images/ui/backdrop.png"))
            .setPosition(platform.stage.centre());
    }

    // Tells whether some sprite among the overlays is running this animation right now. A sprite
    // that has stopped on it does not count.
    bool playing(std::string_view animation) {
        bool found = false;
        visitTree(platform.stage.overlays(), [&](Node& node) {
            const auto* sprite = dynamic_cast<AnimatedSprite*>(&node);
            found |= sprite && sprite->isPlaying() && sprite->currentAniName() == animation;
        });
        return found;
    }

    // Lets everything move and type itself out for ten seconds, then checks the labels and, if
    // asked to, saves a picture. Checking earlier could miss text that has yet to appear.
    void look(const char* name) {
        platform.run(10s);
        visitTree(platform.stage.overlays(), [&](Node& node) {
            if (const auto* label = dynamic_cast<Label*>(&node)) {
                EXPECT_FALSE(label->overflows()) << label->getText();
                // A label holding a single blank counts as one whose text was not filled in.
                EXPECT_NE(label->getText(), " ") << label->get_full_id() << " has no text";
            }
        });
        if (const char* folder = std::getenv("BRASSWARDEN_PICTURES")) {
            savePng(captureScreen(platform.stage, platform.device.screen),
                    fs::path(folder) / fmt::format("{}_{}.png", name, GetParam().language));
        }
    }
};

TEST_P(Looks, AMessageBoxHoldsALongQuestion) {
    kit.mgr_msgbox.show("pop_msgbox.tui", {.msg = GetParam().question, .onOk = [] {}, .onCancel = [] {}});
    look("msgbox");
}

TEST_P(Looks, ADialogueHoldsALongPage) {
    TalkingDialog::show(kit, {.dialog = "speech", .spriteData = kit.asprite.newSpriteData(kSprites)});
    look("dialogue");
    EXPECT_TRUE(playing("button"));
}

TEST_P(Looks, ASpotlightPointsAtAButton) {
    kit.mgr_msgbox.show("pop_msgbox.tui", {.msg = GetParam().question, .onOk = [] {}});
    // The box has to be open first: its OK button is looked up in the stage and used at once to
    // place the spotlight.
    FocusedFrame::show(kit, {.rect = platform.stage.bounds(),
                             .focusedRect = findTuiNode(platform.stage.root(), "btnOk")->contentBounds(),
                             .alpha = 0.5,
                             .spriteData = kit.asprite.newSpriteData(kSprites)});
    look("spotlight");
    EXPECT_TRUE(playing("arrow"));
}

TEST_P(Looks, AListHoldsItsRows) {
    // Five whole rows show, and the arrow hops on the frame's lower edge, beneath the fifth.
    writeLayout("frame.tui", R"({"type":"scale9sprite","image":["","images/ui/panel_dialog.png"],
        "boxsize":[100,100,1]}, {"type":"group","id":"layerList","pos":[50,50,4]})",
                "[200,214,0]");
    writeLayout("row.tui", R"(
        {"type":"scale9sprite","image":["","images/ui/panel_row.png"],"pos":[0,1,0],"boxsize":[0,2,2]},
        {"type":"sprite","image":"images/ui/cell.png","pos":[5,5,0]},
        {"type":"group","id":"layerIcon","pos":[19,19,0]},
        {"type":"label","id":"lblName","pos":[80,19,0],"boxsize":[84,12,0],"fontsize":9,"halign":0,"stroke":true},
        {"type":"button","pos":[150,19,0],"imagedefault":["","images/ui/btn_green_40x18.png"],"children":[
            {"type":"sprite","image":"images/ui/coin.png","pos":[9,10,0],"anchor":[0.5,0.5]},
            {"type":"label","id":"lblPrice","pos":[25,10,0],"boxsize":[22,10,0],"fontsize":8,"stroke":true}]})",
                "[176,38,0]");
    TuiNode& frame = platform.stage.overlays().add(kit.mgr_tui.loadtui("frame.tui"));
    frame.centreOn(platform.stage.centre());
    // Rows are 38 high, so the list's height of 190 holds exactly five.
    auto& list = frame.node("layerList")
                     .add<CustomList<int>>(kit, ListOptions{.size = {176, 190},
                                                            .hideBackground = true,
                                                            .arrowfile = "images/list_arrow.png"});
    constexpr const char* kWares[] = {"gem", "heart", "drop", "star", "skull", "coin"};
    // Set before the first add(), as the list needs it to make its rows. newRow() hands out a
    // reference, and its address is what the list expects back.
    list.onItemCreate = [&](int index, int price) {
        ListRow& row = list.newRow("row.tui");
        row.tui()
            .node("layerIcon")
            .add(kit.mgr_res.newImage(fmt::format("images/ui/{}.png", kWares[index % 6])));
        row.tui().label("lblName").setText(fmt::format("{} +{}", GetParam().ware, index));
        row.tui().label("lblPrice").setText(price);
        return &row;
    };
    // The prices run from 120 to 890, which makes eight rows. Three lie beyond the visible part,
    // so there is something for the arrow to point to, and all prices have three digits to test
    // the narrow label.
    for (int price = 120; price < 1000; price += 110) list.add(price);
    look("list");
}

// The last argument names the tests after the language, as in "AListHoldsItsRows/en". GoogleTest
// wants such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    InEachLanguage, Looks,
    ::testing::Values(
        Sample{"en",
               "Some of your loot still lies on the ground, and will be lost if you go now. Leave it behind?",
               "Ah, you are awake at last! The old engines have stopped, and things with too many teeth are "
               "crawling out of the foundry. Take this sword, and mind the mushrooms.",
               "Verdigris Sword"},
        Sample{"zh", "还有战利品没有拾取，现在离开就会失去它们。确定要离开吗？",
               "啊，你终于醒了！古老的机械已经停转，长着尖牙的怪物正从铸造厂里爬出来。拿上这把剑，当心那些蘑"
               "菇。",
               "铜绿长剑"}),
    [](const auto& sample) { return sample.param.language; });

}  // namespace
}  // namespace bw::test
