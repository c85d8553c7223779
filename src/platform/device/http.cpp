/*
 * Runs requests over one libcurl multi handle, driven by its caller. `request` only queues a
 * transfer; `deliver` and `settle` start it, move its bytes and hand the results to the callbacks
 * through `loop.dispatch`. Each pass works on a copy of the list from `underWay`, which first
 * drops the transfers that are no longer active.
 */
#include "platform/device/http.h"

#include "platform/device/http_transfer.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

/// A wait ends sooner when a socket or one of libcurl's timers needs attention.
constexpr Millis kLongestWait = 1s;

}  // namespace

struct Http::Client {
    using TransferPtr = std::shared_ptr<HttpTransfer>;

    explicit Client(EventLoop& eventLoop) : loop(eventLoop) {}

    ~Client() {
        // Cancelling takes each easy handle out of `multi`, which has to happen before that is
        // cleaned up.
        for (const TransferPtr& transfer : transfers) transfer->cancel();
        if (multi) curl_multi_cleanup(multi);
    }

    /// A copy, oldest first, since callbacks make and cancel requests.
    std::vector<TransferPtr> underWay() {
        const std::vector<TransferPtr> all = std::exchange(transfers, {});
        std::ranges::copy_if(all, std::back_inserter(transfers), &Pending::active);
        return transfers;
    }

    void start(HttpTransfer& transfer) {
        if (!multi) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            multi = curl_multi_init();
        }
        transfer.start(multi);
    }

    void exchangeBytes() {
        int running = 0;
        curl_multi_perform(multi, &running);
        HttpTransfer::collect(multi);
    }

    void wait(Millis longest) {
        // Rounded up: 0.4 ms cut down to 0 would make the poll return at once and the caller's
        // loop spin.
        const double ms = std::ceil(std::min(longest, kLongestWait).count());
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(ms), nullptr);
    }

    void handOverPiece(HttpTransfer& transfer) {
        const auto& onPiece = transfer.request().onPiece;
        if (!onPiece || !transfer.active()) return;
        if (const auto piece = transfer.takePiece()) loop.dispatch([&] { onPiece(*piece); });
    }

    // The last piece goes out first, then the progress, then the end. Any callback may cancel the
    // transfer, so `active` is asked again before each step.
    void report(HttpTransfer& transfer) {
        handOverPiece(transfer);
        const HttpRequest& request = transfer.request();
        if (const auto progress = transfer.takeProgress();
            progress && request.onProgress && transfer.active()) {
            loop.dispatch([&] { request.onProgress(progress->done, progress->total); });
        }
        if (!transfer.active() || !transfer.isOver()) return;
        // No longer active from here on, so it cannot be reported twice.
        transfer.cancel();
        const HttpResponse response = transfer.takeResponse();
        if (request.onDone) loop.dispatch([&] { request.onDone(response); });
    }

    // Drives one transfer to its end without starting others. `onPiece` may cancel it, hence the
    // second check before the wait.
    void complete(HttpTransfer& transfer) {
        start(transfer);
        for (exchangeBytes(); transfer.active() && !transfer.isOver(); exchangeBytes()) {
            handOverPiece(transfer);
            if (transfer.active()) wait(kLongestWait);
        }
        report(transfer);
    }

    EventLoop& loop;
    CURLM* multi = nullptr;  ///< Made for the first request.
    std::vector<TransferPtr> transfers;
};

Http::Http(EventLoop& loop) : client_(std::make_unique<Client>(loop)) {}

Http::~Http() = default;

Handle Http::request(HttpRequest request, Origin origin) {
    return Handle(
        client_->transfers.emplace_back(std::make_shared<HttpTransfer>(std::move(request), origin)));
}

bool Http::busy() const {
    return std::ranges::any_of(client_->transfers, &Pending::active);
}

void Http::deliver() {
    const auto transfers = client_->underWay();
    // Before the first request there is no `multi` to work with.
    if (transfers.empty()) return;
    for (const auto& transfer : transfers) client_->start(*transfer);
    client_->exchangeBytes();
    for (const auto& transfer : transfers) client_->report(*transfer);
}

bool Http::settle(std::optional<Millis> limit) {
    if (!limit) {
        // Read anew each round, so requests made by callbacks get their turn after the older ones.
        for (auto open = client_->underWay(); !open.empty(); open = client_->underWay()) {
            client_->complete(*open.front());
        }
        return true;
    }

    const auto deadline = std::chrono::steady_clock::now() + *limit;
    // Even a limit of 0 gets one `deliver`, and the result is true if that leaves nothing open.
    for (deliver(); busy(); deliver()) {
        const Millis left = deadline - std::chrono::steady_clock::now();
        if (left <= 0ms) return false;
        // What the answers led to has not started yet, so nothing would end a long wait for it.
        client_->wait(std::min<Millis>(left, 5ms));
    }
    return true;
}

}  // namespace bw
