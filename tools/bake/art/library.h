/// All the art sources, read and indexed by name. Nothing is painted yet.
#pragma once

#include "bake/art/art_file.h"
#include "bake/art/palette.h"
#include "bake/art/recipe.h"

#include <set>

namespace bw::bake {

using Recipes = std::map<std::string, Recipe>;

struct Library {
    fs::path paletteFile;
    Palette palette;
    std::map<std::string, Grid> grids;
    Recipes pictures;
    Recipes images;  ///< By their path in `res/`, without ".png".
    Recipes icons;
    Recipes fonts;  ///< Likewise. The source of each is a strip of glyphs.

    /// Each sprite's lines from all files. Every run of them begins with its `sprite` line.
    std::map<std::string, std::vector<Statement>> sprites;

    /// The picture, or else the image, or else the icon of that name; null when there is none.
    const Recipe* findRecipe(const std::string& name) const;

    /// The grids and pictures whose names match.
    Words picturesLike(const std::string& pattern) const;
};

/// Reads `assets/art/`.
Library readLibrary(const fs::path& folder);

/// Gathers the files that some art is made from, so that it is baked again only when one of them changes.
class Dependencies {
public:
    explicit Dependencies(const Library& library) : library_(library), files_{library.paletteFile} {}

    void addRecipe(const Recipe& recipe);
    void addSprite(const std::string& name);
    std::vector<fs::path> files() const { return {files_.begin(), files_.end()}; }

private:
    void addNamesIn(const std::string& word);

    const Library& library_;
    std::set<fs::path> files_;
    std::set<std::string> seenNames_;
    std::set<std::string> seenSprites_;
};

}  // namespace bw::bake
