/*
 * Checks md5Hex against fixed digests, for no bytes up to more than one block.
 */
#include "platform/device/md5.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

TEST(Md5, GivesTheKnownDigestsOfAnyBytes) {
    // The last input carries its length of 3, since a std::string made from the bare literal would
    // end at the zero byte.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        // Longer than one block of 64 bytes.
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {{"a\0b", 3}, "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& [bytes, digest] : cases) EXPECT_EQ(md5Hex(bytes), digest) << bytes;
}

}  // namespace
}  // namespace bw::test
