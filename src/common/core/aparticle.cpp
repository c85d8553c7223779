/*
 * Defines particle types from a table and makes emitters that callers hold by name instead of by
 * pointer. `create` puts an emitter on the stage's overlays and records it in `bearers_` under a
 * drawn name and a serial number. `getEmitter` turns a name back into its emitter, or into null
 * once that is gone, and deletion goes through it. Types must be defined by `init` before emitters
 * use them.
 */
#include "common/core/aparticle.h"

#include "common/core/particle_table.h"
#include "platform/platform.h"

#include <nlohmann/json.hpp>

namespace bw {
namespace {

constexpr int kNames = 1000;

}  // namespace

void AParticle::init(const Json& types) {
    // No table means no types and is accepted; anything else that isn't an object throws.
    if (types.is_null()) return;
    if (!types.is_object()) throw std::runtime_error(std::string(kParticleTable) + ": is not an object");
    for (const auto& [name, row] : types.items()) {
        platform_.particles.define(name, readParticleType(name, row, platform_.files, platform_.textures));
    }
}

bool AParticle::hasType(std::string_view typeName) const {
    return platform_.particles.find(typeName) != nullptr;
}

EmitterName AParticle::newOneShotEmitter(const std::string& typeName, double x, double y,
                                         std::function<void(const EmitterEvent&)> onFinished) {
    EmitterName name = create(typeName, {x, y});
    Emitter& emitter = *getEmitter(name);
    emitter.burst(kDefaultRate, [&emitter, onFinished = std::move(onFinished)] {
        // The emitter is taken off the stage before the caller is told, so the callback may make
        // new ones without meeting this one.
        emitter.removeSelf();
        if (onFinished) onFinished({});
    });
    return name;
}

EmitterName AParticle::newEmitter(const std::string& typeName, double x, double y, double rate) {
    EmitterName name = create(typeName, {x, y});
    getEmitter(name)->start(rate);
    return name;
}

Emitter* AParticle::getEmitter(const EmitterName& name) const {
    const auto found = bearers_.find(name.text);
    // Names are used again, so the serial must agree too: if `e7` was made as number 3 and later
    // again as number 12, the older name gives null and can't reach the newer emitter.
    return found != bearers_.end() && found->second.serial == name.serial ? found->second.emitter.get()
                                                                          : nullptr;
}

void AParticle::deleteEmitter(const EmitterName& name) {
    // A name whose emitter has already gone is ignored, so deleting twice does no harm.
    if (Emitter* emitter = getEmitter(name)) {
        emitter->stop();
        emitter->clear();
        emitter->removeSelf();
    }
}

EmitterName AParticle::create(const std::string& typeName, Point at) {
    Emitter& emitter = platform_.particles.addEmitter(platform_.stage.overlays(), typeName);
    emitter.setPosition(at);
    emitter.id = drawName();
    // The serial grows with each emitter made, and the same number goes into the record and into
    // the returned name.
    bearers_[emitter.id] = {emitter, ++made_};
    return {emitter.id, made_};
}

std::string AParticle::drawName() {
    // Entries of emitters that have gone are dropped first, which frees their names and keeps the
    // map from growing.
    std::erase_if(bearers_, [](const auto& named) { return !named.second.emitter; });
    const bool crowded = std::ssize(bearers_) >= kNames;
    for (int beyond = kNames + 1;; ++beyond) {
        // With fewer than 1000 entries at least one of `e1` to `e1000` is free, so the random draw
        // finds it in the end. From 1000 on, names are tried in order from `e1001`, and so the
        // loop ends there as well.
        std::string name = "e" + std::to_string(crowded ? beyond : platform_.random.between(1, kNames));
        if (!bearers_.contains(name)) return name;
    }
}

}  // namespace bw
