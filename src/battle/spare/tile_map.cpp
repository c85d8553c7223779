/*
 * Turns a TMX document into a `TileMap`, and a `TileMap` into a tree of images. `loadTileMap`
 * checks the size of the map before it takes in properties, tilesets and layers; `readLayer`
 * flattens each layer into one list of ids and insists on exactly width times height of them.
 * `buildTileMapView` builds on that, since it works out row and column from the position in the
 * list alone. A map that fails a check is thrown as `TileMapError`, so no half-read map is
 * returned.
 */
#include "battle/spare/tile_map.h"

#include "platform/display/shapes.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <sstream>

namespace bw {
namespace {

std::vector<int> readLayer(const std::filesystem::path& file, const pugi::xml_node& layer, int cells) {
    const pugi::xml_node data = layer.child("data");
    std::vector<int> gids;
    // A missing attribute reads as an empty string, which selects the form with tile elements. A
    // layer without data takes that path too, yields no ids and fails the count below.
    const std::string encoding = data.attribute("encoding").as_string();
    if (encoding == "csv") {
        std::stringstream text(data.child_value());
        for (std::string cell; std::getline(text, cell, ',');) {
            try {
                // The mask clears the top three bits: 2147483653, which is 0x80000005, becomes
                // tile 5. Line breaks between rows do no harm, because `stoul` skips leading white
                // space.
                gids.push_back(static_cast<int>(std::stoul(cell) & 0x1fffffffU));  // without the flip bits
            } catch (const std::logic_error&) {
                // `stoul` reports both text without a number and a number out of range by
                // exceptions derived from `logic_error`, so an empty cell ends up here as well.
                throw TileMapError(fmt::format("{}: \"{}\" is no tile", file.string(), cell));
            }
        }
    } else if (encoding.empty()) {
        for (const pugi::xml_node tile : data.children("tile"))
            gids.push_back(tile.attribute("gid").as_int());
    } else {
        throw TileMapError(fmt::format("{}: layers written as {} cannot be read", file.string(), encoding));
    }
    // Cells have no coordinates of their own, so one that is missing or surplus would shift all
    // the tiles after it.
    if (std::ssize(gids) != cells)
        throw TileMapError(
            fmt::format("{}: a layer has {} tiles for {} cells", file.string(), gids.size(), cells));
    return gids;
}

}  // namespace

std::string TileMap::property(std::string_view name) const {
    const auto found = properties.find(name);
    return found == properties.end() ? "" : found->second;
}

TileMap loadTileMap(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_file(file.c_str()); !parsed)
        throw TileMapError(fmt::format("{}: {}", file.string(), parsed.description()));
    const pugi::xml_node root = document.child("map");
    if (!root) throw TileMapError(file.string() + ": no map");

    TileMap map{.width = root.attribute("width").as_int(),
                .height = root.attribute("height").as_int(),
                .tile = {root.attribute("tilewidth").as_double(), root.attribute("tileheight").as_double()}};
    // Missing attributes read as 0 and are caught here too. The view later divides by the width,
    // which therefore must not be 0.
    if (map.width <= 0 || map.height <= 0 || map.tile.width <= 0 || map.tile.height <= 0)
        throw TileMapError(file.string() + ": the map has no size");
    for (const pugi::xml_node property : root.child("properties").children("property"))
        map.properties[property.attribute("name").as_string()] = property.attribute("value").as_string();
    for (const pugi::xml_node set : root.children("tileset")) {
        if (set.attribute("source")) throw TileMapError(file.string() + ": tilesets must be in the map");
        const Size tile{set.attribute("tilewidth").as_double(), set.attribute("tileheight").as_double()};
        const pugi::xml_node image = set.child("image");
        // Without a `columns` attribute the image decides: 100 pixels at 32 a tile give 3 columns,
        // and the rest is left over. The fallback is computed even when the attribute exists,
        // hence the guard against a width of 0.
        const int columns = set.attribute("columns").as_int(
            tile.width > 0 ? static_cast<int>(image.attribute("width").as_double() / tile.width) : 0);
        if (!image || tile.width <= 0 || tile.height <= 0 || columns <= 0)
            throw TileMapError(file.string() + ": a tileset has no tiles");
        // The sets stay in document order, and the view needs them by ascending `firstGid`.
        map.tilesets.push_back({.firstGid = set.attribute("firstgid").as_int(1),
                                .tile = tile,
                                .columns = columns,
                                .image = file.parent_path() / image.attribute("source").as_string()});
    }
    for (const pugi::xml_node layer : root.children("layer"))
        map.layers.push_back(readLayer(file, layer, map.width * map.height));
    return map;
}

std::unique_ptr<Group> buildTileMapView(const TileMap& map, Textures& textures) {
    auto view = std::make_unique<Group>();
    for (const std::vector<int>& layer : map.layers) {
        for (int cell = 0; cell < std::ssize(layer); ++cell) {
            const int gid = layer[cell];
            const TileSet* set = nullptr;
            // The last set that starts at or below the id wins: with sets from 1 and 101, id 105
            // belongs to the second, at index 4.
            for (const TileSet& each : map.tilesets) {
                if (each.firstGid <= gid) set = &each;
            }
            if (gid == 0 || !set) continue;
            const int index = gid - set->firstGid;
            // Index 10 in a set of 8 columns is column 2, row 1; with tiles of 16 by 16 that is
            // the rectangle at 32, 16.
            const Rect source{(index % set->columns) * set->tile.width,
                              (index / set->columns) * set->tile.height, set->tile.width, set->tile.height};
            Image& tile = view->add<Image>(textures.load(set->image), source);
            tile.setAnchor(0, 0);
            // Places go by the tile size of the map, not of the set, so larger tiles overlap their
            // neighbours. In a map 10 wide, cell 23 lies in column 3, row 2.
            tile.setPosition({(cell % map.width) * map.tile.width, (cell / map.width) * map.tile.height});
        }
    }
    return view;
}

}  // namespace bw
