/// The paper doll: a figure's look, and the tables that turn its model numbers into modules of the body
/// sprite. Row 1 of each table holds the modules that the animations draw and the other rows replace;
/// for the face that is `face1` of row 2.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace bw {

/// Written "body:2,hair:3,beard:0,face_style:face1,face:2,cloth:4,pants:1,hat:0,cape:0,weapon:7,offhand:0".
/// The numbers are rows of the part tables; 0 or less is none.
struct BodyModel {
    int body = 1;
    int hair = 0;
    int beard = 0;
    std::string face_style = "face1";  ///< A column of the face table.
    int face = 0;
    int cloth = 0;
    int pants = 0;
    int hat = 0;
    int cape = 0;
    int weapon = 0;
    int offhand = 0;

    bool operator==(const BodyModel&) const = default;
};

using TorsoModules = std::array<std::string, 7>;
using LegModules = std::array<std::string, 5>;

struct BodyRow {
    static constexpr std::string_view kFile = "dat/body.jsn";

    std::string head;
    TorsoModules body;  ///< The columns `body_1` to `body_7`.
    std::string hand_1;
    LegModules leg;          ///< The columns `leg_1` to `leg_5`.
    bool long_ears = false;  ///< Wears the hats' `long_ears` modules.
    std::string fist;        ///< The bullet of bare hands.
};

struct HairRow {
    static constexpr std::string_view kFile = "dat/body_hair.jsn";

    std::string hair;
};

struct BeardRow {
    static constexpr std::string_view kFile = "dat/body_beard.jsn";

    std::string beard;
};

struct FaceRow {
    static constexpr std::string_view kFile = "dat/body_face.jsn";

    std::map<std::string, std::string, std::less<>> styles;  ///< Every column: "face1" and so on.
};

struct ClothRow {
    static constexpr std::string_view kFile = "dat/body_cloth.jsn";

    TorsoModules body;  ///< The columns `body_1` to `body_7`.
};

struct PantsRow {
    static constexpr std::string_view kFile = "dat/body_pants.jsn";

    LegModules leg;  ///< The columns `leg_1` to `leg_5`.
};

struct HatRow {
    static constexpr std::string_view kFile = "dat/body_hat.jsn";

    std::string hat;
    std::string long_ears;  ///< The same hat, with room for long ears.
    bool hide_hair = false;
};

struct CapeRow {
    static constexpr std::string_view kFile = "dat/body_cape.jsn";

    std::string cape;
};

struct WeaponRow {
    static constexpr std::string_view kFile = "dat/body_weapon.jsn";

    std::string weapon;
    std::string weapon_2;  ///< Its second drawing.
};

struct OffhandRow {
    static constexpr std::string_view kFile = "dat/body_offhand.jsn";

    std::string offhand;
};

}  // namespace bw
