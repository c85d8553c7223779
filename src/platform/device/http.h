/// The HTTP client. Requests run beside the game and answer on the event thread.
#pragma once

#include "platform/base/event_loop.h"

#include <filesystem>
#include <map>
#include <optional>

namespace bw {

struct HttpResponse {
    std::optional<std::string> error;  ///< A network error: no whole answer came, whatever its status.
    int status = 0;
    std::map<std::string, std::string> headers;  ///< Names in lower case.

    /// Empty when it was meant for a file. After a network error, the part that came.
    std::string body;
};

struct HttpRequest {
    std::string url;  ///< Only http and https.
    std::string method = "GET";
    std::map<std::string, std::string> headers;
    std::string body;

    /// Sends this file's bytes, as they are now, in place of `body`.
    std::optional<std::filesystem::path> uploadFrom;

    /// Takes the answer's body, whatever its status. The file is replaced just before `onDone`, and left
    /// alone after a network error or a cancel.
    std::optional<std::filesystem::path> downloadTo;

    Millis timeout = 30s;  ///< In real time, for the whole exchange.

    /// Bytes so far and in all (0 if unknown): of the body sent if there is one, else of the answer.
    std::function<void(std::int64_t done, std::int64_t total)> onProgress;
    std::function<void(const HttpResponse&)> onDone;

    /// Takes the answer piece by piece, each as the `body`, also when it then breaks off. `onDone` gets none
    /// of it.
    std::function<void(const HttpResponse&)> onPiece;
};

class Http {
public:
    /// A longer answer is a network error.
    static constexpr std::size_t kMaxAnswerBytes = 16 << 20;

    explicit Http(EventLoop& loop);
    ~Http();

    /// Never calls back before it has returned, not even for an address that makes no sense.
    Handle request(HttpRequest request, Origin origin = Origin::here());

    bool busy() const;

    /// Calls back for whatever has come, without waiting. Requests move only in here and in `settle`.
    void deliver();

    /// Waits for every request, also those that the answers lead to. They run one by one in the order in
    /// which they were made and report progress once, so that a run repeats exactly. Under a limit, in
    /// real time, they run side by side, lest one that hangs use it up. False when it ran out.
    bool settle(std::optional<Millis> limit = std::nullopt);

private:
    struct Client;
    std::unique_ptr<Client> client_;
};

}  // namespace bw
