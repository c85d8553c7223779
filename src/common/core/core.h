/// The ground floor of what a screen is given: the configuration and the managers that need nothing but the
/// platform. Making it reads the configuration and nothing else; the app calls the `init`s in their order.
#pragma once

#include "common/core/aparticle.h"
#include "common/core/asprite.h"
#include "common/core/cfg.h"
#include "common/core/log.h"
#include "common/core/mgr_audio.h"
#include "common/core/mgr_lang.h"
#include "common/core/mgr_res.h"
#include "common/core/mgr_settings.h"
#include "common/core/mgr_slotmanager.h"
#include "common/core/taskengine.h"
#include "common/core/transition_sp.h"
#include "platform/platform.h"

namespace bw {

/// Nodes refer to the managers, so whoever owns these calls `platform.stage.clear()` before they go.
struct Core {
    explicit Core(Platform& on);
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    Platform& platform;
    Cfg cfg;
    Log log;
    TaskEngine te;
    TransitionSP transitionSP;
    MgrSettings mgr_settings;
    MgrRes mgr_res;
    MgrLang mgr_lang;
    MgrAudio mgr_audio;
    MgrSlotManager mgr_slotmanager{platform, cfg};
    ASprite asprite;
    AParticle aparticle;
};

}  // namespace bw
