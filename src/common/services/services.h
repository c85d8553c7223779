/// The toolkit, and on it the managers that talk to the phone's plugin and to the maker's server.
#pragma once

#include "common/services/cloud_copy.h"
#include "common/services/mgr_ads.h"
#include "common/services/mgr_plugin.h"
#include "common/services/mgr_remindercheck.h"
#include "common/ui/toolkit.h"

namespace bw {

struct Services : Toolkit {
    using Toolkit::Toolkit;

    MgrPlugin mgr_plugin{*this, [this](const std::string& message) { traceOverlay.trace(message); }};
    MgrAds mgr_ads{*this, mgr_plugin};
    CloudCopy cloud{*this};
    MgrReminderCheck mgr_remindercheck{*this};
};

}  // namespace bw
