/*
 * Reads sound effects from text and checks the numbers that come out, then the complaints. A
 * sound's line opens an effect, and the lines below add its layers, so a layer before the first
 * sound is a mistake.
 */
#include "bake/sound/effect.h"
#include "support/bake_checks.h"

namespace bw::bake {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

TEST(Effect, ReadsNotesGlidesAndSettings) {
    const test::TempDir dir;
    // Commas separate notes and `>` joins the pitches of a glide. Here the first note stays at A4
    // and the second slides from C#5, four semitones higher at 440 * 2^(4/12) = 554.37, down to
    // 100. Settings such as `lowpass` can glide in the same way.
    const auto effects = readEffects(dir.write("a.txt", "sound chime level=-3  # soft\n"
                                                        "  bell A4,C#5>100 step=40 lowpass=900>300\n"));
    ASSERT_EQ(effects.size(), 1U);
    EXPECT_EQ(effects[0].level, -3);
    const Layer& layer = effects[0].layers.at(0);
    EXPECT_EQ(layer.voice, Voice::bell);
    EXPECT_THAT(layer.notes, ElementsAre(ElementsAre(440), ElementsAre(DoubleNear(554.37, 0.01), 100)));
    EXPECT_EQ(layer.step, 40);
    EXPECT_THAT(layer.lowpass, ElementsAre(900, 300));
}

TEST(Effect, AMistakeNamesItsLine) {
    const test::TempDir dir;
    // A sound without layers is reported at its own line, even though this shows only when the
    // next one begins.
    test::expectComplaints(dir, "a.txt", [&] { readEffects(dir / "a.txt"); },
                           {{"sine 440", "1: a layer before"},
                            {"sound a\n kazoo 440", "2: no voice \"kazoo\""},
                            {"sound a\n sine", "2: expected"},
                            {"sound a\n sine H4", "2: \"H4\" is no pitch"},
                            {"sound a\n sine 440>", "2: \"\" is no pitch"},
                            {"sound a\n sine 440 lenght=9", "2: no setting \"lenght\""},
                            {"sound a\n sine 440 gain=0", "2: gain must be from"},
                            {"sound a\n sine 440 length=50 hold=50", "2: attack and hold"},
                            {"sound a\nsound b\n sine 440", "1: the sound has no layers"},
                            {"sound a\n sine 440\nsound a", "3: there is already"},
                            {"sound ../a", "1: a sound's name"}});
}

}  // namespace
}  // namespace bw::bake
