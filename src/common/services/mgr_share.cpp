/*
 * Sends a picture and a message to one of four services and brings every outcome back through two
 * handlers, succeed and fail. Both take the overlay down before they call the caller, and succeed
 * also emits the analytics record. Facebook calls them through its own manager; the other services
 * go through soon(), so the caller hears the result from the loop after share() has returned.
 */
#include "common/services/mgr_share.h"

#include "common/core/core.h"
#include "common/core/sptools.h"
#include "common/core/text_format.h"
#include "common/ui/backdrop.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr Millis kHandlerDelay = 50ms;
constexpr double kOverlayAlpha = 0.1;
constexpr double kFirstSystemWithTwitter = 5;

}  // namespace

void MgrShare::share(const std::string& service, const ShareContent& content, std::optional<Fields> logData,
                     std::function<void()> onSuccess, std::function<void()> onFailure) {
    // E-mail is let through by name, as canShare() has no answer for it. For the others only the
    // presence of an answer counts, so a service answered with false still goes on.
    if (service != "email" && !canShare(service).has_value()) return;
    // Has to come before succeed is made, which copies the record.
    if (logData) (*logData)["platform"] = service;
    const std::function<void()> succeed = [this, logData, onSuccess = std::move(onSuccess)] {
        // The overlay goes first, so that a callback which starts another share does not lose the
        // new one.
        endShare();
        if (logData) reported.emit("share", *logData);
        if (onSuccess) onSuccess();
    };
    const std::function<void()> fail = [this, onFailure = std::move(onFailure)] {
        endShare();
        if (onFailure) onFailure();
    };
    if (!Files::isSafeName(Dir::documents, content.image)) return soon(fail);
    const fs::path image = core_.platform.files.path(Dir::resource, "res/" + content.image);

    if (service == "facebook") {
        facebook.postToWallDialog(
            {content.link, getImageRes(service, content.image), content.title, content.message, " "},
            {succeed, fail});
    } else if (service == "email") {
        // Without a message the link is left out as well.
        const std::string body = content.message.empty() ? "" : content.message + '\n' + content.link;
        social_.showMailForm(content.title, body,
                             sptools::isAndroid(core_.platform.device) ? mailAttachment(content.image)
                                                                       : image);
        // Success means here that the form was asked for; whether a mail was sent is not known.
        soon(succeed);
    } else if (service == "instagram") {
        beginShare();
        soon(loadInstagram() && social_.shareToInstagram(image, content.link, content.message) ? succeed
                                                                                               : fail);
    } else {
        if (!sptools::isSimulator(core_.platform.device)) beginShare();
        // The handlers are captured by copy, because the form answers after share() has returned.
        scope_ +=
            social_.showTweetForm(content.message, content.link, image, [=, this](std::string_view action) {
                soon(action == "sent" ? succeed : fail);
            });
    }
}

/// On Android another app cannot read our resources, so the picture is shipped once more as NAME.txt and
/// copied into the documents. It goes into a folder of its own there, where no name can hit the save.
fs::path MgrShare::mailAttachment(const std::string& image) const {
    const Files& files = core_.platform.files;
    fs::path copy = files.path(Dir::documents, "shared/" + fs::path(image).filename().string());
    sptools::copyFile(files.path(Dir::resource, "res/" + image + ".txt"), copy);
    return copy;
}

std::optional<bool> MgrShare::canShare(std::string_view service) const {
    const Device& device = core_.platform.device;
    if (service == "facebook") return true;
    if (service == "instagram") return !sptools::isAndroid(device) && core_.cfg.enabledInstagram;
    if (service != "twitter") return std::nullopt;
    return !sptools::isAndroid(device) &&
           sptools::dotVertoNumber(device.platformVersion) >= kFirstSystemWithTwitter;
}

std::string MgrShare::getImageRes(std::string_view service, const std::string& image) {
    if (service != "facebook") return "/res/" + image;
    // The number drawn follows the version directly, so the address varies between shares: "a.png"
    // with version 1.2 and a draw of 15 ends in "a.png?1.215".
    return fmt::format("{}{}?{}{}", core_.cfg.shareImageUrl, image, core_.cfg.ver,
                       core_.platform.random.between(10, 20));
}

void MgrShare::beginShare() {
    Stage& stage = core_.platform.stage;
    // A second call keeps the overlay that is already up, so a single endShare() is enough.
    if (!overlay_) overlay_ = addBackdrop(stage.overlays(), stage.bounds(), kOverlayAlpha);
}

void MgrShare::endShare() {
    if (overlay_) overlay_->removeSelf();
}

bool MgrShare::loadInstagram() const {
    return sptools::isRealiOS(core_.platform.device);
}

void MgrShare::soon(std::function<void()> handler) {
    scope_ += core_.platform.loop.after(kHandlerDelay, std::move(handler));
}

}  // namespace bw
