/*
 * Routes each HTTP request by its path and turns the outcome into a response. Server only holds a
 * Site, which owns the options, the store of copies and the listener. The listener is given
 * respond to call, respond picks upload or download, and these ask the store or build the
 * configuration from the options' clock and version.
 */
#include "server/server.h"

#include "server/cloud_store.h"
#include "server/listener.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr std::string_view kConfigurationPath = "/ad/ad.php";
constexpr std::string_view kUploadPath = "/cloud/sync.php";
constexpr std::string_view kDownloadFolder = "/cloud/data/";

}  // namespace

struct Server::Site {
    // The listener gets a pointer to this Site, so the Site must stay at one address, which the
    // unique_ptr in Server gives it.
    explicit Site(ServerOptions given)
        : options(std::move(given)), copies(options.dataDir),
          listener(options.host, options.port, options.threads, std::bind_front(&Site::respond, this),
                   options.gate) {}

    void respond(const httplib::Request& request, const std::optional<std::string>& body,
                 httplib::Response& response) {
        const bool isUpload = request.path == kUploadPath;
        const CloudAnswer answer = isUpload ? upload(request, body) : download(request);
        response.status = answer.status;
        response.set_content(answer.body,
                             !isUpload && answer.status == 200 ? "application/json" : "text/plain");
        response.set_header("Cache-Control", "no-store");
    }

    CloudAnswer upload(const httplib::Request& request, const std::optional<std::string>& body) {
        if (request.method != "POST") return {405, "A copy is sent with POST."};
        if (!body) return {413, "A copy is 1 MB at most."};
        return copies.put(request.get_param_value("appid"), request.get_param_value("gcid"), *body);
    }

    CloudAnswer download(const httplib::Request& request) const {
        const std::string_view path = request.path;
        // Checked before the method, so an unknown path is 404 for a POST too.
        if (path != kConfigurationPath && !path.starts_with(kDownloadFolder)) return {404, ""};
        if (request.method != "GET" && request.method != "HEAD") return {405, "This is fetched with GET."};
        if (path != kConfigurationPath) return copies.get(path.substr(kDownloadFolder.size()));
        // Doubled braces print as one: a clock at 1700000000 and a `ver` of 1.5 give
        // {"svr_time":1700000000,"ver":1.5,"list":[]}.
        return {200, fmt::format(R"({{"svr_time":{},"ver":{},"list":[]}})", options.clock(), options.ver)};
    }

    const ServerOptions options;
    CloudStore copies;
    Listener listener;  ///< Last, since its threads use the rest.
};

Server::Server(ServerOptions options) : site_(std::make_unique<Site>(std::move(options))) {}

// Defined here because the unique_ptr needs the whole of Site to delete it.
Server::~Server() = default;

int Server::port() const {
    return site_->listener.port();
}

std::string Server::url() const {
    return site_->listener.url();
}

}  // namespace bw
