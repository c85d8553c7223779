/// The core, and on it the managers that screens and overlays are built with.
#pragma once

#include "common/core/core.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/mgr_popup.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/trace_overlay.h"

namespace bw {

struct Toolkit : Core {
    using Core::Core;

    MgrTui mgr_tui{*this};
    MgrPopup mgr_popup{*this};
    MgrMsgbox mgr_msgbox{*this};

    bool DEBUG_SWITCH = false;  ///< Lets the trace overlay show.
    TraceOverlay traceOverlay{*this};
};

}  // namespace bw
