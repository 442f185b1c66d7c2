// The particle effects: their names, frame lists and presets.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Particles {

// The emitter's own frame lists, one per effect, in this order.
enum class EffectFrames : int {
  LightAttack,
  MediumAttack,
  HeavyAttack,
  GuardBreak,
  Block,
  StaminaLoss,
  AfterSmoke,
  Danger,
  HitMarker,
  CounterHit,
  GritGuard,
};
inline constexpr std::size_t EffectFrameListCount = 11;

// Where an effect's draw layer comes from besides its fixed value.
enum class PresetLayer { Fixed, LightAttack, MediumAttack, HeavyAttack, GritGuard };
enum class PresetScale { Keep, BlockEffect, GritGuard };
// What the effect's state does on every tick.
enum class PresetUpdate { Frames, Block, FollowAndFrames, Follow, GritGuard };

struct EffectPreset {
  const char* name;
  EffectFrames frames;
  bool stopsEmission;
  float lifetime;
  int zLayer;
  PresetLayer layerSetting;
  glm::vec2 spread;
  bool zeroOffset;
  PresetScale scale;
  bool anchorFromOwner;
  const char* clipName;
  PresetUpdate update;
};

// Every effect but "None", which has no preset.
const std::array<EffectPreset, EffectFrameListCount>& GetEffectPresets();
const EffectPreset* FindEffectPreset(const std::string& effect);

// The textures an emitter set up for the effect loads into its own list.
std::vector<std::string> EffectTextureNames(EffectFrames frames);
// The textures a preset falls back on when the emitter's own list is empty.
std::vector<std::string> FallbackTextureNames(EffectFrames frames);

// "Attack" stands for the three attack effects together.
inline constexpr const char* AttackEffects = "Attack";
inline constexpr const char* NoEffect = "None";

// The "Particle Z Layers" object of the settings file and its members.
inline constexpr const char* ZLayersKey = "Particle Z Layers";
inline constexpr const char* GritGuardP1Key = "GritGuard P1";
inline constexpr const char* GritGuardP2Key = "GritGuard P2";

}  // namespace Particles
