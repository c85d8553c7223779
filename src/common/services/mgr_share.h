/// Shares a message and one of the game's pictures to "facebook", "email", "instagram" or "twitter".
#pragma once

#include "common/services/mgr_facebook.h"
#include "platform/display/node.h"

namespace bw {

struct ShareContent {
    std::string title, message, link;
    std::string image;  ///< Its name under "res/".
};

class MgrShare {
public:
    MgrShare(Core& core, Social& social) : facebook(core, social), core_(core), social_(social) {}
    ~MgrShare() { endShare(); }

    MgrFacebook facebook;

    /// For analytics: the event "share" with the caller's record, after each share that went well.
    Signal<std::string_view, const Fields&> reported;

    /// Another service does nothing. An image whose name leads out of the resources is a failure.
    void share(const std::string& service, const ShareContent& content, std::optional<Fields> logData = {},
               std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});

    /// Nothing for e-mail, and for a service that is not known.
    std::optional<bool> canShare(std::string_view service) const;
    std::string getImageRes(std::string_view service, const std::string& image);

    /// Between these two, nothing on the screen takes touches.
    void beginShare();
    void endShare();

    /// Whether the Instagram plugin is there, as it is only on a real iOS device.
    bool loadInstagram() const;

private:
    fs::path mailAttachment(const std::string& image) const;
    void soon(std::function<void()> handler);

    Core& core_;
    Social& social_;
    Ref<Node> overlay_;
    Scope scope_;
};

}  // namespace bw
