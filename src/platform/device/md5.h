/// MD5, for naming cached files. It protects nothing.
#pragma once

#include <string>
#include <string_view>

namespace bw {

/// Thirty-two lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

}  // namespace bw
