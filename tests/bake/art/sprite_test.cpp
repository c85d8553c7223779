/*
 * Builds sprites from a rig with a body and a hat, and checks where their parts land, in the built
 * sprite as well as in the baked files. The constructor writes the grids, `built` adds a sprite
 * and parses it, and `firstStep` turns the first step of its animation into a position and typed
 * pixels. The baked files are judged by a small imitation of the game's drawing, which is compared
 * with the painter's own result.
 */
#include "bake/art/sprite.h"

#include "bake/art/art_fixture.h"
#include "bake/art/painter.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

class Sprites : public ArtFixture {
protected:
    Sprites() {
        dir.write("art/grids.txt", "@torso red at=0,0 bare\n12\n\n"
                                   "@hat_cap green at=0,-1 bare\n1\n\n"
                                   "@hat_tall blue at=-1,-2 bare\n12\n.3\n\n"
                                   "@odd red at=-1,2 bare\n123\n45\n");
    }

    // Overwrites the sprite file before asking for the library, so each call builds from its own
    // text. The given lines follow the four of the doll; `name` picks another sprite that those
    // lines define.
    Sprite built(const std::string& lines, const std::string& name = "doll") {
        dir.write("art/sprite.txt",
                  "sprite doll\nrig doll\npart body torso 5,0\npart hat hat_cap 5,0 on=body\n" + lines);
        return buildSprite(*library(), name);
    }

    /// `x,y pixels` of the first step of the animation "a".
    static std::string firstStep(const Sprite& sprite, const Sprite::Replacements& replacements = {}) {
        // The frame is cut to its covered pixels, so the coordinates in front are what reveals a
        // part that has moved.
        const Canvas frame = sprite.draw(sprite.animations.at("a")[0], replacements);
        const Box box = frame.coveredBox();
        return fmt::format("{},{} {}", box.left, box.top, typed(frame.reframed(box)));
    }
};

TEST_F(Sprites, APoseStatesOnlyWhatDiffersFromRest) {
    // The hat hangs on the body: `body 1,2` carries it along, and turning the body swings the hat
    // from above to the right. Poses add up, so `nod nod hat 0,-1` lowers the hat by 1 + 1 - 1 and
    // it covers the body's first pixel, giving `a2`. With `all flip` x becomes -x, which takes the
    // body's pixels from 5 and 6 to -5 and -6.
    const std::pair<const char*, const char*> cases[] = {
        {"", "5,-1 a./12"},
        {"hat 1,0", "5,-1 .a/12"},
        {"body 1,2", "6,1 a./12"},
        {"nod nod hat 0,-1", "5,0 a2"},
        {"nod hat under=body", "5,0 12"},
        {"body turn=1", "5,0 1a/2."},
        {"all flip", "-6,-1 .a/21"},
        {"all hide hat show", "5,-1 a"},
        {"hat use=hat_tall", "4,-2 AB./.C./.12"},
        {"body swap=green:blue", "5,-1 A./12"},
        {"hat hide rect(1,1,blue5) 7,0", "5,0 12E"},
    };
    for (const auto& [pose, expected] : cases)
        EXPECT_EQ(firstStep(built(fmt::format("pose nod hat 0,1\nanim a\n3 {}", pose))), expected) << pose;
}

TEST_F(Sprites, ModulesOfASlotLineUpWhenOneReplacesAnotherWhicheverWayTheyLie) {
    for (const char* lie : {"", "flip", "turn=1", "flip turn=3"}) {
        // The two hats differ in size and anchor. Swapping one for the other while drawing must
        // therefore give the same pixels as naming the tall hat in the step, also when the part is
        // flipped or turned.
        const std::string replaced =
            firstStep(built(fmt::format("modules hat_*\nslot hat_*\nanim a\n1 hat {}", lie)),
                      {{"hat_cap", "hat_tall"}});
        EXPECT_EQ(replaced, firstStep(built(fmt::format("anim a\n1 hat use=hat_tall {}", lie)))) << lie;
    }
}

