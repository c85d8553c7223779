/// An MP4 file as pictures and sound. Nothing is decoded before it is asked for.
#pragma once

#include "platform/base/time.h"
#include "platform/display/texture.h"

namespace bw {

/// Everything here throws `std::runtime_error`, saying why, when the file turns out to be unplayable.
class Clip {
public:
    explicit Clip(const std::filesystem::path& file);
    ~Clip();

    /// Loads the decoding libraries now rather than with the first file.
    static void preload();

    Millis length() const;

    /// Puts the picture of that time into the texture, unless it is there already. Time only goes forward.
    void show(Millis time, Texture& texture);

    /// All of it, left and right samples in turn. Empty for a silent film.
    std::vector<std::int16_t> sound(int sampleRate) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bw
