/// The length of an MP3 file, read from its frame headers without decoding anything.
#pragma once

#include "platform/base/time.h"

#include <optional>
#include <string_view>

namespace bw {

/// Nothing when the bytes hold no whole frame of sound where the first should be.
std::optional<Millis> mp3Length(std::string_view bytes);

}  // namespace bw
