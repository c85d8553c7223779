/// The particle library: types by name, and the emitters that scatter them.
#pragma once

#include "platform/base/event_loop.h"
#include "platform/base/random.h"
#include "platform/display/particle_type.h"

#include <deque>
#include <map>

namespace bw {

/// Shows only its particles, which stay behind in its parent when it moves. Its scale and rotation apply to
/// those born meanwhile. It has no bounds and takes no touches.
class Emitter final : public Node {
public:
    Emitter(EventLoop& loop, std::shared_ptr<const ParticleType> type, std::uint64_t seed);

    /// Emits `rate` particles a second, from the next frame until `stop`.
    void start(double rate);

    /// Emits `count` particles in the next frame, and calls `onFinished` when their time is over.
    void burst(double count, std::function<void()> onFinished = {});

    /// Those in the air live on. A burst's `onFinished` is dropped.
    void stop();
    void clear() { particles_.clear(); }

    double rate() const { return rate_; }

    /// The living particles, oldest first, with their positions in the parent's coordinates.
    std::vector<ParticlePose> poses() const;

    std::optional<Rect> localBounds() const override { return std::nullopt; }

protected:
    void paint(DrawList& list, const Pen& pen) const override;

private:
    struct Particle {
        Millis born;
        Transform source;  ///< The emitter's at the birth.
        int seed;
    };

    void step();
    void flow();
    void emit(Millis age, Point at);
    std::optional<ParticlePose> poseOf(const Particle& particle) const;

    std::shared_ptr<const ParticleType> type_;
    Random random_;
    std::deque<Particle> particles_;
    Millis clock_{};  ///< Stands still once the emitter is silenced, as its picture must.
    double rate_ = 0;
    Millis nextBirth_{};
    double burst_ = 0;
    std::function<void()> onFinished_;
    std::optional<Point> cameFrom_;  ///< Where it was a frame ago.
};

class Particles {
public:
    /// It draws from a generator of its own, so that effects never disturb the game's rolls.
    Particles(EventLoop& loop, std::uint64_t seed) : loop_(loop), random_(~seed) {}

    /// Emitters that already run keep the type that they began with.
    void define(std::string name, ParticleType type);

    /// Null for an unknown name.
    const ParticleType* find(std::string_view name) const;

    /// An idle emitter on top of the group. Throws `std::invalid_argument` for an unknown type.
    Emitter& addEmitter(Group& parent, const std::string& typeName);

private:
    EventLoop& loop_;
    Random random_;
    std::map<std::string, std::shared_ptr<const ParticleType>, std::less<>> types_;
};

}  // namespace bw
