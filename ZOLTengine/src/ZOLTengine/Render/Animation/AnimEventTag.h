// The frame-event tags of fighter data files, by value, with their file names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ECS::Render::Animation {

// Values are stored in fighter data and compared by number: never reorder.
enum class AnimEventTag : int {
  // A value doubles as the index of its name in AnimEventTagNames, so Damage1 = 0 belongs to the
  // first string. A new tag needs its name at the matching position in the table.
  Damage1 = 0,
  Damage2 = 1,
  CounterDamage = 2,
  OnHitState = 3,
  OnBlockState = 4,
  Hitstun1 = 5,
  Hitstun2 = 6,
  CounterHitstun = 7,
  Hitstop = 8,
  CounterHitstop = 9,
  HitType = 10,
  Blockstun1 = 11,
  Blockstun2 = 12,
  StaminaDamage = 13,
  CounterStaminaDamage = 14,
  ChipStaminaDamage = 15,
  Blockstop = 16,
  SetChipDamage1 = 17,
  SetChipDamage2 = 18,
  PushbackOnHit = 19,
  PushbackOnBlock = 20,
  PushbackScaling = 21,
  ResetsPBScaling = 22,
  StartMovement = 23,
  HardStop = 24,
  AdjustCharacterBox = 25,
  AdjustAttackBox = 26,
  ToggleCharacterBox = 27,
  ToggleCollisionBox = 28,
  AdjustCollisionBox = 29,
  ToggleAttackBox = 30,
  ObjectPlaySound = 31,
  ReturnToIdle = 32,
  MakeActive = 33,
  BeginRecovery = 34,
  CancelOption = 35,
  EnableWhiffCancels = 36,
  DisableAllCancels = 37,
  SetCanTurn = 38,
  SpendResource = 39,
  GainResource = 40,
  PauseResourceRegen = 41,
  WwiseEvent = 42,
  WwiseState = 43,
  WwiseRTPC = 44,
  WwiseSwitch = 45,
  TriggerNonParticleFX = 46,
  DisableFX = 47,
  Sprite = 48,
  AttackIntensity = 49,
  VFXAttackOffset = 50,
  VFXBlockOffset = 51,
  VFXDangerOffset = 52,
  VFXSmokeOffset = 53,
  VFXSmokeFlip = 54,
  PlayVFX = 55,
  SetupVFX = 56,
  SetVFXDuration = 57,
  GiveStaminaWhenGG = 58,
  EnableShadow = 59,
  DisableShadow = 60,
  // Has a name in the table like the real tags, so AnimEventTagFromName("EnumEnd") gives this
  // value and not an empty result. The table size of 62 is this value plus one.
  EnumEnd = 61,
};

// The order must follow the enum, and the compiler does not check the pairing. More than 62
// strings fail to compile, but fewer leave empty views at the end, which AnimEventTagName would
// return as if the tag were unknown.
inline constexpr std::array<std::string_view, 62> AnimEventTagNames{
    "Damage1",
    "Damage2",
    "CounterDamage",
    "OnHitState",
    "OnBlockState",
    "Hitstun1",
    "Hitstun2",
    "CounterHitstun",
    "Hitstop",
    "CounterHitstop",
    "HitType",
    "Blockstun1",
    "Blockstun2",
    "StaminaDamage",
    "CounterStaminaDamage",
    "ChipStaminaDamage",
    "Blockstop",
    "SetChipDamage1",
    "SetChipDamage2",
    "PushbackOnHit",
    "PushbackOnBlock",
    "PushbackScaling",
    "ResetsPBScaling",
    "StartMovement",
    "HardStop",
    "AdjustCharacterBox",
    "AdjustAttackBox",
    "ToggleCharacterBox",
    "ToggleCollisionBox",
    "AdjustCollisionBox",
    "ToggleAttackBox",
    "ObjectPlaySound",
    "ReturnToIdle",
    "MakeActive",
    "BeginRecovery",
    "CancelOption",
    "EnableWhiffCancels",
    "DisableAllCancels",
    "SetCanTurn",
    "SpendResource",
    "GainResource",
    "PauseResourceRegen",
    "WwiseEvent",
    "WwiseState",
    "WwiseRTPC",
    "WwiseSwitch",
    "TriggerNonParticleFX",
    "DisableFX",
    "Sprite",
    "AttackIntensity",
    "VFXAttackOffset",
    "VFXBlockOffset",
    "VFXDangerOffset",
    "VFXSmokeOffset",
    "VFXSmokeFlip",
    "PlayVFX",
    "SetupVFX",
    "SetVFXDuration",
    "GiveStaminaWhenGG",
    "EnableShadow",
    "DisableShadow",
    "EnumEnd",
};

// Exact, case-sensitive lookup; none for a name not in the table.
inline std::optional<AnimEventTag> AnimEventTagFromName(std::string_view name) {
  // The index of the match is the tag itself: "Hitstop" is found at index 8 and becomes
  // AnimEventTag::Hitstop.
  for (std::size_t i = 0; i < AnimEventTagNames.size(); ++i) {
    if (AnimEventTagNames[i] == name) return static_cast<AnimEventTag>(i);
  }
  return std::nullopt;
}

// Empty for a value outside the table.
inline std::string_view AnimEventTagName(AnimEventTag tag) {
  // The enum can hold numbers that have no enumerator, since int is its underlying type. Comparing
  // as a signed int catches -1 as well as 62 before the value is turned into an unsigned index.
  const auto value = static_cast<int>(tag);
  if (value < 0 || value >= static_cast<int>(AnimEventTagNames.size())) return {};
  // The view points at a string literal, so it stays valid for the whole run of the program.
  return AnimEventTagNames[static_cast<std::size_t>(value)];
}

}  // namespace ECS::Render::Animation
