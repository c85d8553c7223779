/*
 * Records each request in `calls` and, for tweets and Facebook, schedules an answer on the event
 * loop after a fixed delay. The listener is therefore never called from within the request itself,
 * and the caller gets the handle of the pending answer.
 */
#include "platform/device/social.h"

#include "platform/base/file_io.h"

namespace bw {
namespace {

constexpr Millis kAnswerTime = 100ms;

}  // namespace

void Social::showMailForm(const std::string& subject, const std::string& body, const fs::path& attachment) {
    calls.push_back({"mail", "form", {{"subject", subject}, {"body", body}, {"attachment", attachment}}});
}

Handle Social::showTweetForm(const std::string& message, const std::string& url, const fs::path& image,
                             std::function<void(std::string_view)> onClosed) {
    calls.push_back({"twitter", "form", {{"message", message}, {"url", url}, {"image", image}}});
    // `playerAgrees` is read now, so changing it during the delay does not alter this answer.
    return loop_.after(kAnswerTime,
                       std::bind_front(std::move(onClosed), playerAgrees ? "sent" : "cancelled"));
}

bool Social::shareToInstagram(const fs::path& image, const std::string& link, const std::string& message) {
    calls.push_back({"instagram", "share", {{"image", image}, {"link", link}, {"message", message}}});
    // Agreement is not enough: a missing image fails too, though the call has been noted by then.
    return playerAgrees && isFile(image);
}

Handle Social::askFacebook(FacebookEvent::Type type, const std::string& action, Fields fields,
                           FacebookListener listener) {
    calls.push_back({"facebook", action, std::move(fields)});
    FacebookEvent answer{type, type == FacebookEvent::Type::dialog ? "post_id=1" : ""};
    // A queued answer replaces the usual one entirely, its type included, and is used up by one
    // request.
    if (!facebookAnswers.empty()) {
        answer = facebookAnswers.front();
        facebookAnswers.pop_front();
    }
    return loop_.after(kAnswerTime, std::bind_front(std::move(listener), answer));
}

}  // namespace bw
