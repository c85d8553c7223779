/// Sprites and a paper doll for tests: blank, with round lengths, and untouched by the game's art.
#pragma once

#include "platform/sdl/image_file.h"
#include "state/tables/tables.h"
#include "support/temp_dir.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw::test {

inline void writeBlankImage(const TempDir& dir, const std::string& name, int width, int height) {
    savePng({width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))},
            dir / "res" / name);
}

/// Writes "dat/sprite_NAME.jsn". Each animation has six steps of two ticks, and so lasts 400 ms. All show the
/// module "small", 10 x 10; "large" is twice as wide. Gives the file's name.
inline std::string writeSprite(const TempDir& dir, std::string_view name,
                               const std::vector<std::string>& animations) {
    writeBlankImage(dir, "blank.png", 20, 10);
    nlohmann::json file = nlohmann::json::parse(R"({
        "images": [{"filename": "res/blank.png"}],
        "modules": {"small": {"imageId": 1, "width": 10, "height": 10}, "large": {"imageId": 1, "width": 20, "height": 10}},
        "frames": {"only": [{"moduleId": "small", "x": -5, "y": -10}]}})");
    for (const std::string& animation : animations)
        file["anim"][animation] = std::vector(6, nlohmann::json{{"frameId", "only"}, {"time", 2}});
    std::string path = fmt::format("dat/sprite_{}.jsn", name);
    dir.write("res/" + path, file.dump());
    return path;
}

/// Five rows in each part table. A module is named after its column and its row: "hair2", "cloth5_7". Body 4
/// has long ears, and hat 3 hides the hair.
inline void addSmallDoll(Tables& tables) {
    tables.bodyData = {};
    for (int row = 1; row <= 5; ++row) {
        const auto one = [row](std::string_view part) { return fmt::format("{}{}", part, row); };
        const auto several = [&](auto modules, std::string_view part) {
            for (int i = 0; std::string & module : modules) module = fmt::format("{}_{}", one(part), ++i);
            return modules;
        };
        tables.bodyData.add({one("head"), several(TorsoModules{}, "body"), one("hand"),
                             several(LegModules{}, "leg"), row == 4, "fist"});
        tables.body_hair.add({one("hair")});
        tables.body_beard.add({one("beard")});
        tables.body_face.add({{{"face1", one("calm")}, {"face2", one("fierce")}}});
        tables.body_cloth.add({several(TorsoModules{}, "cloth")});
        tables.body_pants.add({several(LegModules{}, "pants")});
        tables.body_hat.add({one("hat"), one("eared"), row == 3});
        tables.body_cape.add({one("cape")});
        tables.body_weapon.add({one("weapon"), one("drawn")});
        tables.body_offhand.add({one("offhand")});
    }
}

}  // namespace bw::test
