/*
 * Fetches a file over HTTP and appends each piece to disk as it arrives, so the file's size is
 * itself the record of how far it got. attempt() sends a request, the first piece or the end of
 * the answer goes through begin(), take() stores pieces, and end() compares what came with what
 * was promised. The paths then meet in finish() or fail(), which use a timer in the same `step_`
 * as the request. report() closes the download with one outcome.
 */
#include "common/services/http_download.h"

#include "common/core/value.h"
#include "platform/platform.h"

#include <fmt/core.h>

namespace bw::sptools {
namespace {

constexpr int kTries = 2;
constexpr Millis kPause = 100ms;
constexpr Millis kTimeOut = 30min;

constexpr int kWholeFile = 200;
constexpr int kRestOfFile = 206;
constexpr int kNothingLeft = 416;

/// Lives in the callbacks of its current request or timer.
class Download final : public Pending, public std::enable_shared_from_this<Download> {
public:
    Download(Platform& platform, DownloadParams params, Origin origin)
        : Pending(origin), platform_(platform), params_(std::move(params)),
          file_(platform.files.path(params_.dir, params_.filename)) {}

    // Used for the first try and for the second. With 1000 bytes on disk it asks for
    // "bytes=1000-"; with no file, or an empty one, it asks for the whole without a Range header.
    void attempt() {
        std::error_code missing;
        const auto size = fs::file_size(file_, missing);
        received_ = missing ? 0 : static_cast<std::int64_t>(size);
        // Empty again, so that this attempt's answer is judged by its own head.
        total_.reset();

        HttpRequest request{.url = params_.url, .timeout = kTimeOut};
        if (received_ > 0) request.headers["Range"] = fmt::format("bytes={}-", received_);
        request.onPiece = [self = shared_from_this()](const HttpResponse& piece) { self->take(piece); };
        request.onDone = [self = shared_from_this()](const HttpResponse& response) { self->end(response); };
        step_ = platform_.http.request(std::move(request), origin());
    }

private:
    void onCancelled() override { step_.cancel(); }

    /// False when the download does not go on with this answer's body.
    bool begin(const HttpResponse& head) {
        if (params_.onHeader) params_.onHeader(head.headers);
        // The header callback may have cancelled the download; nothing must be written or started
        // after that.
        if (!active()) return false;

        const auto header = head.headers.find("content-length");
        // A length that is missing or does not read as a number becomes 0, and a 200 or 206 with
        // that counts as a failed try.
        const auto length =
            header == head.headers.end() ? 0 : floorToInt64(toNumber(header->second).value_or(0));
        // The range began at or past the end of the file on the server, so what is on disk is
        // taken as complete.
        if (head.status == kNothingLeft && received_ > 0) {
            finish();
        } else if ((head.status != kWholeFile && head.status != kRestOfFile) || length <= 0) {
            fail();
        } else {
            // A server that ignores the range starts from the beginning, and so must the file.
            if (head.status == kWholeFile) {
                removeFile(file_);
                received_ = 0;
            }
            // A 206 brings the length of the rest alone: 1000 on disk and 500 to come make 1500.
            // The length is capped so that the sum cannot overflow.
            total_ = received_ + std::min(length, INT64_MAX - received_);
        }
        return total_.has_value();
    }

    void take(const HttpResponse& piece) {
        if (!total_ && !begin(piece)) return;
        // A true result is a write error, which uses up a try like a network error does.
        if (appendFile(file_, piece.body)) return fail();
        received_ += std::ssize(piece.body);
        if (params_.onProgress) params_.onProgress(received_, *total_);
    }

    void end(const HttpResponse& response) {
        if (response.error) return fail();
        // An answer without a body brings no piece, so its head is first looked at here.
        if (!total_ && !begin(response)) return;
        // A connection that closes early is a failure even without a reported error. The part
        // already on disk stays, and the next attempt goes on from it.
        received_ < *total_ ? fail() : finish();
    }

    void finish() {
        step_ = platform_.loop.after(kPause,
                                     [self = shared_from_this()] { self->report(self->params_.onFinished); });
    }

    void fail() {
        // The count is never reset, so the two tries cover the whole download, however far the
        // first one came.
        if (++failures_ >= kTries) return report(params_.onError);
        step_ = platform_.loop.after(kPause, [self = shared_from_this()] { self->attempt(); });
    }

    void report(const std::function<void()>& outcome) {
        // Ended before the callback runs, so the callback already finds the download over.
        cancel();
        if (outcome) outcome();
    }

    Platform& platform_;
    DownloadParams params_;
    fs::path file_;
    std::int64_t received_ = 0;
    std::optional<std::int64_t> total_;  ///< Known once this attempt's answer has begun.
    int failures_ = 0;
    Handle step_;
};

}  // namespace

Handle httpDownload(Platform& platform, DownloadParams params, Origin origin) {
    const auto download = std::make_shared<Download>(platform, std::move(params), origin);
    download->attempt();
    return Handle(download);
}

}  // namespace bw::sptools
