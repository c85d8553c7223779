/*
 * Synthesises effects from descriptions given in code and measures the samples: timing, pitch,
 * loudness, peaks and the seam of a loop. Times are in milliseconds, and `framesIn` turns seconds
 * into a number of frames.
 */
#include "bake/sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw::bake {
namespace {

TEST(Synth, PlaysANoteAtItsTimeAndPitch) {
    const Wave wave = synthesise({.layers = {{.notes = {{440}}, .at = 100, .length = 1000, .hold = 900}}});
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < framesIn(0.6); ++i) {
        // Counts the upward crossings of zero, one for each period. The note starts at 0.1 s and
        // is heard for 0.5 s of the window, and 440 * 0.5 is 220.
        if (wave.samples[i - 1] <= 0 && wave.samples[i] > 0) rises.push_back(i);
    }
    EXPECT_NEAR(rises.at(0), framesIn(0.1), 2);
    EXPECT_NEAR(rises.size(), 220, 1);
}

TEST(Synth, EveryVoiceIsAsLoudAsAskedAndStartsAndEndsInSilence) {
    // Relies on `throat` being the last voice of the enumeration; a voice added after it would not
    // be tested.
    for (int voice = 0; voice <= static_cast<int>(Voice::throat); ++voice) {
        SCOPED_TRACE(voice);
        const Wave wave = synthesise({.layers = {{.voice = static_cast<Voice>(voice), .notes = {{300, 900}}}},
                                      .level = -6,
                                      .room = 0.3,
                                      .echo = 80});
        EXPECT_NEAR(burstLoudness(wave), kEffectLoudness - 6, 0.01);
        EXPECT_LT(std::abs(wave.samples.front()), 1e-4);
        EXPECT_LT(std::abs(wave.samples.back()), 1e-4);
    }
}

TEST(Synth, ASharpSoundStaysSofterThanAskedRatherThanClip) {
    const Wave wave =
        synthesise({.layers = {{.voice = Voice::noise, .notes = {{900}}, .length = 5}}, .level = 6});
    // The burst lasts just 5 ms, so reaching the loudness asked for would take peaks beyond the
    // limit. The upper bound shows that it is held back, the lower that it is still clearly
    // audible.
    EXPECT_GT(peak(wave), 0.5);
    EXPECT_LT(peak(wave), 0.9);
}

TEST(Synth, ALoopHasItsExactLengthAndItsTailAtItsStart) {
    const Wave wave =
        synthesise({.layers = {{.notes = {{100}}, .at = 80, .length = 70, .hold = 60}}, .loop = 100});
    ASSERT_EQ(wave.frames(), framesIn(0.1));
    // The note lasts from 80 to 150 in a loop of 100, so its last 50 ms must sound at the start.
    // The check below compares the two ends, because a jump between them would click at each
    // round.
    EXPECT_GT(peak({1, {wave.samples.begin(), wave.samples.begin() + 441}}), peak(wave) / 2);
    EXPECT_NEAR(wave.samples.front(), wave.samples.back(), peak(wave) / 50);
}

}  // namespace
}  // namespace bw::bake
