// The particle effects: frame lists, presets, effect states and the layer
// settings of an emitter.
#include "ZOLTengine/Particles/ParticleEffects.h"

#include <cmath>
#include <iostream>

#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace Particles {
namespace {

// Turns the plain emitter into named effects by way of the table of presets. AddEffectStates
// registers one behavior state per preset: entering it runs ApplyPreset, and its update callback
// steps frames, follows the owner, or does both. Frames come from the emitter's own list for the
// effect, which LoadEffectFrames fills; an empty list is filled from the fallback names when a
// preset first needs it. ReadLayerSettings stores draw layers from the settings file in emitter
// fields, and ApplyPreset weighs them against the preset's fixed layer.
constexpr glm::vec2 Scattered{5.0f, 5.0f};
// With zero spread Scatter returns at once, so the particle sits exactly on the draw origin; a
// spread of 5 moves it by -4 to 4 units on each axis.
constexpr glm::vec2 Unscattered{0.0f, 0.0f};
// Used for both axes and written over any scale the caller gave through SetParticleScale, which
// the Keep presets leave alone.
constexpr float GritGuardScale = 275.0f;
// Fighters at least this far apart pull the grit-guard glow a tenth of the
// gap toward the opponent, so it stays in view between them.
constexpr float GritGuardPullDistance = 500.0f;
constexpr float GritGuardPull = 0.1f;

using F = EffectFrames;
using L = PresetLayer;
using S = PresetScale;
using U = PresetUpdate;

// name, frames, stops emission, lifetime, layer, layer setting, spread,
// offset to 0, scale, anchor from owner, clip, per-tick update
const std::array<EffectPreset, EffectFrameListCount> Presets{{
    {"LightAttack", F::LightAttack, true, 0.5f, 1, L::LightAttack, Scattered, false, S::Keep, true,
     "lightParticleFrames", U::Frames},
    {"MediumAttack", F::MediumAttack, false, 0.5f, 1, L::MediumAttack, Scattered, false, S::Keep, true,
     "mediumParticleFrames", U::Frames},
    {"HeavyAttack", F::HeavyAttack, false, 0.5f, 1, L::HeavyAttack, Scattered, false, S::Keep, true,
     "heavyParticleFrames", U::Frames},
    {"Block", F::Block, true, 0.5f, 3, L::Fixed, Scattered, false, S::BlockEffect, true, "blockParticleFrames",
     U::Block},
    {"Danger", F::Danger, true, 0.75f, 2, L::Fixed, Scattered, true, S::Keep, true, "dangerParticleFrames",
     U::FollowAndFrames},
    {"HitMarker", F::HitMarker, false, 1.0f, 15, L::Fixed, Scattered, false, S::Keep, true, "markerParticleFrames",
     U::Follow},
    {"CounterHit", F::CounterHit, false, 1.0f, 10, L::Fixed, Scattered, false, S::Keep, true, "counterParticleFrames",
     U::Frames},
    {"StaminaLoss", F::StaminaLoss, true, 0.75f, 2, L::Fixed, Scattered, true, S::Keep, false, "staminaLossFrames",
     U::Frames},
    {"GritGuard", F::GritGuard, true, 0.1f, 2, L::GritGuard, Unscattered, true, S::GritGuard, false, "gritGuardFrames",
     U::GritGuard},
    {"GuardBreak", F::GuardBreak, true, 0.75f, 2, L::Fixed, Scattered, true, S::Keep, false, "guardBreakFrames",
     U::Frames},
    {"AfterSmoke", F::AfterSmoke, false, 0.5f, 10, L::Fixed, Scattered, false, S::Keep, true, "smokeParticleFrames",
     U::Frames},
}};

// prefix01, prefix02, ... prefix0<count>, each name `repeat` times in a row.
std::vector<std::string> Numbered(const std::string& prefix, int count, int repeat = 1) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    // The zero is literal, so the two-digit form holds for counts up to 9. Repeating a name holds
    // its texture on screen longer, because StepFrames gives each list entry an equal span.
    for (int r = 0; r < repeat; ++r) names.push_back(prefix + "0" + std::to_string(i));
  }
  return names;
}

std::vector<std::string> Repeated(const std::string& name, int times) { return std::vector<std::string>(times, name); }

// Keeps the order of the parts, which matters because a particle's frame is an index into the
// resulting list.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> names;
  for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
  return names;
}

// The lists shared by the emitter's own set-up and the presets' fallback.
std::vector<std::string> CommonTextureNames(EffectFrames frames) {
  switch (frames) {
    case F::LightAttack: return Numbered("P_LowImpact", 4);
    case F::MediumAttack: return Numbered("P_MedImpact", 4);
    case F::HeavyAttack: return Numbered("P_HighImpact", 4);
    case F::GuardBreak: return Numbered("P_GuardBreak", 4);
    case F::StaminaLoss: return Numbered("P_StaminaLoss", 5);
    case F::GritGuard: return Numbered("P_GRITGuard", 4);
    case F::Danger: return Numbered("P_Danger", 6);
    case F::HitMarker: return Numbered("P_HitMarker", 1);
    case F::CounterHit: return Numbered("P_CounterHit", 5);
    // Block and AfterSmoke end here with no names; both callers handle those two themselves before
    // asking for the common lists.
    default: return {};
  }
}

