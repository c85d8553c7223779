/*
 * Works out from raw bytes where a request's body ends. readHead walks the head line by line and
 * gives either the body's framing or the first fault it meets. For a body in chunks, a ChunkedBody
 * then takes the bytes in pieces of any size and moves from size line to contents to line end,
 * until the chunk of size 0 is closed or something malformed breaks it. Both read their numbers
 * with numberOf, so a length and a chunk's size are held to the same strictness.
 */
#include "server/request_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace bw {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool sameName(std::string_view name, std::string_view wanted) {
    return std::ranges::equal(name, wanted, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// All of `text` as a number in the given base, or nothing.
std::optional<std::uint64_t> numberOf(std::string_view text, int base) {
    std::uint64_t number = 0;
    const char* const end = text.data() + text.size();
    // Where from_chars would take a sign or a prefix, the server's reader might take another number.
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    // Fails for a number past 64 bits and for text left over: "12a" in base 10 stops at the "a",
    // and "0x10" in base 16 at the "x".
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

std::variant<BodyFraming, HeadFault> readHead(std::string_view head) {
    BodyFraming framing;
    std::optional<std::uint64_t> length;
    bool chunked = false;
    for (std::size_t start = 0; start < head.size();) {
        // Without a "\n" the line runs to the end of the head, as size() - 1 is then the smaller.
        // "GET / HTTP/1.1\r\n" has its "\n" at 15, so the next line starts at 16.
        const std::size_t end = std::min(head.find('\n', start), head.size() - 1) + 1;
        std::string_view line = head.substr(start, end - start);
        const bool first = start == 0;
        start = end;
        if (first) {
            if (line.size() > kMaxHeadLineBytes) return HeadFault{414, "A request's line is 8 KB at most."};
            continue;
        }
        // The server takes a line that ends in a "\n" alone for no header at all.
        if (!line.ends_with(kLineEnd) || line == kLineEnd) continue;
        if (line.size() > kMaxHeadLineBytes)
            return HeadFault{431, "A line of a request's head is 8 KB at most."};

        line.remove_suffix(kLineEnd.size());
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
        if (value.empty()) continue;  // No header either.

        if (sameName(name, "Content-Length")) {
            const std::optional<std::uint64_t> given = numberOf(value, 10);
            if (!given) return HeadFault{400, "A request's length is a number of bytes."};
            // The same number twice is let through, even as "5" and "05".
            if (length && *length != *given) return HeadFault{400, "A request has one length."};
            length = given;
        } else if (sameName(name, "Transfer-Encoding")) {
            // The whole value is compared, so "gzip, chunked" is answered 501 too.
            if (!sameName(value, "chunked"))
                return HeadFault{501, "A body comes in chunks or with its length."};
            chunked = true;
        } else if (sameName(name, "Expect")) {
            framing.awaitsGoAhead = framing.awaitsGoAhead || sameName(value, "100-continue");
        }
    }
    // Chunks before a length, as the server reads them.
    framing.length = chunked ? std::nullopt : std::optional(length.value_or(0));
    return framing;
}

// "5\r\nhello\r\n0\r\n\r\n" is taken as 3 bytes of size line, 5 of contents and 2 of line end,
// then 3 and 2 for the last chunk: 15 in all, however they are split over calls. Bytes after them
// are not counted.
std::size_t ChunkedBody::take(std::string_view bytes) {
    std::size_t used = 0;
    while (used < bytes.size() && state_ == State::coming) {
        switch (phase_) {
        case Phase::size: {
            const std::size_t lineEnd = bytes.find('\n', used);
            const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
            // A size line that is cut off by the end of `bytes` waits in line_ for the next call.
            line_.append(bytes.substr(used, end - used));
            used = end;
            if (line_.size() > kMaxSizeLineBytes || (lineEnd != std::string_view::npos && !endSizeLine()))
                state_ = State::broken;
            break;
        }
        case Phase::data: {
            // left_ is above 0 here, since a size of 0 skips this phase, so each round takes at
            // least one byte.
            const std::uint64_t count = std::min<std::uint64_t>(left_, bytes.size() - used);
            used += count;
            left_ -= count;
            if (left_ == 0) phase_ = Phase::dataEnd;
            break;
        }
        case Phase::dataEnd:
        case Phase::lastEnd:
            // A chunk's contents end in a line end, and the last chunk's line in a blank line: the server
            // takes no trailing headers.
            line_ += bytes[used++];
            // line_ was empty when the phase began, so it may only become "\r" and then "\r\n".
            if (!kLineEnd.starts_with(line_)) {
                state_ = State::broken;
            } else if (line_.size() == kLineEnd.size()) {
                line_.clear();
                if (phase_ == Phase::lastEnd) state_ = State::whole;
                phase_ = Phase::size;
            }
            break;
        }
    }
    return used;
}

bool ChunkedBody::endSizeLine() {
    if (!line_.ends_with(kLineEnd)) return false;
    const std::string_view line(line_.data(), line_.size() - kLineEnd.size());
    // "1a;name=x" gives hexadecimal 1a, which is 26; without a ";" the whole line is the size.
    // This comes before line_ is cleared, because `line` points into it.
    const std::optional<std::uint64_t> size = numberOf(line.substr(0, line.find(';')), 16);
    line_.clear();
    // Keeps the sum in dataBytes_ from wrapping past 64 bits.
    if (!size || *size > std::numeric_limits<std::uint64_t>::max() - dataBytes_) return false;
    dataBytes_ += *size;
    left_ = *size;
    phase_ = *size == 0 ? Phase::lastEnd : Phase::data;
    return true;
}

}  // namespace bw
