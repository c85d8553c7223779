/// How a picture is put together: `icon_sword swap=fire + spark(4) move=5,-5 | shadow`.
#pragma once

#include "bake/source.h"

namespace bw::bake {

/// Either one source or a stack of layers, and then the changes to it.
struct Recipe {
    Place place;
    std::string source;          ///< A name, or a routine with its arguments.
    std::vector<Recipe> layers;  ///< Back to front.
    Words changes;
};

Recipe parseRecipe(const Place& place, const Words& words);

/// The recipe with more changes on top.
Recipe changed(const Recipe& recipe, const Words& changes);

}  // namespace bw::bake
