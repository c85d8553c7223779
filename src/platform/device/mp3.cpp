/*
 * Adds up the playing time of an MP3 file by stepping from one frame header to the next. A leading
 * ID3 tag is skipped first, then a first frame that holds notes, and the walk ends at the first
 * bytes that are no whole frame.
 */
#include "platform/device/mp3.h"

#include <algorithm>
#include <array>

namespace bw {
namespace {

struct Frame {
    std::size_t bytes;
    int samples;
    int sampleRate;
};

unsigned byteAt(std::string_view bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

std::string_view afterId3Tag(std::string_view bytes) {
    constexpr std::size_t kHeader = 10;
    if (bytes.size() < kHeader || !bytes.starts_with("ID3")) return bytes;
    std::size_t size = 0;
    // Each size byte carries seven bits: 0, 0, 2, 1 gives 2 * 128 + 1 = 257. The ten header bytes
    // are not included.
    for (std::size_t i = 6; i < kHeader; ++i) size = size << 7 | (byteAt(bytes, i) & 0x7F);
    // A tag that claims more than the file holds leaves nothing, rather than making `substr`
    // throw.
    return bytes.substr(std::min(kHeader + size, bytes.size()));
}

/// The whole layer III frame at the start of the bytes, if there is one.
std::optional<Frame> frameAt(std::string_view bytes) {
    static constexpr std::array<int, 16> kMpeg1Kbits{0,   32,  40,  48,  56,  64,  80, 96,
                                                     112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 16> kMpeg2Kbits{0,  8,  16, 24,  32,  40,  48, 56,
                                                     64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 4> kMpeg1Rates{44100, 48000, 32000};
    static constexpr std::array<int, 4> kRateQuarters{1, 0, 2, 4};  // MPEG 2.5, none, 2 and 1

    // The mask checks the sync bits and the layer, whose bits 01 mean layer III. The version and
    // checksum bits are left out of it.
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || (byteAt(bytes, 1) & 0xE6) != 0xE2)
        return std::nullopt;
    const unsigned version = byteAt(bytes, 1) >> 3 & 3;
    const unsigned format = byteAt(bytes, 2);
    const bool mpeg1 = version == 3;
    const int kbits = (mpeg1 ? kMpeg1Kbits : kMpeg2Kbits)[format >> 4];
    const int sampleRate = kMpeg1Rates[format >> 2 & 3] * kRateQuarters[version] / 4;
    // The tables hold 0 for values that cannot be used, and a rate of 0 must not reach the
    // division below.
    if (kbits == 0 || sampleRate == 0) return std::nullopt;

    const int samples = mpeg1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz, 144 * 128 * 1000 / 44100 gives 417 bytes, or 418 with the
    // padding bit.
    const std::size_t size = samples / 8 * kbits * 1000 / sampleRate + (format >> 1 & 1);
    if (size > bytes.size()) return std::nullopt;
    return Frame{size, samples, sampleRate};
}

/// An encoder may put notes in place of sound into the first frame. Players skip that frame.
bool holdsNotes(std::string_view frame) {
    const std::string_view start = frame.substr(0, 40);
    return start.find("Xing") != std::string_view::npos || start.find("Info") != std::string_view::npos;
}

}  // namespace

std::optional<Millis> mp3Length(std::string_view bytes) {
    bytes = afterId3Tag(bytes);
    if (const auto first = frameAt(bytes); first && holdsNotes(bytes)) bytes.remove_prefix(first->bytes);

    Millis length{};
    while (const auto frame = frameAt(bytes)) {
        length += Millis(1000.0 * frame->samples / frame->sampleRate);
        bytes.remove_prefix(frame->bytes);
    }
    return length > 0ms ? std::optional(length) : std::nullopt;
}

}  // namespace bw
