#include "common/ui/ui_images.h"
#include "common/ui/ui_progressbar.h"
#include "platform/display/scroll_view.h"
#include "support/test_toolkit.h"

namespace bw::test {
namespace {

using namespace ::testing;
using Layouts = ToolkitTest;

TEST_F(Layouts, PlaceAChildByItsPositionMode) {
    const std::pair<const char*, Point> cases[] = {
        {"[10,20,0]", {10, -20}},  {"[10,20,1]", {10, -80}},  {"[10,20,2]", {190, -80}},
        {"[20,10,3]", {180, -10}}, {"[50,25,4]", {100, -25}}, {"[10,20,5]", {10, -80}},
        {"[10,20,9]", {10, -80}},  {"[5,5]", {5, -95}},
    };
    for (const auto& [pos, expected] : cases) {
        const TuiNode& child = load(fmt::format(R"({{"type":"group","pos":{}}})", pos)).node("unknow");
        EXPECT_EQ(child.position(), expected) << pos;
        EXPECT_EQ((Point{child.orgX, child.orgY}), expected) << pos;
    }
}

TEST_F(Layouts, SizeAChildByItsSizeMode) {
    const std::pair<const char*, Size> cases[] = {
        {R"("boxsize":[20,10,0])", {20, 10}},
        {R"("boxsize":[20,10,1])", {40, 10}},
        {R"("boxsize":[20,30,2])", {180, 70}},
        {R"("boxsize":[25,30,3])", {50, 30}},
        {R"("boxsize":[25,30,4])", {25, 30}},
        {R"("contentsize":[50,50,1])", {100, 50}},
        {R"("contentsize":[1,1,0],"boxsize":[7,8])", {7, 8}},
        {R"("alpha":1)", {0, 0}},
    };
    for (const auto& [box, expected] : cases)
        EXPECT_EQ(load(fmt::format(R"({{"type":"group",{}}})", box)).node("unknow").boxSize(), expected)
            << box;
    EXPECT_EQ((TuiSize{25, 30, SizeMode::percentHeight}.within({300, 200})), (Size{25, 60}));
}

TEST_F(Layouts, PutTheRightPointOfEachTypeOnItsPosition) {
    writeLayout("inner.tui", R"({"type":"rect","color":[0,0,0],"boxsize":[100,100,1]})", "[40,20,0]");
    const std::pair<const char*, Point> topLefts[] = {
        {R"("type":"sprite","image":"button.png")", {100, 30}},
        {R"("type":"sprite","image":["","button.png"],"anchor":[1,1])", {60, 50}},
        {R"("type":"sprite","image":"button.png","flip":[true,false])", {60, 30}},
        {R"("type":"sprite","image":"button.png","anchor":[1,1],"children":[])", {80, 40}},
        {R"("type":"button","imagedefault":["","button.png"],"imageover":["","gone.png"])", {80, 40}},
        {R"("type":"rect","color":[1,2,3],"boxsize":[40,20,0],"anchor":[1,1])", {100, 30}},
        {R"("type":"scale9sprite","image":["","button.png"],"boxsize":[40,20,0],"anchor":[0.5,1])", {80, 50}},
        {R"("type":"label","boxsize":[40,20,1],"wrap":true)", {80, 40}},
        {R"("type":"tui","tui":"inner.tui")", {100, 30}},
        {R"("type":"scrollview","tui":"inner.tui","boxsize":[40,20,0],"anchor":[0,1])", {100, 50}},
    };
    for (const auto& [fields, corner] : topLefts) {
        TuiNode& root = load(fmt::format(R"({{"id":"it","pos":[100,50,1],{}}})", fields));
        EXPECT_EQ(root.node("it").contentBounds(), (Rect{corner.x, corner.y, 40, 20})) << fields;
    }
}

// The nested root is then measured once more, within the box that it gave: per cent of per cent.
TEST_F(Layouts, GiveANestedLayoutTheBoxThatItsRootStates) {
    const std::tuple<const char*, Size, Size> cases[] = {
        {R"("contentsize":[40,20,0])", {40, 20}, {40, 20}},
        {R"("boxsize":[40,20,0])", {40, 20}, {40, 20}},
        {R"("boxsize":[50,50,1])", {100, 50}, {50, 25}},
        {R"("boxsize":[40,20,0],"contentsize":[1,1,0])", {40, 20}, {40, 20}},
    };
    for (int file = 0; const auto& [box, outer, inner] : cases) {
        const std::string nested = fmt::format("nested{}.tui", ++file);
        dir.write("res/" + nested, fmt::format(R"({{"type":"group","id":"root",{}}})", box));
        TuiNode& root = load(fmt::format(R"({{"type":"tui","id":"it","tui":"{}"}})", nested));
        EXPECT_EQ(root.node("it").boxSize(), outer) << box;
        EXPECT_EQ(root.node("it/root").boxSize(), inner) << box;
    }
}

TEST_F(Layouts, MeasureAButtonsChildrenFromItsBoxAndARootFromTheScreen) {
    dir.write("res/a.tui", R"({"type":"group","pos":[4,6,3],"boxsize":[50,100,3],"children":[
        {"type":"button","id":"btn","imagedefault":["","button.png"],"children":[
            {"type":"inputtext","id":"inner","pos":[10,5,0]}]}]})");
    const auto root = kit.mgr_tui.loadtui("a.tui");
    EXPECT_EQ(root->boxSize(), (Size{120, 100}));
    EXPECT_EQ(root->position(), (Point{4, 106}));
    EXPECT_EQ(root->node("inner").position(), (Point{-10, 5}));
    EXPECT_EQ(root->filename, "a");
}

