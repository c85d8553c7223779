/// The rows of the tables that the world's code gives a meaning of its own.
#pragma once

#include <string_view>

namespace bw {

namespace skills {
// These strings are keys into the skill table, as in `skillData.at(skills::kTwinBlades)`, so a row
// that is renamed there must be renamed here too.
inline constexpr std::string_view kPowerShot = "skill_6";
inline constexpr std::string_view kTwinBlades = "skill_9";
inline constexpr std::string_view kHeal = "skill_10";
inline constexpr std::string_view kPlating = "skill_12";
inline constexpr std::string_view kRisingSpear = "skill_18";
inline constexpr std::string_view kShield = "skill_22";
inline constexpr std::string_view kShieldHeal = "skill_24";
inline constexpr std::string_view kAnvil = "skill_25";
}  // namespace skills

namespace buffs {
// Buffs are found by comparing these ids. Names shared with `skills` stand for different rows:
// `kShield` is skill_22 there and buff_10 here, so keep the namespace in front.
inline constexpr std::string_view kBleeding = "buff_3";
inline constexpr std::string_view kStunned = "buff_5";
inline constexpr std::string_view kManaFountain = "buff_6";
inline constexpr std::string_view kInvulnerable = "buff_7";
inline constexpr std::string_view kWhirl = "buff_8";
inline constexpr std::string_view kWeakened = "buff_9";
inline constexpr std::string_view kShield = "buff_10";
// While the hero has this buff, bullets do not push him.
inline constexpr std::string_view kAnvil = "buff_11";
inline constexpr std::string_view kRooted = "buff_12";
inline constexpr std::string_view kFrozen = "buff_13";
inline constexpr std::string_view kPoison = "buff_15";
inline constexpr std::string_view kAntidote = "buff_16";
inline constexpr std::string_view kVenom = "buff_17";
}  // namespace buffs

namespace bullets {
// Bullet rows have descriptive ids instead of numbers. `kPowerShot` and `kRisingSpear` also exist
// in `skills`, with other values.
inline constexpr std::string_view kPowerShot = "arrow_2";
inline constexpr std::string_view kRisingSpear = "spear_raise";
inline constexpr std::string_view kWhirlBlade = "whirl_blade";
inline constexpr std::string_view kShieldBurst = "holy_explosion";
}  // namespace bullets

}  // namespace bw
