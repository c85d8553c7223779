/// What one kind of particle looks like and how it moves. A particle's whole life follows from its type
/// and a seed, so nothing has to be simulated until it is drawn.
#pragma once

#include "platform/display/node.h"
#include "platform/display/texture.h"

namespace bw {

/// Each particle draws its own value from between the two.
struct Range {
    double low = 0;
    double high = low;
};

enum class EmissionShape { box, disc, ring };

/// Lengths are content units, angles clockwise degrees from the right, and speeds count by the second.
struct ParticleType {
    ImageSheet sheet;  ///< Without frames, particles are plain squares.
    double size = 0;   ///< The width at scale 1. With 0, the frame's own, or 1 for a square.

    std::vector<std::size_t> animation;  ///< Frames of the sheet, from 0. Empty: one at random, for life.
    Millis animationTime{};              ///< Of one pass. With none, the one pass lasts the life.
    int animationLoops = 0;              ///< 0 is for ever.

    double density = 1;    ///< Multiplies the emitter's rate, and the count of its burst.
    bool prewarm = false;  ///< A continuous emitter starts as if it had long been running.
    Range life{1000};      ///< Milliseconds.

    EmissionShape shape = EmissionShape::box;
    Size area;     ///< Of the shape in which particles are born.
    Point offset;  ///< Of the shape's centre, from the emitter.

    Range speed;
    double angle = -90;
    double spread = 0;  ///< The whole width of the fan around `angle`.
    Point gravity;
    double damping = 0;    ///< Speed falls to 1/e in 1 / damping seconds.
    Range sway;            ///< How far it swings to either side.
    Range swayTime{2000};  ///< Milliseconds for a swing there and back.

    Range rotation;
    Range spin;
    bool alignToMotion = false;  ///< The picture's right points the way that it flies.
    Range scale{1};

    // Evenly spaced from birth to death, and blended in between. Never empty.
    std::vector<double> scaleOverLife{1};
    std::vector<double> alphaOverLife{1};
    std::vector<Color> colorOverLife{kWhite};
    BlendMode blend = BlendMode::normal;
};

/// A particle at one moment, in the coordinates that its emitter had at its birth.
struct ParticlePose {
    Point position;
    double rotation = 0;
    double scale = 1;
    Color color;
    std::size_t frame = 0;
};

/// Nothing once its life is over.
std::optional<ParticlePose> particlePose(const ParticleType& type, std::uint64_t seed, Millis age);

}  // namespace bw
