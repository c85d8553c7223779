/*
 * Runs tables of request heads and chunked bodies through the framing code, with no socket
 * between. A head goes whole to readHead, which gives either the framing of the body or the status
 * of a refusal. A body goes to ChunkedBody, once in one piece and once byte by byte, and both ways
 * must end alike.
 */
#include "server/request_framing.h"

#include <gmock/gmock.h>

#include <limits>

namespace bw::test {
namespace {

// Adds the request line and the blank line that ends the head. The given lines bring their own
// line ends, so that a case can use a wrong one.
std::string head(std::string_view lines) {
    return "POST /cloud/sync.php?appid=7&gcid=a HTTP/1.1\r\n" + std::string(lines) + "\r\n";
}

// In a case with a fault the length is not compared; its 0 only fills the place.
struct HeadCase {
    std::string head;
    std::optional<std::uint64_t> length;  ///< Nothing for chunks.
    bool awaitsGoAhead = false;
    int fault = 0;  ///< The status of the refusal, if any.
};

TEST(RequestFraming, ReadsTheBodysLengthAsTheServerDoesAndRefusesWhatItCannotTell) {
    // Two bytes short of the limit, to leave room for the line end. "A:" with substr(2) is as long
    // as this and just fits; with substr(1) it is one byte more. The request lines work out alike:
    // 5 + 8176 + 9 + 2 = 8192 bytes pass, 8193 do not.
    const std::string longest(kMaxHeadLineBytes - 2, 'x');
    const std::vector<HeadCase> cases{
        {"GET / HTTP/1.1\r\n\r\n", 0},
        {head("Content-Length: 5\r\n"), 5},
        {head("content-LENGTH:\t 7 \t\r\n"), 7},
        {head("Content-Length: 5\r\nContent-Length: 5\r\n"), 5},
        {head("Content-Length: 18446744073709551615\r\n"), std::numeric_limits<std::uint64_t>::max()},
        // What the server takes for no header at all: a line that ends in "\n" alone, an empty value,
        // a name with a blank before its colon.
        {head("Content-Length: 5\n"), 0},
        {head("Content-Length:\r\n"), 0},
        {head("Content-Length : 5\r\n"), 0},
        {head("Transfer-Encoding: chunked\r\n"), std::nullopt},
        {head("Transfer-Encoding: Chunked\r\nContent-Length: 5\r\n"), std::nullopt},
        {head("Content-Length: 5\r\nExpect: 100-continue\r\n"), 5, true},
        {head("Expect: 100-Continue\r\nTransfer-Encoding: chunked\r\n"), std::nullopt, true},
        {head("Content-Length: 5\r\nExpect: something\r\n"), 5},
        {head("Content-Length: 5\r\nContent-Length: 6\r\n"), 0, false, 400},
        {head("Content-Length: 5\r\nContent-Length: 05x\r\n"), 0, false, 400},
        {head("Content-Length: 18446744073709551616\r\n"), 0, false, 400},
        {head("Content-Length: 99999999999999999999999\r\n"), 0, false, 400},
        {head("Content-Length: -1\r\n"), 0, false, 400},
        {head("Content-Length: +5\r\n"), 0, false, 400},
        {head("Content-Length: 0x5\r\n"), 0, false, 400},
        {head("Content-Length: 5 5\r\n"), 0, false, 400},
        {head("Content-Length: %35\r\n"), 0, false, 400},
        {head("Transfer-Encoding: gzip\r\n"), 0, false, 501},
        {head("Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n"), 0, false, 501},
        // The longest line that the server reads, its line end included, and one byte more.
        {head("A:" + longest.substr(2) + "\r\n"), 0},
        {head("A:" + longest.substr(1) + "\r\n"), 0, false, 431},
        {head(longest + "x\n"), 0},
        {"GET /" + std::string(8176, 'x') + " HTTP/1.1\r\n\r\n", 0},
        {"GET /" + std::string(8177, 'x') + " HTTP/1.1\r\n\r\n", 0, false, 414},
    };
    for (const HeadCase& each : cases) {
        const auto read = readHead(each.head);
        const std::string shown = each.head.substr(0, 100);
        if (each.fault != 0) {
            ASSERT_TRUE(std::holds_alternative<HeadFault>(read)) << shown;
            EXPECT_EQ(std::get<HeadFault>(read).status, each.fault) << shown;
            continue;
        }
        // ASSERT rather than EXPECT, since std::get on the other alternative would throw.
        ASSERT_TRUE(std::holds_alternative<BodyFraming>(read)) << shown;
        // An empty optional differs from 0, so a chunked body cannot pass for an empty one.
        EXPECT_EQ(std::get<BodyFraming>(read).length, each.length) << shown;
        EXPECT_EQ(std::get<BodyFraming>(read).awaitsGoAhead, each.awaitsGoAhead) << shown;
    }
}

// The last two fields are compared only where they mean something: used for a whole body,
// dataBytes for one that is not broken.
struct ChunksCase {
    std::string body;
    ChunkedBody::State state;
    std::size_t used = 0;  ///< Of a whole body; the rest is not the body's.
    std::uint64_t dataBytes = 0;
};

TEST(RequestFraming, FollowsABodyInChunksWhetherItComesAtOnceOrByteByByte) {
    using enum ChunkedBody::State;
    // 10 bytes for the first chunk, 17 for the second with its extension and 5 for the end make
    // 32, of which 6 are data. A chunk counts towards dataBytes as soon as its size is read: a
    // body cut off after "hel" already gives 5.
    const std::string chunks = "5\r\nhello\r\n1;name=value\r\n!\r\n0\r\n\r\n";
    const std::vector<ChunksCase> cases{
        {chunks, whole, chunks.size(), 6},
        {chunks + "GET / HTTP/1.1\r\n\r\n", whole, chunks.size(), 6},
        {"00\r\n\r\n", whole, 6, 0},
        {"A\r\n0123456789\r\n0\r\n\r\n", whole, 20, 10},
        {"5\r\nhel", coming, 0, 5},
        {"5\r\nhello\r\n0\r\n", coming, 0, 5},
        {"FFFFFFFFFFFFFFFF\r\n", coming, 0, std::numeric_limits<std::uint64_t>::max()},
        {"10000000000000000\r\n", broken},
        {"\r\n", broken},
        {"g\r\n", broken},
        {"+5\r\nhello\r\n0\r\n\r\n", broken},
        {" 5\r\nhello\r\n0\r\n\r\n", broken},
        {"5\nhello\r\n0\r\n\r\n", broken},
        {"5\r\nhelloX\r\n0\r\n\r\n", broken},
        {"5\r\nhello\n0\r\n\r\n", broken},
        {"0\r\nTrailer: x\r\n\r\n", broken},
        {"5;" + std::string(2000, 'x'), broken},
    };
    for (const ChunksCase& each : cases) {
        ChunkedBody atOnce;
        const std::size_t used = atOnce.take(each.body);
        ChunkedBody byteByByte;
        std::size_t usedByByte = 0;
        for (const char byte : each.body) {
            // Stops where the body does: of the body with a GET behind it, the 33rd byte is not
            // offered.
            if (byteByByte.state() != coming) break;
            usedByByte += byteByByte.take(std::string_view(&byte, 1));
        }
        const std::string shown = each.body.substr(0, 40);
        EXPECT_EQ(atOnce.state(), each.state) << shown;
        EXPECT_EQ(byteByByte.state(), each.state) << shown;
        if (each.state == whole) {
            EXPECT_EQ(used, each.used) << shown;
            EXPECT_EQ(usedByByte, each.used) << shown;
        }
        if (each.state != broken) {
            EXPECT_EQ(atOnce.dataBytes(), each.dataBytes) << shown;
        }
    }
}

}  // namespace
}  // namespace bw::test
