/// One file of art, as grids and statements, with its `for` lines written out.
#pragma once

#include "bake/art/grid.h"

namespace bw::bake {

struct Statement {
    Place place;
    Words words;  ///< Never empty.

    Words from(std::size_t first) const;  ///< The words from that one on.
};

struct ArtFile {
    std::vector<Grid> grids;
    std::vector<Statement> statements;
};

ArtFile readArtFile(const fs::path& file);

}  // namespace bw::bake
