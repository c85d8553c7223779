/*
 * Writes a sprite as one packed image and a JSON table that describes it. writeSprite packs the
 * modules and records where each landed, and addAnimations adds the frames and the timed steps
 * that refer to them. Frames name their modules by moduleId, the same key the module table uses.
 */
#include "bake/art/packing.h"
#include "bake/art/sprite.h"
#include "bake/files.h"
#include "bake/paint/png.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw::bake {
namespace {

using nlohmann::json;

/// The game flips a module about its middle, then turns it by at most a quarter and keeps its top left
/// corner. A half turn is both flips.
json partJson(const Sprite::Part& part) {
    // Two turns without a flip give both flips; with a flip, the two X flips cancel and only
    // `+FLIP_Y` is left. Three turns are the same with `+ROT_90` added.
    const bool halfTurn = part.orientation.turns >= 2;
    Words flags;
    if (part.orientation.flipped != halfTurn) flags.push_back("+FLIP_X");
    if (halfTurn) flags.push_back("+FLIP_Y");
    if (part.orientation.turns % 2 == 1) flags.push_back("+ROT_90");

    json result = {{"moduleId", moduleId(part.module)}, {"x", part.corner.x}, {"y", part.corner.y}};
    for (std::size_t i = 0; i < flags.size(); ++i) result[fmt::format("flag{}", i + 1)] = flags[i];
    return result;
}

void addAnimations(json& data, const Sprite& sprite) {
    // Keyed by the whole frame, so steps with the same parts share one id even when their ticks
    // differ.
    std::map<json, std::string> frameIds;
    for (const auto& [name, steps] : sprite.animations) {
        for (const Sprite::Step& step : steps) {
            json frame = json::array();
            for (const Sprite::Part& part : step.parts) frame.push_back(partJson(part));
            // The size is taken before the insertion, so ids run from 0x1; a frame already known
            // keeps its first id.
            const std::string& id =
                frameIds.emplace(frame, fmt::format("0x{:X}", frameIds.size() + 1)).first->second;
            data["frames"][id] = frame;
            data["anim"][name].push_back({{"frameId", id}, {"time", step.ticks}, {"x", 0}, {"y", 0}});
        }
    }
}

}  // namespace

void writeSprite(const Sprite& sprite, const std::string& name, const fs::path& out) {
    // Both lists run in step, and pack's places are read by the same index. The module that draws
    // nothing comes first, with a pixel of its own.
    Words ids = {moduleId(kNothing)};
    std::vector<Canvas> pictures = {Canvas({0, 0, 1, 1})};
    for (const auto& [module, picture] : sprite.modules) {
        ids.push_back(moduleId(module));
        pictures.push_back(picture);
    }
    const Packing packing = pack(pictures);
    const std::string image = fmt::format("images/sprite_{}.png", name);

    // Set up as objects so that a sprite without animations still has both tables.
    json data = {{"frames", json::object()}, {"anim", json::object()}};
    data["images"].push_back(
        {{"filename", "res/" + image}, {"w", packing.image.box().width}, {"h", packing.image.box().height}});
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Box& box = packing.places[i];
        data["modules"][ids[i]] = {{"id", ids[i]}, {"imageId", 1},       {"x", box.left},
                                   {"y", box.top}, {"width", box.width}, {"height", box.height}};
    }
    addAnimations(data, sprite);

    writePng(out / image, packing.image);
    writeFile(out / fmt::format("dat/sprite_{}.jsn", name), data.dump());
}

}  // namespace bw::bake
