/*
 * Drives a Mixer frame by frame through an EventLoop and checks its channels, its end events and
 * what it reports for files it cannot play. The first fixture plays silent sounds without a
 * device, so a play's length is counted in steps of the loop. The second records the output of an
 * audible mixer and compares peaks with the known level of a generated tone.
 */
#include "platform/device/mixer.h"

#include "platform/device/mp3.h"
#include "support/media.h"
#include "support/silent_mp3.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Its peaks are at half of full scale.
const std::string kTone = "-f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t):d=1' ";

struct MixerTest : testing::Test {
    void frames(int count) {
        while (count-- > 0) loop.step();
    }

    TempDir dir;
    EventLoop loop;
    Mixer mixer{loop, false};
    std::filesystem::path file = dir.write("beep.mp3", silentMp3(600ms));  // 36 frames
    SoundPtr beep = mixer.loadSound(file);
    std::vector<int> ended;
    // Notes each ended channel in order, so a test sees both which plays ended and how often.
    Handle listening = mixer.ended.listen([this](int channel) { ended.push_back(channel); });
};

// Two passes of 36 frames make 72. The play gets 10 frames, then 61, and still plays at 71; the
// next frame frees its channel. The 100 paused frames do not count.
TEST_F(MixerTest, APlayLastsItsRepetitionsAndNotItsPauses) {
    const int twice = mixer.play(beep, {.loops = 1});
    const int endless = mixer.play(beep, {.loops = -1});
    frames(10);
    mixer.pause(twice);
    frames(100);
    mixer.pause(twice);
    EXPECT_EQ(mixer.state(twice), ChannelState::paused);
    mixer.resume(twice);
    frames(61);
    EXPECT_EQ(mixer.state(twice), ChannelState::playing);
    frames(1);
    EXPECT_EQ(mixer.state(twice), ChannelState::free);

    mixer.stop(endless);
    // Stopping a channel that is already free tells of no second end.
    mixer.stop(endless);
    EXPECT_THAT(ended, ElementsAre(twice, endless));
}

TEST_F(MixerTest, HandsOutFreeChannelsAndKeepsTheReservedOnes) {
    mixer.reserveChannels(1);
    for (int channel = 2; channel <= Mixer::kChannels; ++channel) EXPECT_EQ(mixer.play(beep), channel);
    // A play that gets no channel returns 0, as here where 2 is already in use.
    for (const int channel : {0, 2, -1, 33}) EXPECT_EQ(mixer.play(beep, {.channel = channel}), 0);

    const SoundPtr music = mixer.loadStream(file);
    // A reserved channel is skipped when the mixer chooses, but can still be asked for by number.
    EXPECT_EQ(mixer.play(music, {.channel = 1}), 1);
    mixer.stop(2);
    // Channel 2 is free, as the next play shows, yet the stream is refused because it is still
    // playing on channel 1.
    EXPECT_EQ(mixer.play(music), 0);
    EXPECT_EQ(mixer.play(beep), 2);
}

TEST_F(MixerTest, TheEndOfAPlayMayStartTheNext) {
    const Handle again = mixer.ended.listen([this](int channel) { mixer.play(beep, {.channel = channel}); });
    mixer.play(beep);
    // Two plays of 36 frames fit exactly, so the play started from within the end event must get
    // the channel at once and lose no frame.
    frames(72);
    EXPECT_THAT(ended, ElementsAre(1, 1));
}

TEST_F(MixerTest, NamesAFileThatIsMissingOrBroken) {
    dir.write("empty.mp3", "");
    // The text starts with the letters of an ID3 tag, so a look at the first bytes is not enough
    // to accept it.
    dir.write("text.mp3", "ID3 is how this text begins");
    dir.write("cut.mp3", silentMp3(1s).substr(0, 50));
    for (const char* name : {"missing.mp3", "empty.mp3", "text.mp3", "cut.mp3"}) {
        EXPECT_THAT([&] { mixer.loadSound(dir / name); }, ThrowsMessage<std::runtime_error>(HasSubstr(name)));
        EXPECT_THAT([&] { mixer.loadStream(dir / name); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(name)));
    }
}

TEST_F(MixerTest, KnowsTheLengthOfWhatAnEncoderWrites) {
    // One variable and one constant bit rate, at sample rates whose MP3 frames hold 1152 and 576
    // samples, so the length cannot come from one fixed frame size.
    for (const char* format : {"-ar 44100 -ac 2 -q:a 5", "-ar 22050 -b:a 48k"}) {
        const Millis length = mp3Length(dir.read(makeMedia(dir / "tone.mp3", kTone + format))).value();
        EXPECT_GE(length, 1000ms) << format;
        EXPECT_LE(length, 1080ms) << format;  // with the encoder's padding
    }
}

TEST_F(MixerTest, RunsSilentlyWithoutASoundDevice) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "none of them");
    Mixer deaf(loop, true);
    // Capturing starts after the mixer is built, so the message has to come from the first
    // isAudible. The pattern must match the whole output, which also rules out a second message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(deaf.isAudible());
    EXPECT_FALSE(deaf.isAudible());
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::MatchesRegex("There is no sound device to play on \\(.+\\): the game goes on silent.\n"));
    EXPECT_EQ(deaf.play(deaf.loadSound(file)), 1);
}

struct AudibleMixerTest : testing::Test {
    TempDir dir;
    // Declared before the mixer, so it is there when the mixer is built and outlives it.
    SoundRecorder recorder;
    EventLoop loop;
    Mixer mixer{loop, true};
    std::filesystem::path tone = makeMedia(dir / "tone.mp3", kTone + "-ar 22050 -b:a 64k");
};

TEST_F(AudibleMixerTest, EffectsAndStreamsAreHeardUntilPausedOrStopped) {
    for (const SoundPtr& sound : {mixer.loadSound(tone), mixer.loadStream(tone)}) {
        mixer.pause(mixer.play(sound));
        // The paused sound still holds channel 1, the first one handed out, until it is stopped.
        mixer.stop(1);
        const int channel = mixer.play(sound, {.loops = -1});
        EXPECT_NEAR(recorder.peak(), 0.5, 0.1);
        mixer.pause(channel);
        EXPECT_EQ(recorder.peak(), 0);
        mixer.resume(channel);
        EXPECT_NEAR(recorder.peak(), 0.5, 0.1);
        mixer.stop(channel);
        EXPECT_EQ(recorder.peak(), 0);
    }
    // The fixture's mixer is still alive here, and a second one beside it gets no sound.
    EXPECT_FALSE(Mixer(loop, true).isAudible());
}

// Twelve tones of 0.5 add up to six times full scale. Cut off there, a sine would exceed 31000 of
// 32767 for about 90 percent of the time, so a share below a quarter shows that the sum is reduced
// smoothly.
TEST_F(AudibleMixerTest, ManyEffectsAtOnceAreLoudButDoNotClip) {
    for (int i = 0; i < 12; ++i) mixer.play(mixer.loadSound(tone), {.loops = -1});
    const auto heard = recorder.listen(0.2);
    const auto loud = std::ranges::count_if(heard, [](int sample) { return std::abs(sample) > 31000; });
    EXPECT_GT(loud, 0);
    EXPECT_LT(loud, std::ssize(heard) / 4);  // Clipped, nine samples in ten would be.
}

}  // namespace
}  // namespace bw::test
