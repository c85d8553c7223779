/*
 * Keeps one current map and up to four neighbours placed edge to edge around it. loadMap starts
 * afresh at the origin, and setCamera calls moveMap when the point leaves the current map, which
 * makes a neighbour current and fills the sides around it. Parsed maps stay in a cache by name,
 * while views are built anew for each placing. The arrays of sides are all indexed by MapSide, so
 * their order must match it.
 */
#include "battle/spare/obj_joggled_map.h"

#include "battle/world/gameengine.h"
#include "state/context.h"

namespace bw {
namespace {

constexpr std::array<const char*, 4> kProperties{"joggled_left", "joggled_right", "joggled_up",
                                                 "joggled_down"};

MapSide opposite(MapSide side) {
    constexpr MapSide kOpposite[] = {MapSide::right, MapSide::left, MapSide::down, MapSide::up};
    return kOpposite[static_cast<int>(side)];
}

}  // namespace

JoggledMap::JoggledMap(GameEngine& engine, Size base, std::filesystem::path folder)
    : baseSize(base), ge_(engine), folder_(std::move(folder)) {}

JoggledMap::JoggledMap(GameEngine& engine, Size base)
    : JoggledMap(engine, base, engine.ctx.platform.files.folder(Dir::resource) / "map") {}

const TileMap* JoggledMap::find(const std::string& name) {
    auto cached = cache_.find(name);
    // A map that cannot be read throws before anything is stored, so the cache holds only maps
    // that loaded.
    if (cached == cache_.end()) cached = cache_.emplace(name, loadTileMap(folder_ / (name + ".tmx"))).first;
    // A map of the wrong size stays cached too, and asking for it again gives null without reading
    // the file.
    return cached->second.pixels() == baseSize ? &cached->second : nullptr;
}

std::optional<JoggledMap::Placed> JoggledMap::place(const std::string& name, Point at) {
    const TileMap* map = find(name);
    if (!map) return std::nullopt;
    Group& view = add(buildTileMapView(*map, ge_.ctx.platform.textures));
    view.setPosition(at);
    return Placed{name, view};
}

bool JoggledMap::loadMap(const std::string& name) {
    // Checked before anything is removed, so a map of the wrong size leaves the present one
    // standing.
    if (!find(name)) return false;
    removeChildren();
    // Must be emptied, since placeNeighbours skips the sides that are already filled.
    neighbours_ = {};
    current_ = *place(name, {});
    placeNeighbours();
    return true;
}

void JoggledMap::placeNeighbours() {
    const TileMap& map = cache_.at(current_.name);
    // Offsets start from the current view, not from zero. With a base 480 wide and the current map
    // at x 480, the right neighbour goes to 960.
    const Point origin{current_.view->x, current_.view->y};
    const Point offsets[] = {
        {-baseSize.width, 0}, {baseSize.width, 0}, {0, -baseSize.height}, {0, baseSize.height}};
    for (int side = 0; side < 4; ++side) {
        const std::string name = map.property(kProperties[side]);
        // After a move the map just left already fills one side and must not be placed a second
        // time.
        if (neighbours_[side] || name.empty()) continue;
        neighbours_[side] = place(name, {origin.x + offsets[side].x, origin.y + offsets[side].y});
    }
}

bool JoggledMap::moveMap(MapSide side) {
    std::optional<Placed>& next = neighbours_[static_cast<int>(side)];
    if (!next || !next->view) return false;
    // Both are copied before the loop, because its reset also clears the entry that next refers
    // to.
    Placed old = current_;
    current_ = *next;
    for (std::optional<Placed>& other : neighbours_) {
        // Drops the other neighbours' views. The map being left is not in this array, so its view
        // stays.
        if (other && other->view && other->view.get() != current_.view.get()) other->view->removeSelf();
        other.reset();
    }
    // Going right makes the old map the left neighbour, whatever the new map's own properties name
    // on that side.
    neighbours_[static_cast<int>(opposite(side))] = old;
    placeNeighbours();
    return true;
}

void JoggledMap::setCamera(Point at) {
    const Point corner{current_.view ? current_.view->x : 0, current_.view ? current_.view->y : 0};
    if (!current_.view) return;
    // One call moves by one map at most, and sideways comes first: a point beyond both the right
    // and the lower edge moves right now and down on a later call.
    if (at.x < corner.x) {
        moveMap(MapSide::left);
    } else if (at.x > corner.x + baseSize.width) {
        moveMap(MapSide::right);
    } else if (at.y < corner.y) {
        moveMap(MapSide::up);
    } else if (at.y > corner.y + baseSize.height) {
        moveMap(MapSide::down);
    }
}

std::string JoggledMap::neighbour(MapSide side) const {
    const std::optional<Placed>& placed = neighbours_[static_cast<int>(side)];
    return placed && placed->view ? placed->name : "";
}

}  // namespace bw
