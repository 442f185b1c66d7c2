// ParticleEmitter: short-lived textured quads thrown around a point near the
// owner, started by burst events and shaped by its effect states.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Particles/EffectEmitter.h"
#include "ZOLTengine/Particles/ParticleEffects.h"
#include "ZOLTengine/Render/Animation/AnimationClip.h"

namespace Assets::Shaders {
class Shader;
}
namespace ECS::Behaviors {
class BehaviorTree;
}

namespace Particles {

struct Particle {
  float life = 0.0f;               // seconds left; alive while above 0
  int frame = 0;                   // into the emitter's current clip
  glm::vec2 position{0.0f, 0.0f};  // from the emitter's draw origin
  glm::vec3 scale{1.0f, 1.0f, 1.0f};
  float rotation = 0.0f;  // degrees
  glm::vec2 acceleration{0.0f, 0.0f};
  glm::vec2 velocity{0.0f, 0.0f};  // units per tick
};

enum class EmitMode : std::int32_t { Continuous = 0, TimedBurst = 1, CountBurst = 2 };

class ParticleEmitter : public ECS::Component,
                        public EffectEmitter,
                        public std::enable_shared_from_this<ParticleEmitter> {
 public:
  ParticleEmitter();
  ~ParticleEmitter() override;
  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  // Takes the owner's position as the anchor and sorts the emitter list.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<ParticleEmitter>& emitter);

  // Binds the emitter to one effect: burst listeners, the effect states, the
  // quad, the effect's frames and its layer settings.
  void Init(const std::string& effect);

  // EffectEmitter
  std::string GetEffectName() const override { return effectName; }
  void SetVariant(int value) override { variant = value; }
  void SetOffset(glm::vec2 value) override { offset = value; }
  void SetFlip(bool value) override { extraFlip = value; }
  void SetParticleScale(glm::vec2 value) override { particleScale = value; }
  void SetAttackIntensity(int value) override { attackIntensity = value; }
  // Enters the effect state of that name (not forced), then faces the
  // opponent.
  void SetEffect(const std::string& name) override;

  void OrientToOpponent();
  void SetZLayer(int z);

  // The particle editor's handles.
  bool& GetEmitting() { return emitting; }
  int& GetEmitRate() { return emitRate; }
  float& GetParticleLife() { return lifetime; }
  const ECS::Render::Animation::AnimationClip& GetCurrentClip() const { return currentClip; }
  std::optional<float> GetOffset(int axis) const;

  void OnTimedBurst(const EventNames::ParticleBurstPayload& burst);
  void OnCountBurst(const EventNames::ParticleBurstPayload& burst);

  void SpawnParticle();
  // One tick of 1/60 s: the timed countdown, spawning, ageing and motion.
  void Update();
  using ECS::Component::Update;
  // Gives every particle the frame of its age: frames 0 to n - 1 in equal
  // spans of the lifetime, the last one past it.
  void StepFrames();
  void Draw(const Assets::Shaders::Shader& shader);

  // Effect states (ParticleEffects.cpp).
  void LoadEffectFrames(const std::string& effect);
  void ApplyPreset(const EffectPreset& preset);
  void StepBlockFrames();
  void UpdateGritGuard();

  std::deque<ECS::Render::Animation::AnimationFrame>& FrameList(EffectFrames which) {
    return frameLists[static_cast<std::size_t>(which)];
  }

  std::string effectName;
  bool emitting = false;
  float lifetime = 0.5f;
  glm::vec2 anchor{0.0f, 0.0f};
  int emitRate = 1;
  int emitAccumulator = 0;
  glm::vec2 offset{0.0f, 0.0f};
  int directionMode = 0;  // 0 random, 1 rightwards, 2 leftwards, 3 none
  int burstCounter = 0;
  bool facingFlip = false;
  bool extraFlip = false;
  int zLayer = 40;
  int lightAttackLayer = 40;
  int mediumAttackLayer = 40;
  int heavyAttackLayer = 40;
  int gritGuardLayerP1 = 40;
  int gritGuardLayerP2 = 40;
  int variant = 0;
  EmitMode emitMode = EmitMode::Continuous;
  std::string burstName;
  // Held weakly: a fighter's own emitters record the fighter, and a strong
  // reference would keep the fighter and its emitters alive past the scene.
  std::weak_ptr<ECS::ZOLTEntity> burstTarget;
  float burstAmount = 0.0f;
  glm::vec2 spread{1.0f, 1.0f};
  glm::vec2 particleScale{1.0f, 1.0f};
  float acceleration = 0.5f;
  std::deque<std::unique_ptr<Particle>> particles;
  unsigned int quadVertexArray = 0;
  int quadIndexCount = 0;
  glm::mat4 modelMatrix{1.0f};
  ECS::Render::Animation::AnimationClip currentClip;
  std::array<std::deque<ECS::Render::Animation::AnimationFrame>, EffectFrameListCount> frameLists;
  std::shared_ptr<ECS::Behaviors::BehaviorTree> behavior;
  int attackIntensity = 1;  // 0 light, 1 medium, 2 heavy

 private:
  // The burst of a burst event, or none (with a message) when the payload
  // is of another type or its amount is no finite number.
  static bool IsFiniteBurst(const char* eventName, const EventNames::ParticleBurstPayload& burst);
  void RecordBurst(const EventNames::ParticleBurstPayload& burst);
  bool TargetIsOwner() const;
  std::optional<glm::vec2> OwnerPosition() const;
  std::optional<EmitterFighterFacts> OwnerFighter() const;
  void ReadLayerSettings();
  void AddEffectStates();
};

// Highest layer first; the emitters are updated and drawn in this order.
ECS::ComponentManager<ParticleEmitter>& GetEmitterList();
void SortEmitterList();

// The tick's particle pass: every active emitter, first to last (also while
// the game is paused).
void UpdateParticleEmitters();
// The frame render's particle pass, after the render models, with the shared
// model program whose view and projection are already set.
void DrawParticleEmitters(Assets::Shaders::Shader& modelShader);

}  // namespace Particles
