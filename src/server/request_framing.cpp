#include "server/request_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace bw {
namespace {

bool sameName(std::string_view name, std::string_view wanted) {
    return std::ranges::equal(name, wanted,
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::size_t> wholeLength(std::string_view head, std::size_t maxBodyBytes) {
    std::optional<std::size_t> bodyLength;
    // Every line ends in "\n", the head's blank line last of all.
    for (std::size_t start = 0, end = 0; start + 2 < head.size(); start = end + 1) {
        end = head.find('\n', start);
        // The server takes such a line for no header, or for a broken head; what it makes of the body's
        // length is for it to read.
        if (end == start || head[end - 1] != '\r') return std::nullopt;
        const std::string_view line = head.substr(start, end - 1 - start);
        if (start == 0) continue;  // The request's own line.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameName(name, "Transfer-Encoding") || sameName(name, "Expect")) return std::nullopt;
        if (!sameName(name, "Content-Length")) continue;

        std::size_t length = 0;
        const char* const valueEnd = value.data() + value.size();
        if (bodyLength || value.empty() || std::from_chars(value.data(), valueEnd, length).ptr != valueEnd ||
            length > maxBodyBytes) {
            return std::nullopt;
        }
        bodyLength = length;
    }
    return head.size() + bodyLength.value_or(0);
}

}  // namespace bw
