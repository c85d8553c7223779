/// Contact sheets: art drawn large and labelled, to be judged by eye.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

struct SheetRequest {
    std::string kind;     ///< file, sprite, modules, icons, images, folder or recipe.
    std::string subject;  ///< The file, sprite, folder or recipe.
    Words only;           ///< Patterns for the names to show; all when empty.
    Words replacements;   ///< `module=other`, for a sprite.
    int zoom = 4;
    int width = 1500;                   ///< In pixels of the sheet.
    std::string background = "5d5480";  ///< A colour, as in a recipe.
};

Canvas drawSheet(const Library& library, const SheetRequest& request);

}  // namespace bw::bake