TEST_F(Layouts, LayChildrenOutAgainInANewBox) {
    TuiNode& root = load(R"({"type":"rect","id":"r","color":[0,0,0],"pos":[10,0,3],"boxsize":[50,50,1]})");
    root.setSize(80, 40);
    root.tui_updateChildrenLayout();
    EXPECT_EQ(root.node("r").contentBounds(), (Rect{70, 80, 40, 20}));
}

TEST_F(Layouts, FindNodesByIdAndPathAndLeaveOutWhatCannotBeBuilt) {
    TuiNode& root = load(fmt::format(R"({{"type":"group","id":"layer1","children":[{0}]}},
        {{"type":"group","id":"layer2","children":[{{"type":"group","children":[{0}]}}]}},
        {{"type":"hologram","id":"odd","children":[{{"type":"group","id":"lost"}}]}},
        {{"type":"label","id":"lbl","children":[{{"type":"group","id":"lost"}}]}})",
                                     buttonAt("btn", 0, 0)));
    EXPECT_TRUE(root.button("btn").isWithin(root.node("layer", 1)));
    EXPECT_TRUE(root.button("layer2/btn").isWithin(root.node("layer2")));
    EXPECT_EQ(root.tui_all("odd"), nullptr);
    EXPECT_EQ(root.tui_all("lost"), nullptr);
    EXPECT_EQ(errorOf([&] { root.button("layer3/btn"); }), R"(test1.tui: node "layer3/btn": is missing)");
    EXPECT_EQ(errorOf([&] { root.button("lbl"); }), R"(test1.tui: node "lbl": is no button)");

    root.node("layer1").add<Group>().insert(load(buttonAt("added", 0, 0)));
    std::vector<std::string> buttons;
    root.tui_all_type(TuiType::button, [&](TuiNode& found) { buttons.push_back(found.id); });
    EXPECT_THAT(buttons, ElementsAre("btn", "added", "btn"));
}

TEST_F(Layouts, NameFileAndNodeOfWhatIsMissingOrBroken) {
    writeLayout("ring.tui", R"({"type":"tui","id":"it","tui":"test1.tui"})");
    const std::pair<const char*, const char*> cases[] = {
        {R"("type":"tui","tui":"ring.tui")", R"(ring.tui: node "it": "test1.tui" nests itself)"},
        {R"("type":"sprite","image":"gone.png")", R"(test2.tui: node "it": .*gone.png.*)"},
        {R"("type":"sprite","image":["sheet.jsn","gone"])", R"(test3.tui: node "it": no frame "gone".*)"},
        {R"("type":"button","imagedefault":["","gone.png"])", R"(test4.tui: node "it": .*gone.png.*)"},
        {R"("type":"labelbmf","font":"gone.fnt")", R"(test5.tui: node "it": .*gone.fnt.*)"},
        {R"("type":"scrollview","tui":"gone.tui")", R"(test6.tui: node "it": gone.tui.*)"},
        {R"("type":"group","pos":[1])", R"(test7.tui: node "it": "pos" needs 2 numbers)"},
        {R"("type":"group","alpha":"half")", R"(test8.tui: node "it": "alpha" has the wrong form)"},
        {R"("type":"rect")", R"(test9.tui: node "it": "color" is missing)"},
    };
    for (const auto& [fields, error] : cases) {
        const std::string record = fmt::format(R"({{"id":"it",{}}})", fields);
        EXPECT_THAT(errorOf([&] { load(record); }), MatchesRegex(error));
    }
    EXPECT_THAT(errorOf([&] { kit.mgr_tui.loadtui("gone.tui"); }), StartsWith("gone.tui"));
}

