/// Stitches tile maps of one size into a world without end: each map names its neighbours in the properties
/// "joggled_left", "joggled_right", "joggled_up" and "joggled_down", and the camera leaving the current map
/// moves on to the neighbour on that side. No stage of ours uses it.
#pragma once

#include "battle/spare/tile_map.h"

#include <array>
#include <optional>

namespace bw {

class GameEngine;

enum class MapSide { left, right, up, down };

class JoggledMap final : public Group {
public:
    /// The maps are "<folder>/<name>.tmx"; the game's lie in "map" of the resources.
    JoggledMap(GameEngine& engine, Size base, std::filesystem::path folder);
    JoggledMap(GameEngine& engine, Size base);

    /// False for a map of another size than the base. Throws `TileMapError` for one that cannot be read.
    bool loadMap(const std::string& name);

    /// Moves on when the point has left the current map; its edges count as inside.
    void setCamera(Point at);

    /// False when there is no map on that side.
    bool moveMap(MapSide side);

    const std::string& currentName() const { return current_.name; }
    Group* currentMap() const { return current_.view.get(); }

    /// The name of the neighbour on that side; empty when there is none.
    std::string neighbour(MapSide side) const;

    const Size baseSize;

private:
    struct Placed {
        std::string name;
        Ref<Group> view;
    };

    const TileMap* find(const std::string& name);
    std::optional<Placed> place(const std::string& name, Point at);
    void placeNeighbours();

    GameEngine& ge_;
    std::filesystem::path folder_;
    std::map<std::string, TileMap, std::less<>> cache_;
    Placed current_;
    std::array<std::optional<Placed>, 4> neighbours_;
};

}  // namespace bw
