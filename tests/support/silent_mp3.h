/// Sound files for tests that only need them to last a while.
#pragma once

#include "platform/base/time.h"

#include <string>

namespace bw::test {

/// The bytes of an MP3 file of silence. Its length is rounded up to whole frames of 24 ms.
inline std::string silentMp3(Millis length) {
    std::string frame = "\xFF\xFB\x14\xC0";  // 32 kbit/s, 48 kHz, mono
    frame.resize(96);
    std::string bytes;
    for (Millis done{}; done < length; done += 24ms) bytes += frame;
    return bytes;
}

}  // namespace bw::test
