/// Characters in UTF-8 texts.
#pragma once

#include <string>
#include <string_view>

namespace bw::utf8 {

constexpr bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Takes the first character off a text that is not empty. A broken sequence gives U+FFFD.
char32_t pop(std::string_view& text);

std::size_t length(std::string_view text);

/// The first `bytes` bytes at most, never ending inside a character.
std::string_view cut(std::string_view text, std::size_t bytes);

/// Of the ASCII letters.
std::string lowerCase(std::string_view text);

}  // namespace bw::utf8
