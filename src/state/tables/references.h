/// What the tables name outside themselves. Loading checks the ids that rows have of each other; this list
/// lets a tool check the rest against the resources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct Tables;

struct CellPlace {
    std::string_view file;
    std::string row;  ///< Its number, or its id in quotes.
    std::string column;

    /// `dat/stage.jsn: row 12, boss`
    std::string text() const;
};

struct Reference {
    enum class Kind {
        icon,       ///< A frame of the icon atlas.
        file,       ///< An image, a sound, a layout or sprite data, by its path under "res/".
        animation,  ///< Of `sprite`.
        module,     ///< Of `sprite`, by its id.
        particle,   ///< A row of the particle table.
        text,       ///< A key that every language must have.
    };

    Kind kind;
    std::string name;
    std::string sprite;  ///< The sprite data's path under "res/".
    CellPlace place;
};

/// Also what a row implies, such as a monster's "walk" and the key of its name. Throws TableError for
/// tables that would not load.
std::vector<Reference> listReferences(const Tables& tables);

}  // namespace bw
