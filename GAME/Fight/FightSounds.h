// The sound bank's identifiers that the fighter posts by number.
#pragma once

#include <cstdint>

namespace ECS::Fight::Sounds {

inline constexpr std::uint32_t Death = 0x904FDA25u;  // also a Boxer taking "Iron Sway"
inline constexpr std::uint32_t GritGuardEnd = 0x0EFA12B1u;
inline constexpr std::uint32_t GritGuardStart = 0xE22F4ECFu;
inline constexpr std::uint32_t GritGuardOutOfStamina = 0xFAFA614Fu;
inline constexpr std::uint32_t GritGuardBlock = 0xE175FEA4u;
inline constexpr std::uint32_t BlockByKickboxer = 0x89AE1E93u;
inline constexpr std::uint32_t BlockByOther = 0xC1C00CB0u;
inline constexpr std::uint32_t HeavyHit = 0xACE2BB89u;  // also "Demon Knee"
inline constexpr std::uint32_t HitOnKickboxer = 0xAD0D3465u;
inline constexpr std::uint32_t HitOnOther = 0xE7C525CEu;

// The hit sounds' intensity switch group and its two values.
inline constexpr std::uint32_t IntensitySwitchGroup = 0x930C3049u;
inline constexpr std::uint32_t IntensityMediumOrHeavy = 0xA9D28BB0u;
inline constexpr std::uint32_t IntensityLight = 0x735CF023u;

}  // namespace ECS::Fight::Sounds
