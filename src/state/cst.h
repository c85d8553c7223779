/// The game's fixed tuning values.
#pragma once

#include "platform/base/color.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace bw::cst {

inline constexpr int BAG_PAGESIZE = 15;
inline constexpr int BAG_PAGECOUNT = 10;

inline constexpr double ATTACK_PREPARE_PERCENT = 0.5;  ///< The share of an attack before its bullet flies.
inline constexpr int CAMERA_OFFSET_X = -50;            ///< Of the hero, from the centre of the screen.
inline constexpr int CAMERA_OFFSET_Y = 36;
inline constexpr bool SKILL_FOCUS = false;  ///< Whether the camera zooms in on a cast and on a death.
inline constexpr int SKILL_BUTTONS_COUNT = 3;
inline constexpr int ITEM_COOLDOWN = 8;  ///< In lengths of the cool-down animation.
inline constexpr double SWITCH_COOLDOWN = 0.1;
inline constexpr double ENDLESS_DAMAGE_ADD_BASE = 0.02;

inline constexpr int QUEST_ACCEPTED_MAX_COUNT = 3;
inline constexpr int QUEST_POOL_MAX_COUNT = 1;
inline constexpr int NEWQUEST_PERIOD = 10;  ///< Seconds between two offers.
inline constexpr int QUEST_BUTTON_MAX_COUNT = 1;

inline constexpr double CRAFT_LEVEL_TIMES = 3.5;  ///< Hero levels to a workshop level.
inline constexpr int CRAFT_UPGRADE_GEMBASE = 25;

inline constexpr int ENDLESS_UNLOCK_LEVEL = 5;
inline constexpr std::string_view ENDLESS_COOLING_BUFF = "buff_18";
inline constexpr std::string_view FREEGEM_COOLING_BUFF = "buff_19";
inline constexpr int FREE_SWEEP_TIMES = 5;  ///< A day.
inline constexpr int SWEEP_GEMS = 1;
inline constexpr int REVIVE_GEMS = 1;

inline constexpr std::string_view UMENG_CHANNEL = "google";

/// The identifier that some Android devices all report; the plugin bridge takes it for none.
inline constexpr std::string_view ANDROID_ID_INVALID = "9774d56d682e549c";

inline constexpr int kBestQuality = 5;
inline constexpr std::array<Color, kBestQuality + 1> QUALITY_MASK{{
    {0.8, 0.8, 0.8, 1},
    {1, 1, 1, 1},
    {0, 1, 0, 1},
    {0.2, 0.2, 1, 1},
    {1, 0, 1, 1},
    {1, 1, 0, 1},
}};

/// An item's id may begin with any digit, so ask this rather than the table.
constexpr Color qualityColor(int quality) {
    return QUALITY_MASK[std::clamp(quality, 0, kBestQuality)];
}

/// Each is followed by the `dissolve_level` of the item that is broken up.
inline constexpr std::array<std::string_view, 7> DISSOLVED_EQUIPMENT_ITEMS{
    "card_wood_", "card_stone_", "card_metal_", "card_fire_", "card_cloth_", "card_leather_", "card_jewel_"};
inline constexpr std::array<std::string_view, 8> DISSOLVED_ITEMS{
    "card_wood_",  "card_stone_",   "card_metal_", "card_fire_",
    "card_cloth_", "card_leather_", "card_jewel_", "card_herb_"};

}  // namespace bw::cst
