/// The changes that a recipe can make to pixels: `flip`, `dim=25`, `outline`. docs/assets.md lists them.
#pragma once

#include "bake/paint/canvas.h"
#include "bake/source.h"

namespace bw::bake {

using ColourReader = std::function<Rgba(const std::string& word)>;

/// For `flip`, `flipy` and `turn=N`.
std::optional<Orientation> orientationOf(const Place& place, const std::string& word);

bool isChange(const std::string& word);

/// `swap` leaves the canvas as it is: ramps are swapped before there are any pixels.
void applyChange(Canvas& canvas, const Place& place, const std::string& word, const ColourReader& colourOf);

}  // namespace bw::bake
