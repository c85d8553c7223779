/// Tile maps in the TMX format: orthogonal maps whose layers are written as CSV or as tile elements, with
/// tilesets whose image lies beside the map.
#pragma once

#include "platform/display/node.h"
#include "platform/display/texture.h"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace bw {

struct TileSet {
    int firstGid = 1;
    Size tile;
    int columns = 1;
    std::filesystem::path image;  ///< Beside the map file.
};

struct TileMap {
    int width = 0, height = 0;  ///< In tiles.
    Size tile;
    std::map<std::string, std::string, std::less<>> properties;
    std::vector<TileSet> tilesets;
    std::vector<std::vector<int>> layers;  ///< Global tile ids, row by row from the top; 0 is no tile.

    Size pixels() const { return {width * tile.width, height * tile.height}; }
    std::string property(std::string_view name) const;
};

struct TileMapError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws `TileMapError`, naming the file, for a map that cannot be read.
TileMap loadTileMap(const std::filesystem::path& file);

/// Every tile as an image of its tileset, the first row at the top.
std::unique_ptr<Group> buildTileMapView(const TileMap& map, Textures& textures);

}  // namespace bw
