/*
 * Plays music and sounds through the audio manager on a mixer whose channels a test can inspect.
 * The files are silent clips of 480 ms, so the waits between checks are worked out from that
 * length. Names are passed without folder, prefix or ending: "hall" plays m_hall.mp3 and "click"
 * plays s_click.mp3. What was started is read from the core's list of sounds, and what is still
 * going from the channel states.
 */
#include "support/silent_mp3.h"
#include "support/test_core.h"

#include <gmock/gmock.h>

namespace bw {
namespace {

using testing::ElementsAre;

// The members are built in their order of declaration, so the folder exists before the core and
// the core before the reference into it. The clips are written after that, in the constructor
// body, so they must be found when played and not at the start.
struct Audio : testing::Test {
    Audio() {
        for (const char* name : {"m_hall", "m_boss", "s_click"}) {
            dir.write(fmt::format("res/audio/{}.mp3", name), test::silentMp3(480ms));
        }
    }

    ChannelState state(int channel) const { return core.platform.mixer.state(channel); }

    test::TempDir dir;
    test::Started<> core{dir};
    MgrAudio& audio = core.mgr_audio;
};

TEST_F(Audio, MusicLoopsAndIsNotRestartedWhileItIsCurrent) {
    EXPECT_FALSE(audio.resumeMusic());
    audio.playMusic("hall");
    core.platform.run(2s);
    audio.pauseMusic();
    // Asking for the current track again neither restarts nor resumes it: the channel stays
    // paused, and "hall" is listed once below.
    audio.playMusic("hall");
    EXPECT_EQ(state(1), ChannelState::paused);
    EXPECT_TRUE(audio.resumeMusic());
    audio.playMusic("boss");
    EXPECT_EQ(state(1), ChannelState::playing);
    // A track without a file still ends the one before it, leaving channel 1 free and no current
    // name.
    audio.playMusic("missing");
    EXPECT_EQ(state(1), ChannelState::free);
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_THAT(core.sounds, ElementsAre("hall", "boss"));
}

TEST_F(Audio, ASoundPlaysAsOftenAsAskedAndWaitsOutASuspend) {
    const int thrice = *audio.playSound("click", 3, true);
    const int endless = *audio.playSound("click", 0);
    // The flag refuses a click while another flagged one plays. The unflagged endless click does
    // not count, so the last call of this test succeeds beside it.
    EXPECT_EQ(audio.playSound("click", 1, true), std::nullopt);
    core.platform.system.send(SystemEvent::applicationSuspend);
    core.platform.run(5s);
    core.platform.system.send(SystemEvent::applicationResume);
    // Three plays last 1440 ms and the 5 seconds of suspension do not count, so the sound still
    // runs at 1200 ms and is over at 1600.
    core.platform.run(1200ms);
    EXPECT_EQ(state(thrice), ChannelState::playing);
    core.platform.run(400ms);
    EXPECT_EQ(state(thrice), ChannelState::free);
    EXPECT_EQ(state(endless), ChannelState::playing);
    EXPECT_EQ(audio.playSound("click", 1, true), thrice);
}

TEST_F(Audio, SoundsNeverTakeTheMusicsChannel) {
    for (int sound = 1; sound <= 32; ++sound)
        dir.write(fmt::format("res/audio/s_cry{}.mp3", sound), test::silentMp3(480ms));
    // These 31 sounds fill channels 2 to 32, so "cry1" finds none. It gets 0 and an error,
    // although channel 1, the music's, is idle.
    for (int channel = 2; channel <= 32; ++channel)
        EXPECT_EQ(audio.playSound(fmt::format("cry{}", channel)), channel);
    EXPECT_EQ(audio.playSound("cry1"), 0);
    EXPECT_THAT(core.errors, ElementsAre("playSound Error\tcry1\t0\t"));
    audio.stopAudio();
    EXPECT_EQ(state(32), ChannelState::free);
}

TEST_F(Audio, ACrowdOfOneSoundLeavesChannelsForTheOthers) {
    // Reaching the cap gives nullopt without an error, unlike the 0 for a lack of channels. An
    // empty optional compares below 0, so these checks also fail on a refusal.
    for (int play = 1; play <= MgrAudio::kMostOfOneSound; ++play) EXPECT_GT(audio.playSound("click"), 0);
    EXPECT_EQ(audio.playSound("click"), std::nullopt) << "not over as many of itself";
    EXPECT_THAT(core.errors, testing::IsEmpty());
    core.platform.run(600ms);
    EXPECT_GT(audio.playSound("click"), 0) << "once they have ended, it plays again";
}

TEST_F(Audio, ASwitchThatIsOffStaysOffAndSilencesItsOwnKind) {
    core.mgr_settings.set("Settings.Music", 0);
    audio.init();
    audio.playMusic("hall");
    const Handle later = audio.playSoundDelay(50ms, "click");
    core.platform.run(50ms);
    core.mgr_settings.set("Settings.Sound", 0);
    audio.playSound("click");
    // The one click is the delayed one, which came due before the sound switch went off.
    EXPECT_THAT(core.sounds, ElementsAre("click"));
}

TEST(AudioSession, OnlyAPhoneThatOffersItLetsOtherAppsPlayOnUnderTheGame) {
    for (const DeviceKind kind : {DeviceKind::desktop, DeviceKind::ios, DeviceKind::android}) {
        const test::TempDir dir;
        const test::Started<> core(dir, kind);
        EXPECT_EQ(core.platform.mixer.mixesWithOthers, kind == DeviceKind::ios);
    }
}

}  // namespace
}  // namespace bw
