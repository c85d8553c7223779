/// A picture typed by hand, one character a pixel. It names shades of ramps, not colours.
#pragma once

#include "bake/paint/canvas.h"
#include "bake/source.h"

#include <span>

namespace bw::bake {

struct Grid {
    Place place;
    std::string name;
    Words ramps;
    Words rows;    ///< All of one length.
    Point corner;  ///< The top left pixel, from the anchor.
    bool bare = false;

    /// `colours` stand for `ramps`, one for one.
    Canvas paint(const std::vector<Ramp>& colours) const;
};

/// Reads an `@` line and the rows below it: one grid, or one for each character of a strip of glyphs.
std::vector<Grid> readGrids(const SourceLine& heading, std::span<const SourceLine> rows);

/// The name of a strip's grid for one character.
std::string glyphName(const std::string& strip, char character);

/// From `x,y`.
Point pointOf(const Place& place, const std::string& word);

}  // namespace bw::bake
