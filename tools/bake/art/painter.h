/// Turns recipes into pixels.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

/// `locals` are a sprite's own modules. They hide pictures of the same name, except from themselves.
Canvas paint(const Library& library, const Recipe& recipe, const Recipes& locals = {});

/// A grid or picture by its name, or any recipe as text, for code that paints with our art.
Canvas paint(const Library& library, const std::string& recipe);

/// A colour as a recipe names it: `brass4`, `ink`, `ff8800`.
Rgba colourOf(const Library& library, const Place& place, const std::string& word);

}  // namespace bw::bake
