/// One request on its way, over libcurl. For `Http` alone.
#pragma once

#include "platform/device/http.h"

#include <curl/curl.h>

namespace bw {

class HttpTransfer final : public Pending {
public:
    struct Progress {
        std::int64_t done = 0;
        std::int64_t total = 0;

        bool operator==(const Progress&) const = default;
    };

    HttpTransfer(HttpRequest request, Origin origin);
    ~HttpTransfer() override { disconnect(); }

    const HttpRequest& request() const { return request_; }

    /// Joins `multi`, unless it has already or is over.
    void start(CURLM* multi);

    /// Ends the transfers that `multi` has done with.
    static void collect(CURLM* multi);

    bool isOver() const { return over_; }

    /// Nothing when it stands where it stood at the last call.
    std::optional<Progress> takeProgress();

    /// The answer with the part of its body that came since the last call; nothing when none did.
    std::optional<HttpResponse> takePiece();

    /// Of a transfer that is over. Puts a download into its file.
    HttpResponse takeResponse();

private:
    void onCancelled() override { disconnect(); }

    void setAddress();
    void setMessage();
    void readStatus();
    void finish(CURLcode result);
    void fail(std::string why);
    void disconnect();

    static std::size_t onHeader(char* bytes, std::size_t, std::size_t count, void* transfer);
    static std::size_t onBody(char* bytes, std::size_t, std::size_t count, void* transfer);
    static int onProgress(void* transfer, curl_off_t toGet, curl_off_t got, curl_off_t, curl_off_t sent);

    HttpRequest request_;
    HttpResponse response_;
    Progress progress_;
    Progress reported_;
    bool over_ = false;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headerLines_ = nullptr;
};

}  // namespace bw
