/// Stands in for a phone's ways of sharing: its mail and tweet forms, and the Facebook and Instagram clients.
/// Nothing leaves the machine. Each notes what it was asked and, where the real one would, answers a moment
/// later.
#pragma once

#include "platform/base/event_loop.h"

#include <deque>
#include <filesystem>
#include <map>

namespace bw {

using Fields = std::map<std::string, std::string>;

struct SocialCall {
    std::string service;  ///< "mail", "twitter", "instagram" or "facebook".
    std::string action;
    Fields fields;
};

struct FacebookEvent {
    enum class Type { login, logout, request, dialog, other };

    Type type = Type::other;
    std::string response;  ///< With `isError`, what went wrong.
    bool isError = false;
};

class Social {
public:
    using FacebookListener = std::function<void(const FacebookEvent&)>;

    explicit Social(EventLoop& loop) : loop_(loop) {}

    std::vector<SocialCall> calls;

    /// Whether the player sends what a form or Instagram offers.
    bool playerAgrees = true;

    /// Given in turn in place of Facebook's usual answers, which report success.
    std::deque<FacebookEvent> facebookAnswers;

    void showMailForm(const std::string& subject, const std::string& body,
                      const std::filesystem::path& attachment);

    /// `onClosed` hears "sent" or "cancelled".
    Handle showTweetForm(const std::string& message, const std::string& url,
                         const std::filesystem::path& image,
                         std::function<void(std::string_view action)> onClosed);

    bool shareToInstagram(const std::filesystem::path& image, const std::string& link,
                          const std::string& message);

    /// `action` is "login", "logout", a graph path or a dialog's name.
    Handle askFacebook(FacebookEvent::Type type, const std::string& action, Fields fields,
                       FacebookListener listener);

private:
    EventLoop& loop_;
};

}  // namespace bw
