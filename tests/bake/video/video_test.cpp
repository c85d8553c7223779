/*
 * Plays storyboards over a tiny library of art, first as painted frames and later as a finished
 * video file. The constructor writes the art and reads the library once; a test then writes its
 * storyboard, from which `film` makes a new film. `play` shortens the frames to a letter for each
 * pixel, so that movement can be read as rows of text. The last test bakes the file twice and
 * examines it with ffprobe and ffmpeg.
 */
#include "bake/files.h"
#include "bake/process.h"
#include "bake/sound/wave.h"
#include "bake/video/film.h"
#include "bake/video/video_jobs.h"
#include "support/bake_checks.h"

namespace bw::bake {
namespace {

// Shades 1 and 2 of the ramp `paint` are pure red and pure blue of strength 200, which lets the
// tests tell them apart by one channel. The block is a single pixel zoomed to 16 x 16.
constexpr const char* kArt = R"(
@red paint at=0,0 bare
1

@blue paint at=0,0 bare
2

image images/block = red zoom=16 corner
sprite lamp
anim blink
  2 red
  1 blue
)";

class Video : public testing::Test {
protected:
    // The palette and the art must be written before the library is read, since the films are
    // painted from what it holds.
    Video() {
        dir.write("assets/art/palette.txt", "paint c80000 0000c8 000000 000000 000000\n");
        dir.write("assets/art/art.txt", kArt);
        library = std::make_shared<const Library>(readLibrary(dir / "assets/art"));
        fs::create_directories(dir / "scratch");
    }

    Film film() const { return {readStoryboard(dir / kBoard, dir / "assets"), *library}; }

    /// Each frame's top row: `R` and `B` for the colours, small when dimmed, and `.` for black.
    Words play(const std::string& board) const {
        dir.write(kBoard, board);
        const Film shown = film();
        Words rows(shown.frames());
        for (int frame = 0; frame < shown.frames(); ++frame) {
            const Canvas canvas = shown.paintFrame(frame);
            for (int x = 0; x < canvas.box().width; ++x) {
                const Rgba c = canvas.at(x, 0);
                // 200 is the full strength of both colours, hex c8 in the palette, so a smaller
                // value means that the pixel is dimmed or see-through. Red is asked for first at
                // each strength.
                rows[frame] += c.r == 200 ? 'R' : c.b == 200 ? 'B' : c.r > 0 ? 'r' : c.b > 0 ? 'b' : '.';
            }
        }
        return rows;
    }

    static constexpr const char* kBoard = "assets/video/opening.txt";
    test::TempDir dir;
    std::shared_ptr<const Library> library;
};

TEST_F(Video, ActorsMoveEnterAndFadeShotByShot) {
    // The shots last three and five frames, at about 33 ms each. The red picture covers its path
    // in three steps, while the blue one enters at the second frame, half see-through. Each fade
    // takes two frames, so the second shot runs black, dim, full, dim, black. The block is wider
    // than the screen and is cut off at its edge.
    EXPECT_EQ(play("screen 4,1\n"
                   "shot 100\n"
                   "  picture 0,0>2,0 = red\n"
                   "  picture 3,0 from=33 alpha=50>100 = blue\n"
                   "shot 167 fadein=67 fadeout=67\n"
                   "  image 1,0 = images/block\n"),
              (Words{"R...", ".R.b", "..RB", "....", ".rrr", ".RRR", ".rrr", "...."}));
}

TEST_F(Video, SpritesLoopOrStopAndCanBeDressed) {
    // One tick lasts one frame: `blink` shows red twice and blue once. In the fourth frame the
    // looping lamp is red again, while the one marked `once` stays on its last step. The third
    // lamp has its red module taken away, so it shows just the blue step, moved from 2 to 3.
    EXPECT_EQ(play("screen 4,1\n"
                   "shot 133\n"
                   "  sprite 0,0 = lamp blink\n"
                   "  sprite 1,0 once = lamp blink\n"
                   "  sprite 2,0 = lamp blink red=none move=1,0\n"),
              (Words{"RR..", "RR..", "BB.B", "RB.."}));
}

TEST_F(Video, AMistakeNamesItsLine) {
    test::expectComplaints(
        dir, kBoard, [&] { film(); },
        {{"", "1: there is no shot"},
         {"screen 5,4 zoom=1", "1: the zoomed sides"},
         {"music nothing.abc", "1: no tune"},
         {"picture 0,0 = red", "1: a picture before"},
         {"shot 5", "1: the shot is shorter"},
         {"shot 100 fade=1", "1: no setting \"fade\""},
         {"shot 100\npicture 0,0 red", "2: expected"},
         {"shot 100\npicture 0,0 until=900 = red", "2: from and until"},
         {"shot 100\npicture 0,0 = green", "2: no "},
         {"shot 100\nimage 0,0 = images/none", "2: no image"},
         {"shot 100\nsprite 0,0 = moth fly", "2: no sprite"},
         {"shot 100\nsprite 0,0 = lamp", "2: no animation"},
         {"shot 100\nsprite 0,0 = lamp blink red=green", "2: \"red=green\" is no change"}});
}

TEST_F(Video, AStoryboardBecomesTheSameFileWithPictureAndSoundEachTime) {
    const fs::path tune = dir.write("assets/video/tune.abc", "X:1\nT:Scale\nM:4/4\nL:1/4\nK:C\nCDEF|\n");
    dir.write(kBoard, "screen 16,32 zoom=2\nmusic video/tune.abc\nshot 1000\nimage 0,0 = images/block\n");
    const std::vector<Job> jobs = videoJobs(dir / "assets", library);
    // The storyboard, the tune and the art all count as sources, so that a change to one of them
    // makes the video again.
    EXPECT_THAT(jobs.at(0).sources, testing::IsSupersetOf({dir / kBoard, tune, dir / "assets/art/art.txt"}));

    const fs::path video = dir / "res/video/opening.mp4";
    test::bakeInto(dir, jobs);
    const std::string first = readFile(video);
    test::bakeInto(dir, jobs);
    EXPECT_TRUE(readFile(video) == first);

    // The screen of 16 x 32 is zoomed by two, and picture and sound both last exactly as long as
    // the shot.
    EXPECT_EQ(runProgram({"ffprobe", "-show_entries", "stream=codec_name,width,height,duration", "-of",
                          "csv=p=0", video}),
              "h264,32,64,1.000000\naac,1.000000\n");
    const std::string rgb =
        runProgram({"ffmpeg", "-i", video, "-frames:v", "1", "-pix_fmt", "rgb24", "-f", "rawvideo", "-"});
    // A plain char may be signed, in which case 200 would read as -56, hence the cast. The
    // tolerance allows for what lossy encoding does to the colour.
    EXPECT_NEAR(static_cast<unsigned char>(rgb.at(0)), 200, 6);
    // Three bytes make a pixel, so this is the red of the last one. The block fills the upper half
    // of the screen, and the lower must stay black.
    EXPECT_NEAR(static_cast<unsigned char>(rgb.at(rgb.size() - 3)), 0, 6);
    runProgram({"ffmpeg", "-i", video, "-f", "f32le", dir / "heard"});
    EXPECT_GT(peak(readRawWave(dir / "heard", 2)), 0.05);
}

}  // namespace
}  // namespace bw::bake
