/*
 * Encodes a value byte by byte, so each byte of a UTF-8 character gets its own escape: "a b"
 * becomes "a%20b", and "é" becomes "%C3%A9".
 */
#include "common/services/url.h"

#include <fmt/core.h>

namespace bw {

std::string urlValue(std::string_view value) {
    constexpr std::string_view kMeaningful = "%&=+#?/\\;\"<>";
    std::string encoded;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte <= '~' && kMeaningful.find(c) == std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

}  // namespace bw
