/*
 * Bakes tunes and effects to MP3 and judges them by decoding them again with ffmpeg. A test writes
 * its sources under assets and calls `bake`; `decode` then turns a result into samples to be
 * counted or measured. Length, loudness and repeatability are checked on the finished files, so
 * encoding is covered as well as synthesis.
 */
#include "bake/files.h"
#include "bake/process.h"
#include "bake/sound/sound_jobs.h"
#include "bake/sound/tune.h"
#include "support/bake_checks.h"

namespace bw::bake {
namespace {

constexpr const char* kTuneHeader = "X:1\nT:Scale\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n";

class SoundJobs : public testing::Test {
protected:
    void bake() const {
        fs::create_directories(dir / "scratch");
        test::bakeInto(dir, soundJobs(dir / "assets"));
    }

    // The raw samples carry no header, so the caller has to state the channels: two for the tunes
    // here and one for the effect.
    Wave decode(const std::string& name, std::size_t channels) const {
        runProgram({"ffmpeg", "-y", "-i", dir / "res/audio" / name, "-f", "f32le", dir / "heard"});
        return readRawWave(dir / "heard", channels);
    }

    test::TempDir dir;
};

TEST_F(SoundJobs, ATuneDecodesToExactlyItsBarsAtTheCommonLoudness) {
    // Two bars of 2 s and one of 4 s. The last beat of the first voice is a rest.
    dir.write("assets/sound/music/scale.abc",
              std::string(kTuneHeader) + "V:1\n|:CDEF:|[Q:1/4=60]GAB z|\nV:2\n|:C,4:|G,4|\n");
    bake();
    const Wave wave = decode("m_scale.mp3", 2);
    // Four beats at 120 last 2 s and are repeated, and four beats at 60 last 4 s. The closing rest
    // must be kept and the encoder's padding must not be heard, or the length would differ from 8
    // s.
    EXPECT_EQ(wave.frames(), framesIn(8));
    EXPECT_LT(peak(wave), 1);

    // ffmpeg's meter is the judge of ours.
    const std::string report =
        tryProgram({"ffmpeg", "-i", dir / "res/audio/m_scale.mp3", "-af", "ebur128", "-f", "null", "-"})
            .errors;
    // The meter may print the value many times as it goes, so the last one is taken. `stod` skips
    // the blanks before the number and stops at the unit after it.
    EXPECT_NEAR(std::stod(report.substr(report.rfind(" I:") + 3)), kTuneLoudness, 1);
}

TEST_F(SoundJobs, TheSameSourcesGiveTheSameBytes) {
    dir.write("assets/sound/music/scale.abc", std::string(kTuneHeader) + "CDEF|\n");
    dir.write("assets/sound/effects/a.txt", "sound ping\n bell A5\nsound step loop=300\n noise 500\n");
    const auto baked = [&] {
        // Clearing the results first makes sure that the second reading is of newly written files.
        fs::remove_all(dir / "res");
        bake();
        return readFile(dir / "res/audio/m_scale.mp3") + readFile(dir / "res/audio/s_step.mp3");
    };
    EXPECT_TRUE(baked() == baked());
    EXPECT_EQ(decode("s_step.mp3", 1).frames(), framesIn(0.3));
}

TEST_F(SoundJobs, AMistakeInATuneNamesItsLine) {
    const std::string header = kTuneHeader;
    // A tune that is silent has no single faulty line and is reported at 1, as is an empty file.
    test::expectComplaints(dir, "assets/sound/music/a.abc", [&] { bake(); },
                           {{header + "CDEF|\nCDE|\nCDEF|\n", "8: Track 0 Bar 1 has 3"},
                            {header + "CDEF|\n\"Cxyz\"CDEF|\n", "8: Unrecognized chord"},
                            {header + "z4|\n", "1: the tune is silent"},
                            {"", "1: "}});
}

}  // namespace
}  // namespace bw::bake
