/*
 * Carries one request through libcurl, from the checks in the constructor to the response that
 * `Http` takes. `start` sets up an easy handle and adds it to the shared multi handle; the static
 * callbacks then fill `response_` and `progress_` through the object pointer given to libcurl.
 * `collect` picks up finished transfers and calls `finish`, which sets `over_` and frees the
 * handle. A request that fails in the constructor is over before it starts, and its error is
 * reported like any other. While connected, the object must stay where it is, since libcurl holds
 * pointers into it.
 */
#include "platform/device/http_transfer.h"

#include "platform/base/file_io.h"
#include "platform/base/utf8.h"
#include "platform/device/system.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

namespace bw {
namespace {

constexpr long kMaxRedirects = 5;
constexpr std::size_t kMaxHeaders = 200;

/// Naming any host overrides the user's own list, so that one is passed on.
std::string hostsWithoutProxy() {
    const char* users = std::getenv("no_proxy");
    if (!users) users = std::getenv("NO_PROXY");
    // libcurl takes "*" as every host only when it stands alone, so it is not joined to the list.
    if (users && std::string_view(users) == "*") return users;
    return fmt::format("localhost,127.0.0.0/8,::1,{}", users ? users : "");
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // In blank text nothing is found: `min` turns npos into the full size, and below npos + 1
    // wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, Origin origin)
    : Pending(origin), request_(std::move(request)) {
    if (!isWebAddress(request_.url)) fail("Not a web address");
    for (const auto& [name, value] : request_.headers) {
        // A line break would end the header early and send the rest of it as a line of its own.
        if (hasLineBreak(name) || hasLineBreak(value)) fail("A line break in a header");
    }
    if (request_.uploadFrom) {
        auto bytes = readFile(*request_.uploadFrom);
        if (!bytes) fail(fmt::format("Cannot read {}", request_.uploadFrom->string()));
        request_.body = std::move(bytes).value_or("");
    }
}

void HttpTransfer::start(CURLM* multi) {
    // `Http::deliver` calls this on each pass, so a transfer that has joined already must come
    // through unchanged.
    if (over_ || easy_) return;
    multi_ = multi;
    easy_ = curl_easy_init();
    setAddress();
    setMessage();
    // Leads `collect` from libcurl's message back to this object.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    // libcurl leaves the progress function uncalled unless this is 0.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    // A handle that was not added never brings a message for `collect`, so it is ended here.
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) finish(CURLE_FAILED_INIT);
}

void HttpTransfer::setAddress() {
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An upload that a redirect turned into a GET would look as if it had succeeded.
    curl_easy_setopt(easy_, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    // To libcurl 0 means no limit, so anything below 1 ms is raised to 1.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request_.timeout.count())));
    // Requests are minutes apart: an open connection would only tie up the server.
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    // A cancel does not wait for a name server that is slow to answer.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
}

void HttpTransfer::setMessage() {
    // These fields make the request a POST; for a PUT with a body, the custom name below replaces
    // the word. A POST without a body comes here too and sends a length of 0.
    if (!request_.body.empty() || request_.method == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        // libcurl does not copy these bytes: `request_.body` must stay unchanged until
        // `disconnect`.
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    }
    // Without this libcurl would wait for a body that the answer to a HEAD never has.
    if (request_.method == "HEAD") curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    if (request_.method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request_.method.c_str());

    // Lines without a value take out the headers that libcurl would add of itself.
    for (const char* line : {"Expect:", "Content-Type:"})
        headerLines_ = curl_slist_append(headerLines_, line);
    for (const auto& [name, value] : request_.headers) {
        headerLines_ = curl_slist_append(headerLines_, fmt::format("{}: {}", name, value).c_str());
    }
    // Only the pointer is kept, so the list has to live as long as the handle.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerLines_);
}

void HttpTransfer::collect(CURLM* multi) {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value, because `finish` removes the handle and the message does
        // not outlive that.
        static_cast<HttpTransfer*>(transfer)->finish(message->data.result);
    }
}

void HttpTransfer::readStatus() {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
}

void HttpTransfer::finish(CURLcode result) {
    // Has to come before `disconnect`, while there is a handle to ask. A status such as 404 is no
    // error here: only libcurl's own result is.
    readStatus();
    if (result != CURLE_OK) fail(curl_easy_strerror(result));
    over_ = true;
    disconnect();
}

void HttpTransfer::fail(std::string why) {
    // The first cause stays. When `onBody` refuses a long answer, libcurl's general write error
    // comes after it and must not hide it.
    if (!response_.error) response_.error = std::move(why);
    over_ = true;
}

// Called after the end, on a cancel and by the destructor; whichever comes first does the work.
// The header list goes last, since the handle points to it.
void HttpTransfer::disconnect() {
    if (!easy_) return;
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(std::exchange(easy_, nullptr));
    curl_slist_free_all(std::exchange(headerLines_, nullptr));
}

std::optional<HttpTransfer::Progress> HttpTransfer::takeProgress() {
    if (progress_.done == 0 || progress_ == reported_) return std::nullopt;
    return reported_ = progress_;
}

std::optional<HttpResponse> HttpTransfer::takePiece() {
    if (response_.body.empty()) return std::nullopt;
    // Once `finish` has run there is no handle, but the status has been read.
    if (easy_) readStatus();
    // Empties the stored body, so the limit in `onBody` counts only what has come since the last
    // piece.
    return HttpResponse{std::nullopt, response_.status, response_.headers, std::exchange(response_.body, {})};
}

HttpResponse HttpTransfer::takeResponse() {
    if (request_.downloadTo) {
        // Taken out even after an error, so the response for a download has no body. A failed
        // write becomes the response's error.
        const std::string bytes = std::exchange(response_.body, {});
        const auto error = response_.error ? std::error_code() : writeFile(*request_.downloadTo, bytes);
        if (error) fail(fmt::format("Cannot write {}: {}", request_.downloadTo->string(), error.message()));
    }
    return std::move(response_);
}

// Gets one whole header line per call. "Content-Type: text/html" is stored as "content-type" with
// "text/html", and a repeated name keeps its last value. Returning anything but `count` makes
// libcurl break off.
std::size_t HttpTransfer::onHeader(char* bytes, std::size_t, std::size_t count, void* transfer) {
    auto& headers = static_cast<HttpTransfer*>(transfer)->response_.headers;
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // Those so far were a redirect's.
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // A server that sends headers without end is cut off like one that sends too long a body.
        if (headers.size() >= kMaxHeaders) return 0;
        headers[utf8::lowerCase(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    }
    return count;
}

std::size_t HttpTransfer::onBody(char* bytes, std::size_t, std::size_t count, void* transfer) {
    HttpResponse& response = static_cast<HttpTransfer*>(transfer)->response_;
    if (response.body.size() + count > Http::kMaxAnswerBytes) {
        response.error = "The answer is too long";
        return 0;
    }
    response.body.append(bytes, count);
    return count;
}

int HttpTransfer::onProgress(void* transfer, curl_off_t toGet, curl_off_t got, curl_off_t, curl_off_t sent) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    const auto toSend = static_cast<std::int64_t>(self.request_.body.size());
    // With a body of 500 bytes of which 200 are sent this is {200, 500}, and the answer is not
    // counted. Without a body it follows the answer.
    self.progress_ = toSend > 0 ? Progress{sent, toSend} : Progress{got, toGet};
    return 0;
}

}  // namespace bw
