/// A strip along the bottom of the screen with three promoted apps and the maker's links.
#pragma once

#include "common/services/remote_config.h"
#include "common/ui/layout_owner.h"

namespace bw {

class AdBar final : public Widget {
public:
    /// With fewer than three other apps to promote, the places left over stay empty.
    AdBar(Toolkit& toolkit, MgrPlugin& plugin, const RemoteConfig& remote);

    /// Fades, and removes itself.
    void leave();

private:
    void promote(int place, const PromotedApp& app, const fs::path& icon);
    void open(const std::string& url) const;
};

}  // namespace bw
