/*
 * Plays a small generated clip in a Video on a test stage, stepping the platform's clock by frames
 * and reading colours from the rasterized stage. Ends and failures are gathered in one list, so a
 * test sees their order and number. The sound is checked with a recorder and a separate audible
 * mixer.
 */
#include "platform/device/video.h"

#include "platform/display/draw_list.h"
#include "platform/display/rasterizer.h"
#include "support/media.h"
#include "support/test_platform.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// One second, twice as wide as high: red, then blue.
const std::string kPictures =
    "-f lavfi -i 'color=red:36x18:10:0.5[a];color=blue:36x18:10:0.5[b];[a][b]concat' ";
// The sound source runs for 5 seconds, yet the tests expect the video to end after its one second
// of pictures.
const std::string kSound = "-f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t):d=5:s=22050' ";
// With faststart the index comes before the media data, so cutting or overwriting the tail of the
// file leaves the index whole.
const std::string kFormat = "-c:v libx264 -pix_fmt yuv420p -movflags +faststart";

struct VideoTest : testing::Test {
    // Takes the mixer as an argument, so a test can add a video that is heard beside the fixture's
    // silent one.
    Video& addVideo(Mixer& mixer) {
        auto& added =
            platform.stage.scenes().add<Video>(platform.loop, mixer, platform.system, Rect{0, 0, 40, 40});
        listening += added.ended.listen([this] { events.emplace_back("ended"); });
        listening +=
            added.failed.listen([this](const VideoError& error) { events.push_back(error.message); });
        return added;
    }

    std::string colourAt(int x, int y) const {
        DrawList list;
        list.begin({0, 0, 40, 40}, 1);
        platform.stage.root().draw(list, {});
        const Pixel pixel = rasterize(list, {40, 40}, {0, 0, 0, 255}).at(x, y);
        // The limits leave room for the small colour errors of lossy coding; the black background
        // gives "none".
        return pixel.r > 240 ? "red" : pixel.b > 240 ? "blue" : "none";
    }

    TempDir dir;
    TestPlatform platform{dir};
    // The name looks like an FFmpeg protocol prefix but must be taken as that of a plain file.
    std::filesystem::path clip = makeMedia(dir / "pipe:clip.mp4", kPictures + kSound + kFormat);
    std::vector<std::string> events;
    Scope listening;
    // Must stay the last member, because addVideo uses the platform and the list of handles above.
    Video& video = addVideo(platform.mixer);
};

TEST_F(VideoTest, ShowsEachPictureAtItsTimeFittedIntoItsBoxAndEndsOnce) {
    video.load(clip);
    video.play();
    // At 60 frames a second, 29 frames are still before the change at 0.5 seconds and the 30th
    // reaches it.
    platform.frames(29);
    // The 36 x 18 picture grows to 40 x 20 and lies at heights 10 to 30, so these two points are
    // just inside its corners and height 8 is above it.
    EXPECT_EQ(colourAt(1, 11), "red");
    EXPECT_EQ(colourAt(38, 28), "red");
    EXPECT_EQ(colourAt(20, 8), "none");
    platform.frames(1);
    EXPECT_EQ(colourAt(20, 20), "blue");

    platform.frames(29);
    EXPECT_TRUE(events.empty());
    platform.frames(1);
    EXPECT_THAT(events, ElementsAre("ended"));
    // Playing again after the end neither restarts the video nor ends it twice; the last picture
    // stays.
    video.play();
    platform.run(2s);
    EXPECT_THAT(events, ElementsAre("ended"));
    EXPECT_EQ(colourAt(20, 20), "blue");
}

TEST_F(VideoTest, StandsStillWhilePausedOrSuspendedAndMayBeRemovedByItsOwnEnd) {
    listening += video.ended.listen([this] { video.removeSelf(); });
    video.load(clip);
    video.play();
    platform.system.send(SystemEvent::applicationSuspend);
    platform.run(2s);
    // Paused while suspended, the video must not start again with the resume, so its time is still
    // 0 after 2 seconds.
    video.pause();
    platform.system.send(SystemEvent::applicationResume);
    platform.run(2s);
    EXPECT_EQ(video.currentTime(), 0ms);

    video.play();
    platform.run(2s);
    EXPECT_THAT(events, ElementsAre("ended"));
}

TEST_F(VideoTest, ABadFileIsReportedOnceLaterAndWithoutNoise) {
    const std::string whole = dir.read(clip);
    // The offset just past the box type, so the garbled file keeps its index and its size and
    // loses only the media data.
    const std::size_t pictures = whole.find("mdat") + 4;
    dir.write("empty.mp4", "");
    // A playlist that names a playable file must fail too, instead of being followed.
    dir.write("list.mp4", "ffconcat version 1.0\nfile good.mp4\n");
    dir.write("good.mp4", whole);
    dir.write("stump.mp4", whole.substr(0, 300));
    dir.write("cut.mp4", whole.substr(0, whole.size() - 100));
    dir.write("garbled.mp4", whole.substr(0, pictures) + std::string(whole.size() - pictures, 'x'));

    testing::internal::CaptureStderr();
    for (const char* name : {"missing.mp4", "empty.mp4", "list.mp4", "stump.mp4", "cut.mp4", "garbled.mp4"}) {
        video.load(dir / name);
        video.play();
        EXPECT_EQ(colourAt(20, 20), "none");
        // The failure may not arrive from within load or play, but comes once the loop runs.
        EXPECT_TRUE(events.empty());
        platform.run(2s);
        // Empties the list for the next file and demands exactly one event, so a failure followed
        // by an end would show.
        EXPECT_THAT(std::exchange(events, {}), ElementsAre(HasSubstr(name)));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(VideoTest, IsHeardOnlyWhileItPlays) {
    const SoundRecorder recorder;
    Mixer mixer(platform.loop, true);
    Video& audible = addVideo(mixer);
    audible.load(clip);
    audible.play();
    EXPECT_GT(recorder.peak(), 0.3);
    platform.system.send(SystemEvent::applicationSuspend);
    EXPECT_EQ(recorder.peak(), 0);
    platform.system.send(SystemEvent::applicationResume);
    EXPECT_GT(recorder.peak(), 0.3);
    // The stage outlives this local mixer, so the video that was given it is removed before the
    // test returns.
    audible.removeSelf();
    EXPECT_EQ(recorder.peak(), 0);
}

}  // namespace
}  // namespace bw::test
