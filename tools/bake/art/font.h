/// Bitmap fonts: strips of typed glyphs become BMFont text files with their page image.
#pragma once

#include "bake/art/library.h"

namespace bw::bake {

struct Font {
    struct Glyph {
        Canvas picture;  ///< All are equally high, since the game centres each glyph on its line.
        int advance = 0;
    };
    std::map<char, Glyph> glyphs;  ///< Small letters that were not drawn borrow the capitals.
    int height = 0;

    /// One line, with its anchor at the top left.
    Canvas write(std::string_view text) const;
};

/// The recipe's source names the strip; its changes are made to each glyph.
Font paintFont(const Library& library, const Recipe& recipe);

/// `path` gets the extensions ".fnt" and ".png".
void writeFont(const Font& font, const fs::path& path);

}  // namespace bw::bake
