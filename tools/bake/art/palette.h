/// The named ramps that all the art draws from.
#pragma once

#include "bake/paint/colour.h"
#include "bake/source.h"

#include <map>

namespace bw::bake {

using Palette = std::map<std::string, Ramp>;

Palette readPalette(const fs::path& file);

/// From six hex digits.
std::optional<Rgba> hexColour(std::string_view word);

}  // namespace bw::bake
