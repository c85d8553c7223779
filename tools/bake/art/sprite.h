/// A sprite as the game plays it: modules, and animations whose steps lay them out.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

/// In a table or a replacement, the module that draws nothing.
constexpr std::string_view kNothing = "none";

struct Sprite {
    struct Part {
        std::string module;
        Point corner;  ///< The top left of the module after it was flipped and turned.
        Orientation orientation;
    };
    struct Step {
        int ticks = 0;
        std::vector<Part> parts;  ///< Back to front.
    };
    using Replacements = std::map<std::string, std::string>;

    std::map<std::string, Canvas> modules;
    std::map<std::string, std::vector<Step>> animations;

    /// From `module=other`. False when that does not name two of the modules.
    bool addReplacement(Replacements& replacements, const std::string& word) const;

    /// As the game would: a replacement is drawn from the corner of the module that it replaces.
    Canvas draw(const Step& step, const Replacements& replacements = {}) const;
};

Sprite buildSprite(const Library& library, const std::string& name);

/// The same for a name in every sprite and every bake, so tables can hold it.
std::string moduleId(std::string_view name);

/// Writes `dat/sprite_NAME.jsn` and its image under `out`.
void writeSprite(const Sprite& sprite, const std::string& name, const fs::path& out);

}  // namespace bw::bake
