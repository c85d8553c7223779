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
    for (std::size_t start = head.find("\r\n") + 2; start < head.size();) {
        const std::size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        start = end + 2;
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
