/*
 * Builds the managers in the order the struct declares them, so each must be declared after those
 * it is handed.
 */
#include "common/core/core.h"

namespace bw {

Core::Core(Platform& on)
    : platform(on), cfg(Cfg::load(on.files, on.device)), log(cfg, on), te(on.loop), transitionSP(on.tweens),
      mgr_settings(on, cfg, log), mgr_res(on, log), mgr_lang(mgr_res, mgr_settings, on.device.locale, log),
      mgr_audio(on, cfg, log, mgr_settings, mgr_res), asprite(on, mgr_res, te), aparticle(on) {}

}  // namespace bw
