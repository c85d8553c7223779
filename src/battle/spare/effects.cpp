/*
 * Makes one-shot smoke, lasting dust and the tutorial frame out of the platform's particles and
 * the shared frame widget. Each effect's constructor registers its particle type, so the emitters
 * made later can ask for it by name. Smoke emitters are left to end by themselves, while dust
 * emitters are remembered by name and deleted in uninit, which the destructor also calls.
 */
#include "battle/spare/effects.h"

#include "common/ui/ui_focusedframe.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr const char* kSmokeImage = "images/particle/particle_smoke.png";

// The sheet has a single frame, the texture's full area.
ImageSheet wholeImage(Context& ctx, const char* file) {
    const TexturePtr texture = ctx.platform.textures.load(ctx.platform.files.folder(Dir::resource) / file);
    return {texture, {texture->area()}};
}

/// Rises slowly, spreads wide, and swells while it fades in and out.
ParticleType smoke(Context& ctx) {
    return {.sheet = wholeImage(ctx, kSmokeImage),
            .size = 72,
            .life = {5000},
            .speed = {10, 310},
            .angle = -90,
            .spread = 200,
            .gravity = {0, -12},
            .damping = 2,
            .scale = {0.5, 0.9},
            .scaleOverLife = {1, 2.5, 4, 5.6},
            .alphaOverLife = {0, 0.8, 0.6, 0.3, 0}};
}

/// Small puffs that float up from a little circle, wander a little and fade.
ParticleType crosses(Context& ctx) {
    return {.sheet = wholeImage(ctx, kSmokeImage),
            .size = 16,
            .life = {4000},
            .shape = EmissionShape::disc,
            .area = {20, 20},
            .speed = {10, 40},
            .angle = -90,
            .spread = 45,
            .gravity = {0, -1.2},
            .scale = {0.75, 1.5},
            .alphaOverLife = {0, 0.6, 0.6, 0}};
}

}  // namespace

SmokeEffect::SmokeEffect(Context& ctx) : ctx_(ctx) {
    ctx.platform.particles.define(kType, smoke(ctx));
}

Node& SmokeEffect::newEmitter(Point at, std::function<void()> onDone) {
    // The caller's function is wrapped because it is empty by default, and calling an empty
    // std::function throws.
    const EmitterName name = ctx_.aparticle.newOneShotEmitter(
        kType, at.x, at.y, [onDone = std::move(onDone)](const EmitterEvent&) {
            if (onDone) onDone();
        });
    return *ctx_.aparticle.getEmitter(name);
}

CrossDust::CrossDust(Context& ctx) : ctx_(ctx) {
    ctx.platform.particles.define(kType, crosses(ctx));
}

Node& CrossDust::newEmitter(const std::string& id, Point at) {
    constexpr double kRate = 15;
    // The reference points into the vector, so it holds only until the next emplace_back; it is
    // not used past this call.
    const EmitterName& name = emitters_.emplace_back(ctx_.aparticle.newEmitter(kType, at.x, at.y, kRate));
    Emitter& emitter = *ctx_.aparticle.getEmitter(name);
    emitter.id = "emitter_fog" + id;
    return emitter;
}

void CrossDust::uninit() {
    for (const EmitterName& name : emitters_) ctx_.aparticle.deleteEmitter(name);
    // Clearing lets uninit run again with nothing to delete, as happens when the destructor
    // follows an explicit call.
    emitters_.clear();
}

FocusedFrame& showTourFrame(Context& ctx, int step) {
    // The row itself is not used; the lookup throws for an unknown step before a frame is shown.
    ctx.mgr_game.tables().tourData.at(step);
    return FocusedFrame::show(ctx, {.rect = ctx.platform.stage.bounds(),
                                    .focusedRect = {20, 20, 120, 40},
                                    .alpha = 0.75,
                                    .blockTouch = true});
}

}  // namespace bw
