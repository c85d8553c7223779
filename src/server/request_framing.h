/// Where a request that comes as bytes ends, by its head and, for a body in chunks, by the chunks' own
/// sizes. The gate in front of the server reads requests by this, and what it hands on is all that the
/// server then reads of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bw {

/// What ends a request's head: its blank line, after the end of the line before it. The server ends a line
/// at its "\n" alone, so a head that has one line ending so ends at the first "\n\r\n", not "\r\n\r\n".
inline constexpr std::string_view kHeadEnd = "\n\r\n";

/// The longest line of a head that the server reads, its line end included. The request's own line is
/// answered 414 past it, any other 431.
inline constexpr std::size_t kMaxHeadLineBytes = 8 << 10;

/// What a request's head says of the body after it.
struct BodyFraming {
    std::optional<std::uint64_t> length;  ///< Nothing for a body in chunks; 0 where there is none.
    bool awaitsGoAhead = false;           ///< The client sends its body only once it is told to go ahead.
};

/// Why a head is answered at once with an error, and the answer's status.
struct HeadFault {
    int status = 400;
    std::string_view reason;
};

/// Reads `head`, which ends in its blank line, as the server does: lines that end in a "\n" alone are no
/// headers, names are of any case, and a value has the blanks around it taken away. Two lengths that
/// differ, a length that is not a number or does not fit, and any coding of the body but chunks are
/// faults; so is a line that is longer than the server reads.
std::variant<BodyFraming, HeadFault> readHead(std::string_view head);

/// Follows a body in chunks as its bytes come, keeping no more of them than a size line's start.
class ChunkedBody {
public:
    enum class State { coming, whole, broken };

    /// Takes the next bytes of the body. Gives how many of them are the body's: all of them until it is
    /// whole or broken.
    std::size_t take(std::string_view bytes);

    State state() const { return state_; }

    /// Of the chunks begun so far, each whole, as their size lines tell it.
    std::uint64_t dataBytes() const { return dataBytes_; }

private:
    enum class Phase { size, data, dataEnd, lastEnd };

    /// Of a size line with a long extension after its size, say. Beyond it the body is broken.
    static constexpr std::size_t kMaxSizeLineBytes = 1024;

    bool endSizeLine();

    State state_ = State::coming;
    Phase phase_ = Phase::size;
    std::string line_;  ///< The size line so far, or the line end that follows a chunk's contents.
    std::uint64_t left_ = 0;
    std::uint64_t dataBytes_ = 0;
};

}  // namespace bw