// Gives none for a name without a preset, such as "None" or "Attack", and LoadEffectFrames then
// loads nothing.
std::optional<EffectFrames> FramesOf(const std::string& effect) {
  if (const EffectPreset* preset = FindEffectPreset(effect)) return preset->frames;
  return std::nullopt;
}

// One member of "Particle Z Layers" into `layer`; a member of another type
// is reported and the layer kept.
void ReadLayer(const nlohmann::ordered_json& layers, const char* key, int& layer) {
  const auto found = layers.find(key);
  // A missing member is normal and keeps the current layer without a message.
  if (found == layers.end()) return;
  if (const auto value = SettingsFile::ToInt(*found)) {
    layer = *value;
  } else {
    std::cerr << "Settings.json: \"" << ZLayersKey << "\" member \"" << key << "\" is not a number; layer " << layer
              << " kept.\n";
  }
}

}  // namespace

const std::array<EffectPreset, EffectFrameListCount>& GetEffectPresets() { return Presets; }

// The pointer refers into the constant table, so it stays valid for the whole run and must not be
// freed. Null means the name has no preset.
const EffectPreset* FindEffectPreset(const std::string& effect) {
  for (const EffectPreset& preset : Presets) {
    if (effect == preset.name) return &preset;
  }
  return nullptr;
}

std::vector<std::string> EffectTextureNames(EffectFrames frames) {
  switch (frames) {
    case F::Block:
      return Joined({Numbered("P_ShieldGreen", 2), Numbered("P_ShieldYellow", 2), {"P_ShieldRed02", "P_ShieldRed01"}});
    case F::AfterSmoke:
      // Makes 4 + 4 + 4 + 5 + 10 = 27 entries. Over the preset's 0.5 s lifetime the last texture
      // fills 10 of 27 spans, about 0.19 s, so the smoke lingers on it.
      return Joined({Repeated("P_AfterSmoke01", 4), Repeated("P_AfterSmoke02", 4), Repeated("P_AfterSmoke03", 4),
                     Repeated("P_AfterSmoke04", 5), Repeated("P_AfterSmoke05", 10)});
    default: return CommonTextureNames(frames);
  }
}

std::vector<std::string> FallbackTextureNames(EffectFrames frames) {
  switch (frames) {
    case F::Block:
      return Joined({Numbered("P_ShieldGreen", 2), Numbered("P_ShieldYellow", 2), Numbered("P_ShieldRed", 2)});
    // Makes 50 entries, ten per texture, so each of the five shows for a fifth of the lifetime.
    case F::AfterSmoke: return Numbered("P_AfterSmoke", 5, 10);
    default: return CommonTextureNames(frames);
  }
}

// Appends without clearing, so a second call for the same effect would double its frames and halve
// the time each one shows.
void ParticleEmitter::LoadEffectFrames(const std::string& effect) {
  const auto frames = FramesOf(effect);
  if (!frames) return;
  auto& list = FrameList(*frames);
  for (const std::string& name : EffectTextureNames(*frames)) {
    list.push_back({Assets::Textures::GetOrLoadTexture(name), 0, name});
  }
}

void ParticleEmitter::ReadLayerSettings() {
  const nlohmann::ordered_json settings = SettingsFile::Load();
  if (!settings.is_object()) return;
  const auto found = settings.find(ZLayersKey);
  if (found == settings.end() || !found->is_object()) return;
  const nlohmann::ordered_json& layers = *found;
  // Starts from the current layer, so a missing or unusable member leaves SetZLayer with nothing
  // to change and the list is not sorted again.
  int own = zLayer;
  ReadLayer(layers, effectName.c_str(), own);
  SetZLayer(own);
  // Read whatever the emitter's own effect is, because every emitter carries the states of all
  // presets and may enter an attack state.
  ReadLayer(layers, "LightAttack", lightAttackLayer);
  ReadLayer(layers, "MediumAttack", mediumAttackLayer);
  ReadLayer(layers, "HeavyAttack", heavyAttackLayer);
  if (effectName == "GritGuard") {
    ReadLayer(layers, GritGuardP1Key, gritGuardLayerP1);
    ReadLayer(layers, GritGuardP2Key, gritGuardLayerP2);
  }
}

