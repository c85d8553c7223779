/*
 * Answers each HTTP request from the scripts of a test and keeps a record of it, with one mutex
 * guarding what the threads share. The listener's threads come in through respond, which notes the
 * request, picks the next answer, waits out its delay, cuts it to the range asked for and hands it
 * to the HTTP library. Meanwhile the test sets scripts and reads the requests through StubServer.
 */
#include "support/stub_server.h"

#include "platform/base/utf8.h"
#include "server/listener.h"

#include <fmt/core.h>

#include <condition_variable>

namespace bw::test {
namespace {

constexpr int kThreads = 4;

// Header names are folded to lower case, so a test can look them up however the client spelled
// them. Of equal names the last one read stays.
StubRequest record(const httplib::Request& request, const std::string& body) {
    StubRequest seen{
        request.method, request.path, request.target, {request.params.begin(), request.params.end()}};
    for (const auto& [name, value] : request.headers) seen.headers[utf8::lowerCase(name)] = value;
    seen.body = body;
    return seen;
}

void cutToRange(StubAnswer& answer, const std::string& range) {
    const std::size_t from = std::stoul(range.substr(range.find('=') + 1));
    const std::size_t size = answer.body.size();
    answer.status = from < size ? 206 : 416;
    answer.headers["Content-Range"] =
        from < size ? fmt::format("bytes {}-{}/{}", from, size - 1, size) : fmt::format("bytes */{}", size);
    answer.body.erase(0, from);
}

void send(const StubAnswer& answer, httplib::Response& response) {
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (answer.body.empty()) return;

    // To the library a provider that gives up is a reason to hang up, which also ends a whole body well.
    const auto sendAndHangUp = [part = answer.body.substr(0, answer.cutOffAfter.value_or(std::string::npos))](
                                   httplib::DataSink& sink) {
        sink.write(part.data(), part.size());
        return false;
    };
    // With a body of 10 bytes and cutOffAfter 4, the length announced is 10 but 4 bytes go out.
    // The lambdas hold copies, because the library calls them after respond has returned.
    if (answer.announcesLength) {
        response.set_content_provider(answer.body.size(), "application/octet-stream",
                                      [=](auto, auto, auto& sink) { return sendAndHangUp(sink); });
    } else {
        response.set_content_provider("application/octet-stream",
                                      [=](auto, auto& sink) { return sendAndHangUp(sink); });
    }
}

}  // namespace

struct StubServer::State {
    void respond(const httplib::Request& request, const std::optional<std::string>& body,
                 httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back(record(request, body.value_or("")));
        StubAnswer answer = nextAnswer(request.path);
        // The wait releases the mutex, so other requests and the test go on meanwhile. The request
        // is already recorded and its answer taken.
        if (answer.delay > 0ms) ending.wait_for(lock, answer.delay, [this] { return ended; });
        if (answer.honoursRange && request.has_header("Range"))
            cutToRange(answer, request.get_header_value("Range"));
        send(answer, response);
    }

    // The caller must hold the mutex. Answers 500 and 200 give 500, 200, 200 and so on. A script
    // without answers is passed over for a shorter prefix.
    StubAnswer nextAnswer(const std::string& path) {
        // Of two prefixes of one path, the longer sorts later.
        for (auto script = scripts.rbegin(); script != scripts.rend(); ++script) {
            auto& [prefix, answers] = *script;
            if (!path.starts_with(prefix) || answers.empty()) continue;
            StubAnswer answer = answers.front();
            if (answers.size() > 1) answers.erase(answers.begin());
            return answer;
        }
        return {.status = 404};
    }

    std::mutex mutex;
    std::condition_variable ending;
    bool ended = false;
    std::map<std::string, std::vector<StubAnswer>> scripts;
    std::vector<StubRequest> requests;
    // Stays last, so that it starts after the fields that respond uses and is destroyed before
    // them.
    Listener listener{"127.0.0.1", 0, kThreads, std::bind_front(&State::respond, this)};
};

StubServer::StubServer() : state_(std::make_unique<State>()) {}

StubServer::~StubServer() {
    // This lock ends with the body, before state_ is destroyed, so that woken threads can take the
    // mutex again and finish.
    const std::lock_guard lock(state_->mutex);
    state_->ended = true;
    state_->ending.notify_all();
}

std::string StubServer::url(const std::string& path) const {
    return state_->listener.url() + path;
}

void StubServer::script(const std::string& prefix, std::vector<StubAnswer> answers) {
    const std::lock_guard lock(state_->mutex);
    state_->scripts[prefix] = std::move(answers);
}

std::vector<StubRequest> StubServer::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

}  // namespace bw::test
