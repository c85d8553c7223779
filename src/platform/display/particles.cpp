/*
 * Records births and leaves the rest to `particlePose`: a particle is stored as a birth time, the
 * emitter's transform at that moment and a seed. Each frame `step` advances the clock, drops the
 * old, emits the flow and the burst, and then notes the position for the next frame's trail.
 * Painting works out each pose afresh from the clock. `Particles` shares its types with the
 * emitters, so replacing one leaves those at work untouched.
 */
#include "platform/display/particles.h"

#include "platform/display/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bw {
namespace {

/// For one burst, and for one second of flow.
constexpr double kMostParticles = 2000;

/// An emitter that goes further in a frame was put there, and leaves no trail on the way.
constexpr double kLongestStride = 40;

int drawSeed(Random& random) {
    return random.between(0, std::numeric_limits<int>::max());
}

}  // namespace

Emitter::Emitter(EventLoop& loop, std::shared_ptr<const ParticleType> type, std::uint64_t seed)
    : type_(std::move(type)), random_(seed) {
    scope += loop.onFrame([this] { step(); }, FramePhase::effects);
}

void Emitter::start(double rate) {
    rate_ = rate;
    // Resetting this keeps the time since a `stop` from being made up in births. Prewarming uses
    // that very catching up: at 20 a second and a longest life of 1000, the next frame emits about
    // 20 particles of graded ages.
    nextBirth_ = clock_ - Millis(type_->prewarm ? type_->life.high : 0);
}

void Emitter::burst(double count, std::function<void()> onFinished) {
    burst_ = std::min(count * type_->density, kMostParticles);
    onFinished_ = std::move(onFinished);
}

void Emitter::stop() {
    rate_ = burst_ = 0;
    onFinished_ = nullptr;
}

void Emitter::step() {
    clock_ += kFrameTime;
    const Millis longestLife(type_->life.high);
    // The longest life is used for all, so a particle with a shorter one may stay here a while
    // without a pose.
    while (!particles_.empty() && reached(clock_, particles_.front().born + longestLife))
        particles_.pop_front();
    flow();
    // Rounds to the nearest whole: 2.5 emits 3 and 2.4 emits 2. The remainder is too small to emit
    // later.
    for (; burst_ >= 0.5; --burst_) emit({}, position());
    cameFrom_ = position();
    // The member is emptied before the call, so the callback can start another burst with an
    // `onFinished` of its own. Particles of the flow hold the call back too.
    if (particles_.empty() && onFinished_) std::exchange(onFinished_, nullptr)();
}

void Emitter::flow() {
    const double perSecond = std::min(rate_ * type_->density, kMostParticles);
    if (perSecond <= 0) return;
    Point stride = position() - cameFrom_.value_or(position());
    if (std::abs(stride.x) + std::abs(stride.y) > kLongestStride) stride = {};
    // Each is born at its own moment and place within the frame, so that a fast trail is even.
    for (; passed(clock_, nextBirth_); nextBirth_ += Millis(1s) / perSecond) {
        const Millis age = clock_ - nextBirth_;
        // A particle a quarter of a frame old is born a quarter of the stride back. Older,
        // prewarmed ones stop at the stride's beginning.
        emit(age, position() - stride * std::min(age / kFrameTime, 1.0));
    }
}

void Emitter::emit(Millis age, Point at) {
    particles_.push_back({clock_ - age, Transform::of(at, xScale, yScale, rotation), drawSeed(random_)});
}

std::optional<ParticlePose> Emitter::poseOf(const Particle& particle) const {
    return particlePose(*type_, particle.seed, clock_ - particle.born);
}

std::vector<ParticlePose> Emitter::poses() const {
    std::vector<ParticlePose> living;
    for (const Particle& particle : particles_) {
        if (auto pose = poseOf(particle)) {
            pose->position = particle.source.apply(pose->position);
            living.push_back(*pose);
        }
    }
    return living;
}

void Emitter::paint(DrawList& list, const Pen& pen) const {
    // The pen already holds the emitter's present transform. Undoing it leaves the parent's, to
    // which each particle adds the transform of its birth; that is why the particles stay behind
    // when the emitter moves.
    const auto toParent = transform().inverse();
    if (!toParent) return;
    const Transform ofParent = pen.transform * *toParent;
    const ImageSheet& sheet = type_->sheet;
    for (const Particle& particle : particles_) {
        const auto pose = poseOf(particle);
        if (!pose) continue;
        const Rect source = sheet.frames.empty() ? Rect{0, 0, 1, 1} : sheet.frames.at(pose->frame);
        // A size of 32 with a frame 64 wide gives a factor of 0.5. The plain square is 1 wide, so
        // there the size is the factor.
        const double scale = pose->scale * (type_->size > 0 ? type_->size / source.width : 1);
        const Pen own{ofParent * particle.source *
                          Transform::of(pose->position, scale, scale, pose->rotation),
                      pen.tint * pose->color, type_->blend == BlendMode::normal ? pen.blend : type_->blend};
        const Rect box{-source.width / 2, -source.height / 2, source.width, source.height};
        if (sheet.frames.empty()) {
            list.fill(own, box, kWhite);
        } else {
            list.image(own, box, sheet.texture, source);
        }
    }
}

void Particles::define(std::string name, ParticleType type) {
    types_[std::move(name)] = std::make_shared<const ParticleType>(std::move(type));
}

const ParticleType* Particles::find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second.get();
}

Emitter& Particles::addEmitter(Group& parent, const std::string& typeName) {
    if (!find(typeName)) throw std::invalid_argument("no particle type \"" + typeName + "\"");
    return parent.add<Emitter>(loop_, types_.at(typeName), drawSeed(random_));
}

}  // namespace bw
