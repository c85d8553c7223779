/// The game's particle effects: the types of its table, and emitters that their owners know by name.
#pragma once

#include "common/core/json.h"
#include "platform/display/particles.h"

namespace bw {

class Platform;

/// A text is drawn again once its emitter has gone, so a name also says which of its bearers it means: a
/// stale name finds nothing and deletes nothing. So does an empty one.
struct EmitterName {
    std::string text;  ///< "e1" to "e1000"; while all of those are taken, "e1001" and on.
    std::uint64_t serial = 0;
};

struct EmitterEvent {
    std::string_view phase = "finished";
};

/// A new emitter lies above everything, at content coordinates, until its owner inserts it into a group. It
/// emits from the next frame, and goes with that group at the latest. An unknown type throws
/// `std::invalid_argument`.
class AParticle {
public:
    static constexpr double kDefaultRate = 12;

    explicit AParticle(Platform& platform) : platform_(platform) {}

    /// Registers the types of "dat/particle.jsn"; null is no table. Throws `std::runtime_error`, naming the
    /// table, the type and the property.
    void init(const Json& types);

    bool hasType(std::string_view typeName) const;

    /// Bursts once. When its particles are over it deletes itself and then calls `onFinished`, unless it was
    /// deleted, or its group went, before.
    EmitterName newOneShotEmitter(const std::string& typeName, double x, double y,
                                  std::function<void(const EmitterEvent&)> onFinished = {});

    /// Emits `rate` particles a second until it is deleted.
    EmitterName newEmitter(const std::string& typeName, double x, double y, double rate = kDefaultRate);

    /// Null once it has gone.
    Emitter* getEmitter(const EmitterName& name) const;

    /// Its particles go with it.
    void deleteEmitter(const EmitterName& name);

private:
    struct Bearer {
        Ref<Emitter> emitter;
        std::uint64_t serial;
    };

    EmitterName create(const std::string& typeName, Point at);
    std::string drawName();

    Platform& platform_;
    std::map<std::string, Bearer> bearers_;
    std::uint64_t made_ = 0;
};

}  // namespace bw
