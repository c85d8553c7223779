/// Real sound and video for tests: files made by the ffmpeg program, and a sound device that records.
#pragma once

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace bw::test {

/// `arguments` are ffmpeg's, up to the name of its output.
inline std::filesystem::path makeMedia(const std::filesystem::path& file, const std::string& arguments) {
    const std::string command =
        "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    return file;
}

/// While it lives, a sound device that is opened writes into a file.
class SoundRecorder {
public:
    /// Waits until the device has played that much more, and gives the left channel of it.
    std::vector<std::int16_t> listen(double seconds) const {
        // SDL may still hold a little that it mixed earlier.
        const std::size_t from = (std::filesystem::file_size(file_) / kFrameBytes + kLagFrames) * kFrameBytes;
        std::vector<std::int16_t> left(static_cast<std::size_t>(seconds * 44100));
        while (std::filesystem::file_size(file_) < from + left.size() * kFrameBytes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::string bytes = dir_.read(file_);
        for (std::size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], &bytes[from + i * kFrameBytes], 2);
        return left;
    }

    /// Of the next tenth of a second, from 0 to 1.
    double peak() const {
        int highest = 0;
        for (const int sample : listen(0.1)) highest = std::max(highest, std::abs(sample));
        return highest / 32768.0;
    }

private:
    static constexpr std::size_t kFrameBytes = 4;
    static constexpr std::size_t kLagFrames = 4096;

    TempDir dir_;
    std::filesystem::path file_ = dir_ / "sound.raw";
    ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv target_{"SDL_DISKAUDIOFILE", file_.c_str()};
};

}  // namespace bw::test
