/*
 * Reads the art files into maps by name, and finds out which files a recipe or sprite draws on.
 * `readLibrary` loads the palette first, because `readInto` checks the ramps of each grid against
 * it. `Dependencies` then follows names from recipe to recipe and remembers what it has seen,
 * which also ends circles.
 */
#include "bake/art/library.h"

#include "bake/files.h"

#include <fmt/core.h>

namespace bw::bake {
namespace {

/// How much darker a pressed button is, in per cent.
constexpr const char* kPressed = "dim=24";

template <typename Thing>
void checkUnused(const std::map<std::string, Thing>& things, const std::string& name, const Place& place) {
    if (const auto other = things.find(name); other != things.end())
        place.fail(fmt::format("\"{}\" is defined at {} already", name, other->second.place.describe()));
}

void define(Recipes& recipes, const std::string& name, const Recipe& recipe) {
    checkUnused(recipes, name, recipe.place);
    recipes.emplace(name, recipe);
}

/// The name becomes a path below `res/`.
void checkPath(const Place& place, const std::string& name) {
    if (name.starts_with('/') || name.find('.') != std::string::npos)
        place.fail(fmt::format("\"{}\" must be a path inside res/, without an extension", name));
}

/// False when the statement is of another kind.
bool readDefinition(Library& library, const Statement& statement) {
    const auto& [place, words] = statement;
    const std::string& kind = words[0];
    // Must stay in step with the branches below: a kind that is let through without a branch of
    // its own is filed as an image.
    if (kind != "picture" && kind != "image" && kind != "button" && kind != "icon" && kind != "font")
        return false;
    if (words.size() < 4 || words[2] != "=") place.fail(fmt::format("expected: {} NAME = RECIPE", kind));
    const std::string& name = words[1];
    const Recipe recipe = parseRecipe(place, statement.from(3));

    if (kind == "picture") {
        // Grids and pictures share their names. `readInto` makes the same check from the side of
        // the grids, so the order of files does not matter.
        checkUnused(library.grids, name, place);
        define(library.pictures, name, recipe);
    } else if (kind == "icon") {
        define(library.icons, name, recipe);
    } else {
        checkPath(place, name);
        define(kind == "font" ? library.fonts : library.images, name, recipe);
        // A button takes two names: `ok` also defines `ok_down`, and a second definition of that
        // fails.
        if (kind == "button") define(library.images, name + "_down", changed(recipe, {kPressed}));
    }
    return true;
}

void readInto(Library& library, const fs::path& file) {
    ArtFile art = readArtFile(file);
    for (const Grid& grid : art.grids) {
        checkUnused(library.grids, grid.name, grid.place);
        checkUnused(library.pictures, grid.name, grid.place);
        for (const std::string& ramp : grid.ramps)
            if (!library.palette.contains(ramp)) grid.place.fail(fmt::format("no ramp \"{}\"", ramp));
        library.grids.emplace(grid.name, grid);
    }

    // Starts empty for each file, so a sprite's lines cannot run on into the next one. The pointer
    // stays good while sprites are added, since a `std::map` does not move its elements.
    std::vector<Statement>* sprite = nullptr;
    for (Statement& statement : art.statements) {
        // A definition may stand among a sprite's lines without ending the sprite.
        if (readDefinition(library, statement)) continue;
        if (statement.words[0] == "sprite") {
            if (statement.words.size() < 2) statement.place.fail("expected: sprite NAME");
            checkPath(statement.place, statement.words[1]);
            // Finds the sprite or creates it, so a later run of lines under the same name is
            // appended.
            sprite = &library.sprites[statement.words[1]];
        }
        if (!sprite)
            statement.place.fail(fmt::format("\"{}\" means nothing outside a sprite", statement.words[0]));
        sprite->push_back(std::move(statement));
    }
}

}  // namespace

// Points into the library's own maps. The painter tells recipes apart by these addresses, so they
// must not change while it works.
const Recipe* Library::findRecipe(const std::string& name) const {
    for (const Recipes* recipes : {&pictures, &images, &icons})
        if (const auto found = recipes->find(name); found != recipes->end()) return &found->second;
    return nullptr;
}

Words Library::picturesLike(const std::string& pattern) const {
    Words names;
    const auto gather = [&](const auto& things) {
        for (const auto& [name, thing] : things)
            if (matchesPattern(name, pattern)) names.push_back(name);
    };
    gather(grids);
    gather(pictures);
    return names;
}

Library readLibrary(const fs::path& folder) {
    Library library{folder / "palette.txt"};
    const std::vector<fs::path> files = filesUnder(folder, ".txt");
    // A folder without text files gives an empty library, and the palette is not asked for.
    if (!files.empty()) library.palette = readPalette(library.paletteFile);
    for (const fs::path& file : files)
        if (file != library.paletteFile) readInto(library, file);
    return library;
}

void Dependencies::addRecipe(const Recipe& recipe) {
    // The changes add no file: the ramps they name are in the palette file, which `files_` starts
    // with.
    files_.insert(*recipe.place.file);
    addNamesIn(recipe.source);
    for (const Recipe& layer : recipe.layers) addRecipe(layer);
}

void Dependencies::addSprite(const std::string& name) {
    const auto sprite = library_.sprites.find(name);
    // The name is noted before its lines are followed, so sprites that refer to each other do not
    // loop.
    if (sprite == library_.sprites.end() || !seenSprites_.insert(name).second) return;
    for (const auto& [place, words] : sprite->second) {
        files_.insert(*place.file);
        // The fourth word of a `sprite` line may name another sprite, whose files then count too.
        if (words[0] == "sprite" && words.size() > 3) addSprite(words[3]);
        for (const std::string& word : words) {
            for (const std::string& picture :
                 words[0] == "modules" ? library_.picturesLike(word) : Words{word})
                addNamesIn(picture);
        }
    }
}

/// Whatever might be a name counts as one. A file too many only costs a little time.
void Dependencies::addNamesIn(const std::string& word) {
    std::string names = word;
    // Brackets and equals signs become commas, so `use=head` is looked up as `use` and as `head`.
    std::replace_if(
        names.begin(), names.end(), [](char c) { return c == '(' || c == ')' || c == '='; }, ',');
    for (const std::string& piece : splitAt(names, ',')) {
        const std::string name(trimmed(piece));
        if (!seenNames_.insert(name).second) continue;
        if (const Recipe* recipe = library_.findRecipe(name)) addRecipe(*recipe);
        // A grid of that name, or the glyphs of a strip.
        for (auto grid = library_.grids.lower_bound(name);
             grid != library_.grids.end() && grid->first < name + ";"; ++grid) {
            // `;` comes right after `:` in ASCII, so the range runs from `head` past `head:65`. It
            // also takes in names like `head2`, which are dropped here.
            if (grid->first == name || grid->first.starts_with(name + ":"))
                files_.insert(*grid->second.place.file);
        }
    }
}

}  // namespace bw::bake
