/*
 * Has the library write the digest as text into a stack buffer, which is copied into the returned
 * string.
 */
#include "platform/device/md5.h"

#include <md5.h>

#include <array>

namespace bw {

std::string md5Hex(std::string_view bytes) {
    std::array<char, MD5_DIGEST_STRING_LENGTH> digest{};
    return MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), digest.data());
}

}  // namespace bw
