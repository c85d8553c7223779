#include "bake/sound/balance.h"

#include "support/bake_checks.h"

namespace bw::bake {
namespace {

using testing::AllOf;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Field;
using testing::Lt;

TEST(Balance, EachPartIsHeardAloneAgainstTheMelody) {
    const test::TempDir dir;
    fs::create_directories(dir / "scratch");
    // The second voice plays the melody's notes on the same instrument at its volume, without its chords; the
    // third plays them much more softly.
    const std::string notes = "|:CDEF|GABc:|\n";
    const fs::path tune =
        dir.write("tune.abc",
                  "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                  "V:1\n%%MIDI program 0\n%%MIDI control 7 100\n%%MIDI chordvol 40\n|:\"C\"CDEF|\"G\"GABc:|\n"
                  "V:2\n%%MIDI program 0\n%%MIDI control 7 100\n" +
                      notes + "V:3\n%%MIDI program 0\n%%MIDI control 7 40\n" + notes);
    const auto part = [](const char* name, auto decibels) {
        return AllOf(Field(&PartLevel::part, name), Field(&PartLevel::decibels, decibels));
    };
    // There are no drums, so they are left out.
    EXPECT_THAT(measureBalance(tune, dir / "scratch"),
                ElementsAre(part("melody", 0.0), part("chords", Lt(-1)), part("voice 2", DoubleNear(0, 1)),
                            part("voice 3", Lt(-8))));
}

}  // namespace
}  // namespace bw::bake