TEST_F(Layouts, TakeTextsByKeysThatStartAgainInANestedFile) {
    setTexts(R"({"test1.root.layer.lbl":"outer", "inner.root.lbl":"inner<br>{1}"})");
    writeLayout("inner.tui", R"({"type":"label","id":"lbl"})");
    TuiNode& root = load(R"({"type":"group","id":"layer","children":[{"type":"label","id":"lbl"}]},
        {"type":"tui","id":"a","tui":"inner.tui"}, {"type":"tui","id":"b","tui":"inner.tui"},
        {"type":"label","id":"plain","text":"as written"})");
    EXPECT_EQ(root.label("lbl").getText(), "outer");
    EXPECT_EQ(root.label("a/lbl").setTextParams(1), "inner\n1");
    EXPECT_EQ(root.label("b/lbl").getText(), "inner\n{1}");
    EXPECT_EQ(root.label("plain").getText(), "as written");
}

TEST_F(Layouts, FollowAChangeOfLanguageToTheirVariant) {
    writeLayout("a.tui", "", "[1,1,0]");
    writeLayout("a_zh.tui", "", "[2,2,0]");
    EXPECT_EQ(kit.mgr_tui.loadtui("a.tui")->tui_content_width, 1);
    kit.mgr_res.language = "zh";
    const auto variant = kit.mgr_tui.loadtui("a.tui");
    EXPECT_EQ(variant->tui_content_width, 2);
    EXPECT_EQ(variant->filename, "a");
}

TEST_F(Layouts, ReportATouchableNodesReleaseOnceAndEndTheTouchThere) {
    TuiNode& root =
        load(buttonAt("below", 50, 50) +
             R"(,{"type":"rect","id":"cover","color":[0,0,0],"boxsize":[100,100,1],"touchable":true})");
    press(root.node("below"));
    EXPECT_THAT(released, ElementsAre("cover"));
    EXPECT_EQ(phases.size(), 3u) << "began, ended and the tap";
}

TEST_F(Layouts, ScrollANestedLayoutAlongOneAxisFromItsTop) {
    writeLayout("tall.tui", R"({"type":"rect","id":"page","color":[0,0,0],"boxsize":[100,100,1]})",
                "[300,300,0]");
    dir.write("res/frame.tui", R"({"type":"group","children":[{"type":"tui","tui":"tall.tui"}]})");
    TuiNode& root =
        load(R"({"type":"scrollview","id":"view","tui":"frame.tui","boxsize":[100,100,1],"direction":1})");
    EXPECT_EQ(root.node("page").contentBounds(), (Rect{0, 0, 300, 300}));
    platform.drag({90, 90}, {40, 40});
    EXPECT_EQ(root.node("page").contentBounds(), (Rect{0, -50, 300, 300}));
    EXPECT_THAT(released, ElementsAre("view"));
}

TEST(NineSlice, KeepsItsCornersUntilTheyNoLongerFit) {
    NineSlice panel(nullptr, {30, 31}, {.right = 4});
    panel.setAnchor(0, 0);
    panel.width = 100;
    panel.height = 10;
    const auto slices = panel.slices();
    EXPECT_EQ(slices[0].source, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(slices[4].source, (Rect{10, 10, 16, 11}));
    EXPECT_EQ(slices[4].area, (Rect{10, 5, 86, 0}));
    EXPECT_EQ(slices[8].area, (Rect{96, 5, 4, 5}));
}

TEST_F(Layouts, MakeAProgressBarThatKeepsItsLeftEdge) {
    ProgressBar bar(load(R"({"type":"sprite","id":"sprBar","image":"button.png","anchor":[0.5,0.5]},
        {"type":"label","id":"lblCaption","text":"{1}/{2}"})"));
    const std::tuple<double, double, double, const char*> cases[] = {
        {25, 100, 10, "25/100"}, {-5, 100, 0, "0/100"}, {150, 100, 40, "100/100"}, {10, 0, 0, "0/0"}};
    for (const auto& [value, max, width, caption] : cases) {
        bar.setProgress(value, max);
        const TuiNode& image = bar.node().node("sprBar");
        EXPECT_EQ(image.isVisible ? image.contentBounds().width : 0, width) << caption;
        EXPECT_EQ(image.contentBounds().left, -20);
        EXPECT_EQ(bar.node().label("lblCaption").getText(), caption);
    }
}

}  // namespace
}  // namespace bw::test
