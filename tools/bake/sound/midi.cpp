#include "bake/sound/midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace bw::bake {
namespace {

constexpr std::size_t kTrackCountOffset = 10;
constexpr std::size_t kTrackHeaderSize = 8;
constexpr unsigned kSystemExclusive = 0xF0;
constexpr unsigned kMeta = 0xFF;
constexpr unsigned kTempo = 0x51;
constexpr unsigned kEndOfTrack = 0x2F;

/// Throws `std::out_of_range` past the end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    void skip(std::size_t count) { at_ += count; }

    std::uint32_t fixed(std::size_t size) {
        std::uint32_t value = 0;
        while (size-- > 0) value = value << 8 | static_cast<unsigned char>(bytes_.at(at_++));
        return value;
    }

    /// Seven bits a byte, for as long as the eighth is set.
    std::uint32_t variable() {
        for (std::uint32_t value = 0;;) {
            const std::uint32_t byte = fixed(1);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80) return value;
        }
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

/// Microseconds a quarter note, by the tick from which they hold.
using Tempos = std::map<std::uint32_t, std::uint32_t>;

/// Gives the tick at which the track ends.
std::uint32_t readTrack(Cursor& in, Tempos& tempos) {
    in.skip(kTrackHeaderSize);
    for (std::uint32_t tick = 0;;) {
        tick += in.variable();
        const std::uint32_t status = in.fixed(1);  // abc2midi never leaves it out
        if (status < kSystemExclusive) {
            const bool programOrPressure = status >= 0xC0 && status < 0xE0;
            in.skip(programOrPressure ? 1 : 2);
            continue;
        }
        const std::uint32_t type = status == kMeta ? in.fixed(1) : 0;
        const std::uint32_t size = in.variable();
        if (type == kEndOfTrack) return tick;
        if (type == kTempo) {
            tempos[tick] = in.fixed(size);
        } else {
            in.skip(size);
        }
    }
}

}  // namespace

double midiSeconds(std::string_view bytes) {
    Cursor in(bytes);
    in.skip(kTrackCountOffset);
    const std::uint32_t tracks = in.fixed(2);
    const double ticksPerQuarter = in.fixed(2);

    Tempos tempos{{0, 500'000}};
    std::uint32_t lastTick = 0;
    // The first of several tracks only holds the tempos, and abc2midi does not end it with the others.
    if (tracks > 1) readTrack(in, tempos);
    for (std::uint32_t i = tracks > 1 ? 1 : 0; i < tracks; ++i)
        lastTick = std::max(lastTick, readTrack(in, tempos));

    double end = lastTick - std::remainder(lastTick, ticksPerQuarter / 4);
    double seconds = 0;
    for (auto tempo = tempos.rbegin(); tempo != tempos.rend(); ++tempo) {
        seconds += (end - tempo->first) / ticksPerQuarter * tempo->second / 1e6;
        end = tempo->first;
    }
    return seconds;
}

}  // namespace bw::bake
