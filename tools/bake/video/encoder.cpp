/*
 * Writes pictures and sound as bare files into the scratch folder, then has ffmpeg join them into
 * one video. The frames go first because their box, known once they are painted, becomes part of
 * the command. The sound is brought to the length of the frames before it is staged.
 */
#include "bake/video/encoder.h"

#include "bake/process.h"

#include <fmt/core.h>

#include <fstream>

namespace bw::bake {
namespace {

constexpr double kFadeOutSeconds = 1;

void fitSound(Wave& sound, std::size_t frames) {
    // Must be asked before the resize. The fade then falls on the last second that is kept.
    const bool cutShort = sound.frames() > frames;
    sound.samples.resize(frames * sound.channels);
    if (cutShort) fadeOut(sound, kFadeOutSeconds);
}

/// Gives the frames' box.
Box writeRawFrames(const fs::path& file, const Footage& footage) {
    std::ofstream out(file, std::ios::binary);
    Box box;
    for (int frame = 0; frame < footage.frames; ++frame) {
        // Painted and written one by one, so that memory need not hold the whole film.
        const Canvas canvas = footage.paintFrame(frame);
        box = canvas.box();
        out.write(reinterpret_cast<const char*>(canvas.pixels().data()),
                  std::ssize(canvas.pixels()) * std::streamsize{sizeof(Rgba)});
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    return box;
}

}  // namespace

void writeMp4(const fs::path& file, Footage footage, const fs::path& scratch) {
    const fs::path frames = scratch / "frames.rgba";
    const fs::path sound = scratch / "sound.f32";
    const Box box = writeRawFrames(frames, footage);
    // 45 frames last 1.5 s, or 66150 frames of sound; the 1.0 keeps the division from dropping the
    // half.
    fitSound(footage.sound, framesIn(1.0 * footage.frames / kFramesPerSecond));

    std::vector<std::string> command{"ffmpeg", "-v", "error", "-y"};
    const auto add = [&](const std::vector<std::string>& words) {
        command.insert(command.end(), words.begin(), words.end());
    };
    add({"-f", "rawvideo", "-pixel_format", "rgba", "-framerate", std::to_string(kFramesPerSecond)});
    add({"-video_size", fmt::format("{}x{}", box.width, box.height), "-i", frames});
    add(stageForFfmpeg(footage.sound, sound));
    add({"-vf", fmt::format("scale=iw*{0}:ih*{0}:flags=neighbor+bitexact", footage.zoom)});
    // yuv420p stores colour for blocks of 2 by 2 pixels, hence the even sides.
    add({"-pix_fmt", "yuv420p", "-colorspace", "smpte170m"});
    // The bytes depend on the number of threads, so that is not left to the machine.
    add({"-c:v", "libx264", "-preset", "veryfast", "-tune", "animation", "-crf", "20", "-threads", "4"});
    add({"-c:a", "aac", "-b:a", "128k", "-bitexact", "-movflags", "+faststart", file});
    fs::create_directories(file.parent_path());
    runProgram(command);
}

}  // namespace bw::bake
