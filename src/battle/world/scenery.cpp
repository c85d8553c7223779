/*
 * Builds the picture of a map out of repeated images and moves it as the hero advances. The
 * constructor adds the floor, the layers and the sky in an order that settles what covers what,
 * since later ones are sent behind earlier ones. Each strip is a row of copies recorded in
 * `strips_`, from which `scroll` works out its place. `remove` takes everything off the stage and
 * empties that record.
 */
#include "battle/world/scenery.h"

#include "state/context.h"
#include "state/cst.h"

#include <cmath>

namespace bw {
namespace {

constexpr int kFloorCopies = 10;
constexpr int kLayerCopies = 5;

TexturePtr mapTexture(const Context& ctx, const std::string& image) {
    return ctx.mgr_res.requireTexture(std::string(MapRow::kImageFolder) + image);
}

}  // namespace

Scenery::Scenery(Context& ctx, Group& layerGame, const MapRow& map) : ctx_(ctx), layerGame_(layerGame) {
    if (!map.floor.empty()) addFloor(map);

    // Of those behind and of those in front, the later lies further from the fighters.
    for (const MapLayer& layer : map.layers) {
        if (!layer.image.empty() && layer.depth != Depth::front) addLayer(layer);
    }
    for (const MapLayer& layer : map.layers) {
        if (!layer.image.empty() && layer.depth == Depth::front) addLayer(layer);
    }
    // The sky comes after the floor and the layers, because `toBack` puts it behind all that is
    // there by then.
    if (!map.bg.empty()) addBackground(map.bg);
    // Gives the strips their starting place, one image width to the left, before the first frame.
    scroll(0);
}

Group& Scenery::addStrip(const std::string& image, int copies, double speed, Point offset) {
    const TexturePtr texture = mapTexture(ctx_, image);
    const double width = texture->area().width;
    Group& group = layerGame_.add<Group>();
    group.id = image;
    // Copies stand edge to edge: a width of 300 puts them at 0, 300 and 600 from the offset.
    for (int k = 0; k < copies; ++k) group.add<Image>(texture).setPosition(offset + Point{k * width, 0});
    strips_.push_back({group, width, speed});
    return group;
}

void Scenery::addFloor(const MapRow& map) {
    Group& floor = addStrip(map.floor, kFloorCopies, 1, {});
    const double top = ctx_.platform.stage.centre().y + cst::CAMERA_OFFSET_Y + map.floor_offy;
    // Images are placed by their middle, so half the height is added to bring the upper edge to
    // `top`: 400 with a height of 80 gives 440.
    floor.y = top + floor.drawnSize().height / 2;
    floor.toBack();
}

void Scenery::addLayer(const MapLayer& layer) {
    Group& group = addStrip(layer.image, kLayerCopies, layer.speed, {layer.offx, layer.offy});
    const SpriteDataPtr& common = ctx_.mgr_game.commonSpriteData;
    // One sprite for each copy of the image, so that the pattern still repeats when `scroll` jumps
    // by a width. A name that isn't among the animations adds none.
    for (int k = 0; k < kLayerCopies && common->anim.contains(layer.sprite); ++k) {
        auto& sprite = group.add<AnimatedSprite>(ctx_.te, common);
        // `strips_.back()` is the strip that `addStrip` has just recorded, so nothing may be added
        // to the list in between.
        sprite.setPosition({k * strips_.back().unitWidth + layer.sprite_offx, layer.sprite_offy});
        sprite.play(layer.sprite);
    }
    group.y = (ctx_.platform.stage.size().height - group.drawnSize().height) / 2;
    if (layer.depth == Depth::back) group.toBack();
}

void Scenery::addBackground(const std::string& image) {
    const Stage& stage = ctx_.platform.stage;
    Image& sky = layerGame_.add<Image>(mapTexture(ctx_, image));
    sky.id = image;
    // The larger ratio covers the stage without changing the image's shape: 400 by 400 on a stage
    // of 800 by 600 gives 2 and 1.5, so it is drawn at 800 by 800.
    sky.setScale(std::max(stage.size().width / sky.width, stage.size().height / sky.height));
    sky.setPosition(stage.centre());
    sky.toBack();
    mapBG_ = sky;
}

void Scenery::scroll(double distance) {
    for (const auto& [group, unitWidth, speed] : strips_) {
        const double passed = -distance * speed;
        // Keeps the group between minus one width and 0, where a jump by a whole width can't be
        // seen. With width 300 and speed 0.5, a distance of 100 gives -50, and 700 gives -350,
        // which also comes to -50. It is worked out from the distance afresh, so no error builds
        // up.
        group.x = passed - std::floor(passed / unitWidth) * unitWidth - unitWidth;
    }
}

void Scenery::remove() {
    for (const Strip& strip : strips_) strip.group.removeSelf();
    // The strips hold references to groups that have just been removed, so they must go too; a
    // later `scroll` then finds nothing to move.
    strips_.clear();
    if (mapBG_) mapBG_->removeSelf();
}

}  // namespace bw
