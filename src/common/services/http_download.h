/// Downloads a large file piece by piece. What was left half done is taken up where it stopped.
#pragma once

#include "platform/device/files.h"
#include "platform/device/http.h"

namespace bw {
class Platform;
}

namespace bw::sptools {

struct DownloadParams {
    std::string url;
    std::string filename;
    Dir dir = Dir::documents;
    std::function<void(const std::map<std::string, std::string>& headers)>
        onHeader;  ///< Names in lower case.
    std::function<void(std::int64_t received, std::int64_t total)> onProgress;
    std::function<void()> onFinished;
    std::function<void()> onError;  ///< After the second try has failed too.
};

/// Throws `std::invalid_argument` for a file name that leads out of its folder.
Handle httpDownload(Platform& platform, DownloadParams params, Origin origin = Origin::here());

}  // namespace bw::sptools
