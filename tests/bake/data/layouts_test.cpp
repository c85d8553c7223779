/*
 * Bakes layout files and checks both the compact JSON that comes out and the complaints about
 * faulty nodes. A layout may refer to another by its file name, so that other file must exist for
 * the bake to succeed.
 */
#include "bake/data/layouts.h"

#include "support/bake_checks.h"

namespace bw::bake {
namespace {

TEST(Layouts, LoseTheirCommentsAndBlanks) {
    const test::TempDir dir;
    dir.write("layouts/frame.tui", R"({"type": "group"})");
    dir.write("layouts/pop.tui", "// A dialog\n{ \"type\": \"tui\", /* nested */ \"tui\": \"frame.tui\" }\n");
    test::bakeInto(dir, layoutJobs(dir.path()));
    // The fields come out in alphabetical order, with `tui` before `type`, whatever their order in
    // the source.
    EXPECT_EQ(dir.read("res/pop.tui"), R"({"tui":"frame.tui","type":"tui"})");
}

TEST(Layouts, MistakesNameTheLineOfTheirNode) {
    const test::TempDir dir;
    // Puts the node on a line of its own, so a complaint that pointed at the enclosing group would
    // say 1 instead of 2.
    const auto inGroup = [](const std::string& node) {
        return "{\"type\": \"group\", \"children\": [\n" + node + "\n]}";
    };
    test::expectComplaints(
        dir, "layouts/pop.tui", [&] { test::bakeInto(dir, layoutJobs(dir.path())); },
        {
            {inGroup(R"({"type": "lable"})"), "2: no node type \"lable\""},
            {inGroup(R"({"type": "label", "children": []})"), "2: a label has no field"},
            {inGroup(R"({"type": "rect", "id": "a", "id": "b"})"), "2: \"id\" is given twice"},
            {inGroup(R"({"type": "tui", "tui": "gone.tui"})"), "2: no layout \"gone.tui\""},
            {inGroup(R"({"type": "rect",})"), "2: syntax error"},
        });
}

}  // namespace
}  // namespace bw::bake
