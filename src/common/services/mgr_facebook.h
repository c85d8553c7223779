/// Logs in to Facebook and then posts: one command at a time. In the simulator an alert asks how it went.
#pragma once

#include "platform/device/files.h"
#include "platform/device/social.h"

namespace bw {

struct Core;

class MgrFacebook {
public:
    struct Post {
        std::string link, picture, name, caption, description;
    };

    struct Outcome {
        std::function<void()> onSucceeded, onFailed;
    };

    MgrFacebook(Core& core, Social& social) : core_(core), social_(social) {}

    void init() {
        cancel();
        showDialog = true;
    }

    bool showDialog = false;  ///< Posts may go by the feed dialog.

    /// Each is refused, and calls nothing, while another is pending.
    void postToWallDialog(const Post& post, Outcome outcome);
    void postToWallDirect(const Post& post, Outcome outcome);
    void uploadLocalImage(const std::string& filename, Dir baseDir, const std::string& message,
                          Outcome outcome);
    void uploadScreenSnap(const std::string& message, Outcome outcome);

    /// Drops the pending command, and calls nothing.
    void cancel();
    bool isBusy() const { return cmd_.has_value(); }

    void FacebookListener(const FacebookEvent& event);

private:
    struct Command {
        FacebookEvent::Type type;  ///< A dialog or a request.
        std::string action;
        Fields attachment;
        Outcome outcome;
    };

    bool refuses();
    void begin(Command command);
    void login();
    void ask(FacebookEvent::Type type, const std::string& action, Fields fields);
    void onLogin();
    void onDialog(const std::string& response);
    void showError(const std::string& error);
    void finish(bool succeeded);

    Core& core_;
    Social& social_;
    std::optional<Command> cmd_;
    Scope pending_;
    Handle errorAlert_;
};

}  // namespace bw
