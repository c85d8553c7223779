/*
 * Shifts each byte by an amount taken from the key, and back again by the same amount, so both
 * directions must walk the key alike.
 */
#include "common/core/enc.h"

namespace bw::enc {
namespace {

constexpr std::string_view kMark = "nz";

// Change either, and no scrambled save can be read any more.
constexpr std::string_view kKey = BRASSWARDEN_SCRAMBLE_KEY;
constexpr int kOffset = 0x5B;

static_assert(!kKey.empty());

}  // namespace

std::string encode(std::string_view text, bool unscramble) {
    std::string out(text);
    for (std::size_t position = 1; position <= out.size(); ++position) {
        // The walk slips one place for each key length passed: with four key characters, positions
        // 1 to 8 use indices 0, 1, 2, 0, 1, 2, 3, 1.
        const int shift = kKey[(position + position / kKey.size() - 1) % kKey.size()] + kOffset;
        out[position - 1] = static_cast<char>(out[position - 1] + (unscramble ? -shift : shift));
    }
    return out;
}

std::string decode(std::string_view body) {
    return encode(body, true);
}

std::string toFileForm(std::string_view text) {
    return std::string(kMark) + encode(text);
}

std::string fromFileForm(std::string bytes) {
    return bytes.starts_with(kMark) ? decode(std::string_view(bytes).substr(kMark.size())) : std::move(bytes);
}

}  // namespace bw::enc
