/// Putting values into web addresses.
#pragma once

#include <string>
#include <string_view>

namespace bw {

/// Percent-encodes whatever could end the value, or change the path or the query around it.
std::string urlValue(std::string_view value);

}  // namespace bw
