/// Where a request that comes as bytes ends, by its head alone. The gate in front of the server reads
/// requests by this, and what it hands on is all that the server then reads of a whole one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace bw {

/// What ends a request's head: its blank line, after the end of the line before it. The server ends a line
/// at its "\n" alone, so a head that has one line ending so ends at the first "\n\r\n", not "\r\n\r\n".
inline constexpr std::string_view kHeadEnd = "\n\r\n";

/// The length of the whole request by its head, which ends in its blank line: the head and the body that
/// its one Content-Length gives, or none. Nothing when the head leaves the body's end open (chunks, or a
/// body that waits for a go-ahead, a line that ends in a "\n" alone), or the body is longer than
/// `maxBodyBytes`.
std::optional<std::size_t> wholeLength(std::string_view head, std::size_t maxBodyBytes);

}  // namespace bw