TEST_F(Sprites, VariantsAndBorrowedAnimationsBuildOnTheOriginal) {
    // Changes stack up: `a` takes the step of `b` with the body at 6 and moves the hat one
    // further, to 7. In `other` the hat is first recoloured from green to red, and the sprite's
    // own swap then makes it blue along with the body.
    const Sprite variant = built("anim b\n4 body 1,0\nanim a = b hat 1,0\n"
                                 "sprite other = doll swap=red:blue\nmodule hat_cap = hat_cap swap=red",
                                 "other");
    EXPECT_EQ(firstStep(variant), "6,-1 .A/AB");
    EXPECT_EQ(variant.animations.at("a")[0].ticks, 4);
}

/// Draws a part of the baked file the way the game does: flips within the module's box, then a quarter turn
/// that keeps the top left corner.
Canvas drawnByTheGame(const Canvas& module, const nlohmann::json& part) {
    // The flag is searched for in the text of the whole part, so this does not depend on which
    // field holds it.
    const auto flagged = [&](const char* flag) { return part.dump().find(flag) != std::string::npos; };
    const Box box = module.box();
    Canvas result;
    box.each([&](int x, int y) {
        Point at{flagged("+FLIP_X") ? box.right() - 1 - x : x - box.left,
                 flagged("+FLIP_Y") ? box.bottom() - 1 - y : y - box.top};
        // The turn comes after the flips and measures from the module's own corner. In a module 3
        // wide and 2 high, 0,0 goes to 1,0 and 2,1 goes to 0,2, so no coordinate becomes negative
        // and the top left corner stays in place.
        if (flagged("+ROT_90")) at = {box.height - 1 - at.y, at.x};
        Canvas pixel({0, 0, 1, 1});
        pixel.set(0, 0, module.at(x, y));
        result.add(pixel, at + Point{part["x"], part["y"]});
    });
    return result;
}

TEST_F(Sprites, TheBakedFlagsShowAllEightOrientationsAboutTheAnchor) {
    // The grid `odd` has no symmetry and an anchor away from its corner, so a wrong flag or offset
    // shows up in the comparison. Both ends of `0..3` count, which makes four steps in each loop.
    dir.write("art/sprite.txt",
              "sprite s\nanim a\nfor n in 0..3 : 2 odd turn={n}\nfor n in 0..3 : 2 odd flip turn={n}");
    bakeAll();
    const nlohmann::json data = bakedJson("dat/sprite_s.jsn");
    const Canvas image = readPng(dir / data["images"][0]["filename"].get<std::string>());

    ASSERT_EQ(data["anim"]["a"].size(), 8U);
    for (int i = 0; i < 8; ++i) {
        // A step leads to its frame, the frame to its first part, and the part to a module whose
        // box is then cut from the image.
        const nlohmann::json& part = data["frames"][data["anim"]["a"][i]["frameId"].get<std::string>()][0];
        const Canvas module = image.reframed(boxOf(data["modules"][part["moduleId"].get<std::string>()]));
        // The steps follow the order of the loops: the first four are unflipped, and i = 5 is `odd
        // flip turn=1`.
        const std::string recipe = fmt::format("odd {} turn={}", i < 4 ? "" : "flip", i % 4);
        EXPECT_TRUE(drawnByTheGame(module, part) == paint(*library(), recipe)) << recipe;
    }
}

TEST_F(Sprites, MistakesNameTheirLine) {
    const std::string head = "sprite s\nrig r\npart body torso 0,0\nanim a\n";
    expectComplaints({
        {head + "1 bdoy 1,0", "5: no grid or picture \"bdoy\""},
        {head + "1 2,0", "5: \"2,0\" applies to no part"},
        {head + "1 body over=arm", "5: the rig has no part \"arm\""},
        {head + "1 body on=body", "5: a part cannot hang on itself"},
        {head + "1 p\npose p p", "6: the pose is made of itself"},
        {head + "1 body dim=25\nslot torso", "5: a changed copy of \"torso\" would escape replacement"},
        {head + "1\nslot hta_*", "6: the slot has no modules"},
        {head + "1\nanim a", "6: anim a is defined at"},
        {head + "1\nanim b = b", "6: the animation is made of itself"},
        {head, "4: the animation has no steps"},
        {"sprite s = s", "1: the sprite is made of itself"},
        {"sprite s\nmodule costarring = torso\nmodule liquid = torso",
         "3: \"liquid\" has the id of \"costarring\""},
    });
}

}  // namespace
}  // namespace bw::bake
