/// What the sources say about one sprite, gathered from all its files and from the sprite that it varies.
#pragma once

#include "bake/art/figure.h"
#include "bake/art/library.h"

namespace bw::bake {

struct SpriteScript {
    struct Animation {
        Statement heading;             ///< `anim NAME`, or `anim NAME = OTHER POSE`.
        std::string rig;               ///< Empty when it has none.
        std::vector<Statement> steps;  ///< Each begins with its ticks.
    };
    struct Rig {
        Place place;
        std::vector<Statement> parts;
    };

    Recipes modules;
    std::vector<Statement> slots;
    std::map<std::string, Rig> rigs;
    Poses poses;
    std::map<std::string, Animation> animations;
    Words changes;  ///< What a variant does to every module.
};

/// The library must have the sprite.
SpriteScript readSpriteScript(const Library& library, const std::string& name);

}  // namespace bw::bake