void ParticleEmitter::AddEffectStates() {
  using ECS::Behaviors::BehaviorState;
  // "None" has no preset, so its state is added by hand. It stops emission but leaves living
  // particles to run out.
  behavior->AddState(BehaviorState(
      NoEffect,
      [this] {
        emitting = false;
        if (const auto at = OwnerPosition()) anchor = *at;
      },
      nullptr, nullptr));
  // The callbacks below capture a reference to the table entry, not to a temporary; that is sound
  // only while Presets has static storage.
  for (const EffectPreset& preset : Presets) {
    std::function<void()> update;
    switch (preset.update) {
      case U::Frames: update = [this] { ParticleEmitter::StepFrames(); }; break;
      case U::Block: update = [this] { StepBlockFrames(); }; break;
      case U::FollowAndFrames:
        update = [this] {
          // Moving the anchor each tick makes particles already alive travel with the owner, since
          // Draw adds the anchor to their positions.
          if (const auto at = OwnerPosition()) anchor = *at;
          ParticleEmitter::StepFrames();
        };
        break;
      case U::Follow:
        update = [this] {
          if (const auto at = OwnerPosition()) anchor = *at;
        };
        break;
      case U::GritGuard: update = [this] { UpdateGritGuard(); }; break;
    }
    behavior->AddState(BehaviorState(
        preset.name, [this, &preset] { ApplyPreset(preset); }, std::move(update), [this] { particles.clear(); }));
  }
}

void ParticleEmitter::ApplyPreset(const EffectPreset& preset) {
  emitRate = 1;
  // Drops any remainder from the previous effect, so the new one starts with no spawns owed.
  emitAccumulator = 0;
  acceleration = 0.0f;
  // Mode 3 spawns particles with zero velocity, so with the zero acceleration above they stay
  // where they were scattered.
  directionMode = 3;
  if (preset.stopsEmission) emitting = false;
  lifetime = preset.lifetime;
  zLayer = preset.zLayer;
  spread = preset.spread;
  if (preset.zeroOffset) offset = {0.0f, 0.0f};
  if (preset.scale == S::BlockEffect) {
    // Without a fighter the scale already set is kept.
    if (const auto fighter = OwnerFighter()) particleScale = fighter->blockEffectScale;
  } else if (preset.scale == S::GritGuard) {
    particleScale = {GritGuardScale, GritGuardScale};
  }
  if (preset.anchorFromOwner) {
    if (const auto at = OwnerPosition()) anchor = *at;
  }

  // A setting that differs from the fixed layer wins: lightAttackLayer starts at 40, which is not
  // 1, so LightAttack draws at 40 unless the settings say otherwise. The fixed numbers passed
  // below must match the layer column of Presets.
  const auto applyLayer = [this](int setting, int fixed) {
    if (setting == fixed) return;
    zLayer = setting;
    SortEmitterList();
  };
  switch (preset.layerSetting) {
    case L::LightAttack: applyLayer(lightAttackLayer, 1); break;
    case L::MediumAttack: applyLayer(mediumAttackLayer, 1); break;
    case L::HeavyAttack: applyLayer(heavyAttackLayer, 1); break;
    case L::GritGuard: {
      const auto fighter = OwnerFighter();
      // An owner without a fighter counts as the first player.
      const bool second = fighter && fighter->playerIndex != 0;
      applyLayer(second ? gritGuardLayerP2 : gritGuardLayerP1, 2);
      break;
    }
    case L::Fixed: break;
  }

  // The clip name tells whether this effect's clip is already in place, so clip names must stay
  // unique across the presets.
  if (currentClip.name == preset.clipName) return;
  auto& own = FrameList(preset.frames);
  if (own.empty()) {
    for (const std::string& name : FallbackTextureNames(preset.frames)) {
      own.push_back({Assets::Textures::GetOrLoadTexture(name), 0, name});
    }
  }
  currentClip = ECS::Render::Animation::AnimationClip(preset.clipName, own, std::nullopt, false);
  // An index from the old clip may lie past the end of the new one, for example 26 in a clip of 4
  // frames, and Draw would skip that particle.
  for (const auto& p : particles) p->frame = 0;
}

void ParticleEmitter::StepBlockFrames() {
  if (const auto at = OwnerPosition()) anchor = *at;
  // Reaches only particles spawned from now on, because SpawnParticle copies the scale into each
  // particle.
  if (const auto fighter = OwnerFighter()) particleScale = fighter->blockEffectScale;
  const int first = variant == 1 ? 2 : variant == 2 ? 3 : 0;
  // With a lifetime of 0.5 a particle shows the first frame of its pair while 0.25 s or more
  // remain, then the second.
  for (const auto& p : particles) p->frame = p->life < lifetime / 2.0f ? first + 1 : first;
}

void ParticleEmitter::UpdateGritGuard() {
  ParticleEmitter::StepFrames();
  const auto at = OwnerPosition();
  if (!at) return;
  // Starting again from the owner's position each tick keeps the pull below from adding up.
  anchor = *at;
  const auto fighter = OwnerFighter();
  if (!fighter || !fighter->opponentPosition) return;
  const float gap = at->x - fighter->opponentPosition->x;
  // With the owner at x 800 and the opponent at 200 the gap is 600, so the anchor moves 60 left to
  // 740. A negative gap moves it right in the same way; y is never pulled.
  if (std::fabs(gap) >= GritGuardPullDistance) anchor.x -= gap * GritGuardPull;
}

}  // namespace Particles
