/*
 * Carries out one Facebook command at a time. A post is stored in `cmd_`, a login is asked for,
 * and once the login answers, the stored command is sent; each answer comes back through
 * FacebookListener, which ends the command with finish() or takes the next step. `pending_` holds
 * the requests, timers and simulator alerts of the running command, so cancel() can drop them
 * together. On a simulator the login and the result are played by a timer and an alert.
 */
#include "common/services/mgr_facebook.h"

#include "common/core/core.h"
#include "common/core/sptools.h"
#include "platform/display/capture.h"
#include "platform/sdl/image_file.h"

namespace bw {
namespace {

using Type = FacebookEvent::Type;

constexpr Millis kLoginDelay = 100ms;
constexpr const char* kSuccessAddress = "fbconnect://success";
constexpr const char* kSnapFile = "screen.jpg";

Fields fieldsOf(const MgrFacebook::Post& post) {
    return {{"link", post.link},
            {"picture", post.picture},
            {"name", post.name},
            {"caption", post.caption},
            {"description", post.description}};
}

}  // namespace

void MgrFacebook::postToWallDialog(const Post& post, Outcome outcome) {
    Fields attachment = fieldsOf(post);
    // The page that the dialog goes to when it is done: the post's own link on iOS, a fixed
    // address elsewhere.
    attachment["redirect_uri"] = sptools::isiOS(core_.platform.device) ? post.link : kSuccessAddress;
    begin({Type::dialog, "feed", std::move(attachment), std::move(outcome)});
}

void MgrFacebook::postToWallDirect(const Post& post, Outcome outcome) {
    Fields attachment = fieldsOf(post);
    attachment["method"] = "POST";
    begin({Type::request, "me/feed", std::move(attachment), std::move(outcome)});
}

void MgrFacebook::uploadLocalImage(const std::string& filename, Dir baseDir, const std::string& message,
                                   Outcome outcome) {
    const fs::path source = core_.platform.files.path(baseDir, filename);
    begin({Type::request,
           "me/photos",
           {{"method", "POST"}, {"message", message}, {"source", source}, {"type", "image"}},
           std::move(outcome)});
}

void MgrFacebook::uploadScreenSnap(const std::string& message, Outcome outcome) {
    if (refuses()) return;  // before the picture of the pending upload is overwritten
    const Platform& platform = core_.platform;
    saveJpeg(captureScreen(platform.stage, platform.device.screen),
             platform.files.path(Dir::temp, kSnapFile));
    uploadLocalImage(kSnapFile, Dir::temp, message, std::move(outcome));
}

// A refused post is dropped with a line in the log; neither of its callbacks is called.
bool MgrFacebook::refuses() {
    if (isBusy()) core_.log.debug("error mgr_facebook busy!");
    return isBusy();
}

void MgrFacebook::begin(Command command) {
    if (refuses()) return;
    // Stored before the login, because onLogin takes the command from here.
    cmd_ = std::move(command);
    login();
}

// Ends the command silently: its outcome goes with it and is not called.
void MgrFacebook::cancel() {
    cmd_.reset();
    pending_.clear();
}

void MgrFacebook::login() {
    if (sptools::isSimulator(core_.platform.device)) {
        // Sends the same event that a real login would, and also later rather than within the
        // call, so the rest of the flow does not differ.
        pending_ += core_.platform.loop.after(kLoginDelay, [this] { FacebookListener({Type::login}); });
    } else {
        ask(Type::login, "login", {{"appId", core_.cfg.fbAppID}, {"permissions", "publish_actions"}});
    }
}

void MgrFacebook::ask(Type type, const std::string& action, Fields fields) {
    pending_ += social_.askFacebook(type, action, std::move(fields),
                                    std::bind_front(&MgrFacebook::FacebookListener, this));
}

void MgrFacebook::FacebookListener(const FacebookEvent& event) {
    if (event.isError) {
        showError(event.response);
        return finish(false);
    }
    switch (event.type) {
    case Type::login: return onLogin();
    case Type::request: return finish(true);
    case Type::dialog: return onDialog(event.response);
    // Nothing to do: the timer set in onDialog starts the new login without waiting for this
    // answer.
    case Type::logout: return;
    // An event of no known kind drops the command without calling its outcome.
    case Type::other: return cancel();
    }
}

void MgrFacebook::onLogin() {
    if (sptools::isSimulator(core_.platform.device)) {
        pending_ += core_.platform.alerts.show(
            {"facebook share simulator", "share  succeed or not?", {"YES", "NO"}, [this](int button) {
                 finish(button == 1);
             }});
    } else if (cmd_) {
        // The attachment is copied, not moved, since the same command may have to be sent again
        // after a stale login.
        ask(cmd_->type, cmd_->action, cmd_->attachment);
    }
}

// An answer with "post_id" is a success. One with "error_code=104" starts a new login, and
// anything else, such as a dialog closed without posting, counts as failed.
void MgrFacebook::onDialog(const std::string& response) {
    const bool posted = response.find("post_id") != std::string::npos;
    if (posted || response.find("error_code=104") == std::string::npos) return finish(posted);
    // The login has gone stale. The command stays, and runs again after a new one.
    ask(Type::logout, "logout", {});
    pending_ += core_.platform.loop.after(kLoginDelay, [this] { login(); });
}

void MgrFacebook::showError(const std::string& error) {
    const MgrLang& lang = core_.mgr_lang;
    // Kept apart from `pending_`, which finish() clears right after this; the alert would
    // otherwise be dropped along with the command.
    errorAlert_ = core_.platform.alerts.show(
        {lang.getString("shareerror_title_facebook"),
         error == "The request timed out." ? lang.getString("shareerror_message_facebook") : error,
         {lang.getString("shareerror_button_facebook")}});
}

void MgrFacebook::finish(bool succeeded) {
    // Over before the callback runs, which may post again.
    const Outcome outcome = cmd_ ? cmd_->outcome : Outcome();
    // Clears `cmd_`, which is why the outcome is copied out first.
    cancel();
    if (const auto& callback = succeeded ? outcome.onSucceeded : outcome.onFailed) callback();
}

}  // namespace bw
