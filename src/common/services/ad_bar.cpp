/*
 * Builds the bar once, in the constructor: it draws up to three promoted apps at random, fills a
 * place with each, wires the link and share buttons, and slides the strip up from below the
 * screen. Apps come from the remote configuration, their pictures from its icon files. Links of
 * every kind go through open(). leave() ends the bar's life by fading it and then removing it.
 */
#include "common/services/ad_bar.h"

#include "common/core/list.h"
#include "common/services/mgr_plugin.h"
#include "common/ui/toolkit.h"

#include <fmt/core.h>

namespace bw {
namespace {

constexpr int kPlaces = 3;
constexpr double kMargin = 10;
constexpr double kHiddenBelow = 100;

}  // namespace

AdBar::AdBar(Toolkit& toolkit, MgrPlugin& plugin, const RemoteConfig& remote) : Widget(toolkit, "adbar.tui") {
    // The list holds the maker's games in the order of their product ids, so this one is skipped by place.
    auto others = tinyutils::newList<const PromotedApp*>();
    for (int id = 0; const PromotedApp& app : remote.promotedApps()) {
        // Ids count from 0 in the order of the list. A product id that does not read as a number
        // equals no id, so then no app is skipped.
        if (id++ != toNumber(toolkit.cfg.productid)) others.add(&app);
    }
    for (int place = 1; place <= kPlaces; ++place) {
        node("icon_", place).setVisible(others.count() > 0);
        if (others.count() == 0) continue;
        // Drawn without putting back: the pick is removed at the end of the round, so no entry
        // fills two places. `app` refers to the configuration's own entry, not to the list's slot,
        // and so outlives the removal.
        const int pick = toolkit.platform.random.between(1, others.count());
        const PromotedApp& app = **others.value(pick);
        promote(place, app, remote.iconFile(app));
        others.remove(pick);
    }

    onAnyRelease([&toolkit](const std::string&) { toolkit.mgr_audio.playSound("click"); });
    onRelease("btnMail", [this, &toolkit] { open("mailto:" + toolkit.cfg.supportemail); });
    onRelease("btnMore", [this, &toolkit] { open(toolkit.cfg.websiteurl); });
    // The texts are read once here, and each share button keeps its own copy of them.
    const MgrPlugin::Share post{toolkit.mgr_lang.getString("share_content"),
                                toolkit.mgr_lang.getString("share_url")};
    onRelease("btnWeibo", [&plugin, post] { plugin.shareSinaWeibo(post); });
    onRelease("btnFacebook", [&plugin, post] { plugin.shareFacebook(post); });
    onRelease("btnTwitter", [&plugin, post] { plugin.shareTwitter(post); });

    const Size screen = toolkit.platform.stage.size();
    // Starts 100 below the lower edge and rises to 10 above it.
    tui().setPosition({(screen.width - tui().tui_content_width) / 2, screen.height + kHiddenBelow});
    animate(tui(), {{.time = 300ms, .y = screen.height - kMargin}});
}

void AdBar::promote(int place, const PromotedApp& app, const fs::path& icon) {
    TuiNode& holder = node("icon_", place);
    holder.label("lblCaption").setText(app.name);
    // The address is copied into the callback, which therefore does not depend on `app` later.
    onRelease(fmt::format("icon_{}/btnIcon", place), [this, url = app.url] { open(url); });

    auto& image = holder.add<Image>(toolkit().platform.textures.load(icon));
    // The server's pictures come in any size.
    const Rect room = holder.button("btnIcon").pushButton().box();
    // The smallest ratio fits both sides and keeps the proportions; the 1.0 stops small pictures
    // from being enlarged. A 200 x 100 picture in a room of 100 x 100 gets 0.5 and becomes 100 x
    // 50.
    const double fit = std::min({1.0, room.width / image.width, room.height / image.height});
    image.width *= fit;
    image.height *= fit;
    image.setAnchor(0, 1);
    image.setPosition({(holder.tui_content_width - image.width) / 2 - kMargin, -kMargin});
}

void AdBar::open(const std::string& url) const {
    toolkit().platform.system.openUrl(url);
}

void AdBar::leave() {
    // A second call during the fade does nothing, so the removal is set up once.
    if (isLeaving()) return;
    startLeaving();
    animate(*this, {{.time = 200ms, .alpha = 0}}, [this] { removeSelf(); });
}

}  // namespace bw
