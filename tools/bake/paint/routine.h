/// Painting routines: C++ functions that art sources call by name, as in `spark(6,fire)`.
#pragma once

#include "bake/paint/canvas.h"

#include <string>
#include <string_view>

namespace bw::bake {

/// One call from a source. Arguments are asked for by the names in the routine's signature; one that does not
/// read as what is asked for is reported at the caller's line.
class Call {
public:
    virtual ~Call() = default;

    virtual std::string word(std::string_view parameter) const = 0;
    virtual int integer(std::string_view parameter) const = 0;
    virtual double number(std::string_view parameter) const = 0;
    virtual Ramp ramp(std::string_view parameter) const = 0;
    virtual Rgba colour(std::string_view parameter) const = 0;

    /// From `colour/colour/...`.
    virtual std::vector<Rgba> colours(std::string_view parameter, std::size_t atLeast) const = 0;

    /// From `1/2/...`.
    virtual std::vector<int> integers(std::string_view parameter) const = 0;

    /// A whole number above 0.
    int length(std::string_view parameter) const;

    /// From per cent.
    double share(std::string_view parameter) const { return number(parameter) / 100; }

    /// `width` by `height`, around the anchor.
    Box size() const { return Box::centred(integer("width"), integer("height")); }

    /// Grids and pictures come only as arguments, which is how the bake knows what a picture depends on.
    virtual Canvas picture(std::string_view parameter) const = 0;

    /// A ramp by its own name. Swaps reach it too.
    virtual Ramp palette(const std::string& name) const = 0;

    [[noreturn]] virtual void fail(const std::string& problem) const = 0;
};

struct Routine {
    std::string_view name;
    std::string_view parameters;  ///< With their defaults: `radius,ramp=brass`.
    Canvas (*paint)(const Call&);
    std::string_view about;
};

using Routines = std::vector<Routine>;

/// Each file of routines has its list.
Routines buildingRoutines();
Routines controlRoutines();
Routines energyRoutines();
Routines groundRoutines();
Routines landscapeRoutines();
Routines matterRoutines();
Routines panelRoutines();
Routines shapeRoutines();
Routines solidRoutines();
Routines woodlandRoutines();

const Routines& allRoutines();

}  // namespace bw::bake
