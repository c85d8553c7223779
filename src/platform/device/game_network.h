/// Stands in for a phone's game network. It logs the player in a moment after it is asked, and notes what it
/// is told.
#pragma once

#include "platform/base/event_loop.h"

#include <map>

namespace bw {

class GameNetwork {
public:
    struct Request {
        std::string command;
        std::map<std::string, std::string> fields;

        bool operator==(const Request&) const = default;
    };

    explicit GameNetwork(EventLoop& loop) : loop_(loop) {}

    bool acceptsLogin = true;
    std::vector<Request> requests;

    Handle init(const std::string& provider, std::function<void(bool loggedIn)> listener) {
        request("init", {{"provider", provider}});
        return loop_.after(100ms, std::bind_front(std::move(listener), acceptsLogin));
    }

    void request(std::string command, std::map<std::string, std::string> fields) {
        requests.push_back({std::move(command), std::move(fields)});
    }

    void show(const std::string& view) { request("show", {{"view", view}}); }

private:
    EventLoop& loop_;
};

}  // namespace bw
