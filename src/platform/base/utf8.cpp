/*
 * Reads UTF-8 one character at a time. The length of a text is the number of pops that empty it,
 * so each broken piece counts as one character.
 */
#include "platform/base/utf8.h"

#include <bit>

namespace bw::utf8 {

char32_t pop(std::string_view& text) {
    constexpr char32_t kBroken = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int size = std::countl_one(lead);
    if (size == 0) return lead;
    if (size == 1 || size > 4) return kBroken;

    // For E2 82 AC size is 3 and the lead keeps its low four bits, 2; two shifts by six add the
    // rest and give 20AC.
    char32_t code = lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        // The byte that breaks a sequence stays in the text and starts the next character.
        if (text.empty() || !isContinuation(text.front())) return kBroken;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); pop(text)) ++count;
    return count;
}

std::string_view cut(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) return text;
    while (bytes > 0 && isContinuation(text[bytes])) --bytes;
    return text.substr(0, bytes);
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return lower;
}

}  // namespace bw::utf8
