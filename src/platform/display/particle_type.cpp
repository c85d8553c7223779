/*
 * Works out a particle's pose at a given age, with no state kept between calls. `particlePose`
 * seeds a fresh generator each time and draws the particle's values in a fixed order, so one seed
 * yields the same values at each age. The helpers turn those draws into a birthplace, a flight and
 * a frame. Adding, dropping or moving a draw changes what the later ones give.
 */
#include "platform/display/particle_type.h"

#include "platform/base/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegree = kTurn / 360;

double pick(Random& random, Range range) {
    return random.real(range.low, range.high);
}

Point heading(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

double mix(double from, double to, double share) {
    return std::lerp(from, to, share);
}

Color mix(const Color& from, const Color& to, double share) {
    return {mix(from.r, to.r, share), mix(from.g, to.g, share), mix(from.b, to.b, share),
            mix(from.a, to.a, share)};
}

template <class Value>
Value sample(const std::vector<Value>& curve, double lived) {
    // With the curve {0, 1, 0} and 0.25 lived, the place is 0.5, so the first two entries blend to
    // 0.5. The `min` is for a curve of one entry, which has no next.
    const double place = lived * static_cast<double>(curve.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return mix(curve[before], curve[std::min(before + 1, curve.size() - 1)], place - std::floor(place));
}

Point birthplace(const ParticleType& type, Random& random) {
    const double u = random.real(), v = random.real();
    Point unit{u - 0.5, v - 0.5};
    if (type.shape != EmissionShape::box) {
        // The square root spreads births evenly over the disc: half the radius holds a quarter of
        // the area, and `v` = 0.25 lands just there.
        unit = heading(u * kTurn) * (type.shape == EmissionShape::ring ? 0.5 : std::sqrt(v) / 2);
    }
    return type.offset + Point{unit.x * type.area.width, unit.y * type.area.height};
}

struct Flight {
    Point way, velocity;
};

Flight fly(const ParticleType& type, Point launch, double seconds) {
    if (type.damping <= 0) {
        return {launch * seconds + type.gravity * (seconds * seconds / 2), launch + type.gravity * seconds};
    }
    // Gravity 100 and damping 2 settle at speed 50; from rest, half a second brings about 31.6.
    const Point terminal = type.gravity * (1 / type.damping);
    const double kept = std::exp(-type.damping * seconds);
    return {terminal * seconds + (launch - terminal) * ((1 - kept) / type.damping),
            terminal + (launch - terminal) * kept};
}

std::size_t frameAt(const ParticleType& type, Random& random, Millis age, double lived) {
    if (type.animation.empty()) return random.between(0, static_cast<int>(type.sheet.frames.size()) - 1);
    const double passes = type.animationTime > Millis::zero() ? age / type.animationTime : lived;
    if (type.animationLoops > 0 && passes >= type.animationLoops) return type.animation.back();
    const auto count = static_cast<double>(type.animation.size());
    // With 4 entries and 2.6 passes, 10.4 wraps to 2.4 and picks the entry at index 2.
    return type.animation[static_cast<std::size_t>(std::fmod(passes * count, count))];
}

}  // namespace

std::optional<ParticlePose> particlePose(const ParticleType& type, std::uint64_t seed, Millis age) {
    Random random(seed);
    const double life = pick(random, type.life);
    // Also guards the division below: a life of 0 ends here even at age 0.
    if (age.count() >= life) return std::nullopt;
    const double lived = age.count() / life;
    const double seconds = age / 1s;

    const Point direction = heading((type.angle + type.spread * random.real(-0.5, 0.5)) * kDegree);
    const Flight flight = fly(type, direction * pick(random, type.speed), seconds);
    const double swayStart = random.real(0, kTurn);
    const double swing = std::sin(swayStart + kTurn * age.count() / pick(random, type.swayTime));

    ParticlePose pose;
    pose.position = birthplace(type, random) + flight.way;
    // Taking off the sine of the start makes the sway 0 at birth, so the particle sets out from
    // its birthplace.
    pose.position.x += pick(random, type.sway) * (swing - std::sin(swayStart));
    pose.rotation = pick(random, type.rotation);
    pose.rotation += pick(random, type.spin) * seconds;
    if (type.alignToMotion) pose.rotation += std::atan2(flight.velocity.y, flight.velocity.x) / kDegree;
    pose.scale = pick(random, type.scale) * sample(type.scaleOverLife, lived);
    pose.color = sample(type.colorOverLife, lived);
    pose.color.a *= sample(type.alphaOverLife, lived);
    pose.frame = frameAt(type, random, age, lived);
    return pose;
}

}  // namespace bw
