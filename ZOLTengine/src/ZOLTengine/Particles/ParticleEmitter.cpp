// ParticleEmitter: bursts, spawning, ageing, frame stepping, drawing and the
// emitter list.
#include "ZOLTengine/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Random.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace Particles {
namespace {

// Seconds in one tick, 1/60: a lifetime of 0.5 lasts about 30 calls of Update.
constexpr float TickLength = 0.016666668f;
constexpr float DegreesToRadians = 0.017453292f;

float RandomUnit() { return static_cast<float>(Platform::Rand()) / static_cast<float>(Platform::RandMax); }

// Whole offsets from -(s - 1) to s - 1 on one axis, from two draws; a spread
// whose whole part is 0 scatters nothing.
float Scatter(float spread) {
  if (spread == 0.0f) return 0.0f;
  const int s = std::abs(static_cast<int>(spread));
  // A spread such as 0.5 truncates to 0, and a remainder by 0 is undefined, so this return has to
  // come before the draws.
  if (s == 0) return 0.0f;
  // With s = 3 each draw gives 0 to 2, so the difference runs from -2 to 2 with the middle values
  // likeliest. The default spread of 1 gives s = 1 and no scatter.
  float offset = static_cast<float>(Platform::Rand() % s);
  offset -= static_cast<float>(Platform::Rand() % s);
  return offset;
}

// Modes 1 and 2 keep x at least 0.5 away from zero, so those particles cannot start against their
// direction; y spreads evenly around 0. Any other mode gives zero velocity, which Update takes as
// a particle that stays put.
glm::vec2 SpawnVelocity(int directionMode) {
  switch (directionMode) {
    case 0: {
      const float x = RandomUnit() - 0.5f;
      return {x, RandomUnit() - 0.5f};
    }
    case 1: {
      const float x = RandomUnit() + 0.5f;
      return {x, RandomUnit() - 0.5f};
    }
    case 2: {
      const float x = -(RandomUnit() + 0.5f);
      return {x, RandomUnit() - 0.5f};
    }
    default: return {0.0f, 0.0f};
  }
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
  std::deque<ECS::Render::Animation::AnimationFrame> frames;
  for (const char* name : {"P_p1", "P_p2", "P_p3"}) {
    frames.push_back({Assets::Textures::GetOrLoadTexture(name), 0, name});
  }
  currentClip = ECS::Render::Animation::AnimationClip("defaultParticleFrames", std::move(frames), std::nullopt, false);
}

ParticleEmitter::~ParticleEmitter() {
  // The tree may outlive this emitter in its manager's list; its state
  // callbacks point at this emitter.
  if (behavior) behavior->ForgetOwner();
}

void ParticleEmitter::OnAddedToEntity(ECS::ZOLTEntity&, const std::shared_ptr<ParticleEmitter>& emitter) {
  // Without an owner or a Transform2D the anchor keeps the value it had.
  if (const auto at = emitter->OwnerPosition()) emitter->anchor = *at;
  SortEmitterList();
}

std::optional<glm::vec2> ParticleEmitter::OwnerPosition() const {
  const auto owner = GetOwner();
  if (!owner) return std::nullopt;
  const auto transform = owner->GetComponent<ECS::Transforms::Transform2D>();
  if (!transform) return std::nullopt;
  return transform->position;
}

std::optional<EmitterFighterFacts> ParticleEmitter::OwnerFighter() const {
  const auto owner = GetOwner();
  if (!owner) return std::nullopt;
  return GetEngineSlots().fight.fighterFacts(*owner);
}

bool ParticleEmitter::TargetIsOwner() const {
  // An expired target locks to null and counts as no match, even when the emitter has no owner
  // either.
  const auto target = burstTarget.lock();
  return target && target == GetOwner();
}

void ParticleEmitter::Init(const std::string& effect) {
  effectName = effect;
  Platform::Srand(static_cast<std::uint32_t>(Platform::Rand()));

  // Throws unless a shared_ptr already owns the emitter, so Init cannot be called from the
  // constructor.
  const auto self = shared_from_this();
  Bus::ListenFor(EventNames::ParticleTimedBurst, self, &ParticleEmitter::OnTimedBurst);
  Bus::ListenFor(EventNames::ParticleCountBurst, self, &ParticleEmitter::OnCountBurst);

  behavior = ECS::ComponentManager<ECS::Behaviors::BehaviorTree>::Instance.Create();
  AddEffectStates();

  const auto quad = Assets::Models::LoadModel("QuadTest");
  quadVertexArray = quad->vertexArray;
  quadIndexCount = static_cast<int>(quad->indices.size());
  // This is context-wide state: it stays on after Init, and Draw does not set it again.
  GL().Enable(GL_DEPTH_TEST);
  GL().Enable(GL_BLEND);
  GL().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // One emitter holds the frames of all three strengths here. Its effectName remains "Attack", so
  // that is the name a burst event must carry to match it.
  if (effect == AttackEffects) {
    LoadEffectFrames("LightAttack");
    LoadEffectFrames("MediumAttack");
    LoadEffectFrames("HeavyAttack");
  } else {
    LoadEffectFrames(effect);
  }
  ReadLayerSettings();
}

void ParticleEmitter::SetEffect(const std::string& name) {
  if (behavior) behavior->SetState(name, false, ECS::Behaviors::BaseLayer);
  OrientToOpponent();
}

// Mirrors the stored offset in place, so SetOffset belongs before SetEffect: an offset.x of 30
// becomes -30 for a fighter standing right of its opponent. Without a fighter, an opponent
// position or a transform nothing changes.
void ParticleEmitter::OrientToOpponent() {
  const auto fighter = OwnerFighter();
  const auto at = OwnerPosition();
  if (!fighter || !fighter->opponentPosition || !at) return;
  if (at->x > fighter->opponentPosition->x) {
    facingFlip = true;
    offset.x = -offset.x;
  }
}

void ParticleEmitter::SetZLayer(int z) {
  // The list order depends on zLayer, so a change must be followed by a sort; an unchanged layer
  // saves that work.
  if (z == zLayer) return;
  zLayer = z;
  SortEmitterList();
}

std::optional<float> ParticleEmitter::GetOffset(int axis) const {
  if (axis == 0) return offset.x;
  if (axis == 1) return offset.y;
  return std::nullopt;
}

// Both handlers call this before they compare name and target, so the fields hold the latest
// finite burst heard, including one meant for another emitter.
void ParticleEmitter::RecordBurst(const EventNames::ParticleBurstPayload& burst) {
  burstAmount = std::get<0>(burst);
  burstTarget = std::get<1>(burst);
  burstName = std::get<2>(burst);
}

bool ParticleEmitter::IsFiniteBurst(const char* eventName, const EventNames::ParticleBurstPayload& burst) {
  // A count or a time that is no finite number would never be reached: the
  // emitter would never stop.
  if (std::isfinite(std::get<0>(burst))) return true;
  std::cerr << "Event \"" << eventName << "\" for effect \"" << std::get<2>(burst)
            << "\": the amount is not a finite number; ignored.\n";
  return false;
}

void ParticleEmitter::OnTimedBurst(const EventNames::ParticleBurstPayload& burst) {
  if (!IsFiniteBurst(EventNames::ParticleTimedBurst.name, burst)) return;
  RecordBurst(burst);
  // A timed burst needs the exact effect name and this owner as target; an empty name or a null
  // target does not match here, unlike in OnCountBurst.
  if (burstName == effectName && TargetIsOwner()) {
    emitMode = EmitMode::TimedBurst;
    emitting = true;
  }
}

void ParticleEmitter::OnCountBurst(const EventNames::ParticleBurstPayload& burst) {
  if (!IsFiniteBurst(EventNames::ParticleCountBurst.name, burst)) return;
  RecordBurst(burst);
  // An empty name addresses every effect, and a null target below addresses every owner.
  if (!burstName.empty() && burstName != effectName) return;
  const auto& target = std::get<1>(burst);
  if (target && target != GetOwner()) return;
  if (effectName != "GritGuard") {
    // The anchor does not follow the owner by itself, so a burst takes the position afresh;
    // "GritGuard" keeps the anchor it has.
    if (const auto at = OwnerPosition()) anchor = *at;
  }
  emitMode = EmitMode::CountBurst;
  burstCounter = 0;
  emitting = true;
}

void ParticleEmitter::SpawnParticle() {
  auto particle = std::make_unique<Particle>();
  particle->scale = {particleScale.x, particleScale.y, 1.0f};
  // The two flips are independent mirrors: when both are set they cancel out.
  if (facingFlip) particle->scale.x = -particle->scale.x;
  if (extraFlip) particle->scale.x = -particle->scale.x;
  particle->position.x += Scatter(spread.x);
  particle->position.y += Scatter(spread.y);
  particle->velocity = SpawnVelocity(directionMode);
  particle->life = lifetime;

  // Reusing the slot of a dead particle keeps the deque no longer than the largest number alive at
  // once.
  const auto dead = std::find_if(particles.begin(), particles.end(), [](const auto& p) { return p->life <= 0.0f; });
  if (dead != particles.end()) {
    *dead = std::move(particle);
  } else {
    particles.push_back(std::move(particle));
  }
}

void ParticleEmitter::Update() {
  const bool ownBurst = TargetIsOwner();
  if (emitMode == EmitMode::TimedBurst && ownBurst) {
    // The amount is seconds left. Emission stops on the tick after it drops below 0, so an amount
    // of 0 still emits for one tick.
    if (burstAmount >= 0.0f) {
      burstAmount -= TickLength;
    } else {
      emitting = false;
      emitMode = EmitMode::Continuous;
    }
  }

  if (emitting) {
    // emitRate is whole particles per tick; 0 spawns nothing while emitting stays on.
    emitAccumulator += emitRate;
    while (static_cast<float>(emitAccumulator) >= 1.0f) {
      SpawnParticle();
      emitAccumulator -= 1;
      if (emitMode != EmitMode::CountBurst) continue;
      if (ownBurst) {
        burstCounter += 1;
        // Tested after the spawn, so an amount of 0 still gives one particle. With an amount of 5
        // and a rate of 2 the ticks spawn 2, 2 and 1, and the leftover is cleared so that it does
        // not leak into the next burst.
        if (static_cast<float>(burstCounter) >= burstAmount) {
          emitAccumulator = 0;
          emitting = false;
          break;
        }
      } else {
        // Without this owner as target the amount is not counted: the loop spends what has
        // accumulated this tick, one particle at a rate of 1, and emission ends.
        emitting = false;
      }
    }
  }

  for (const auto& p : particles) {
    if (p->life < 0.0f) continue;
    p->life -= TickLength;
    // Normalising a zero velocity would divide by zero. The skip also covers the position step, so
    // an acceleration of 0 holds particles still whatever their velocity.
    if ((p->velocity.x == 0.0f && p->velocity.y == 0.0f) || acceleration == 0.0f) continue;
    // The push runs along the current direction, so it changes speed and not heading: the default
    // 0.5 adds about 0.0083 units per tick on each tick.
    p->acceleration = glm::normalize(p->velocity) * acceleration * TickLength;
    p->velocity += p->acceleration;
    p->position += p->velocity;
  }
}

void ParticleEmitter::StepFrames() {
  const int n = static_cast<int>(currentClip.frames.size());
  if (n == 0) return;
  const float step = lifetime / static_cast<float>(n);
  for (const auto& p : particles) {
    // A lifetime of 0 or less leaves no span to divide: every particle is
    // past its life and shows the last frame.
    if (!(step > 0.0f)) {
      p->frame = n - 1;
      continue;
    }
    // With a lifetime of 0.5 and 3 frames a span is about 0.167: a life of 0.4 holds 2 whole spans
    // and gives frame 0, 0.2 gives frame 1 and 0.1 gives frame 2.
    const float spans = std::trunc(p->life / step);
    const float frame = static_cast<float>(n) - spans - 1.0f;
    // A full life counts n spans and would give -1, and a life far below 0 would run past the end.
    // Clamping before the cast keeps the value within int range too.
    p->frame = static_cast<int>(std::clamp(frame, 0.0f, static_cast<float>(n - 1)));
  }
}

void ParticleEmitter::Draw(const Assets::Shaders::Shader& shader) {
  shader.Use();
  const auto& frames = currentClip.frames;
  if (quadIndexCount == 0) return;
  const GLTable& gl = GL();
  for (const auto& p : particles) {
    if (!(p->life > 0.0f)) continue;
    // The frame index was worked out for the clip current at the last StepFrames; a shorter clip
    // set since then would be read out of bounds.
    if (p->frame < 0 || p->frame >= static_cast<int>(frames.size())) continue;
    const auto& texture = frames[static_cast<std::size_t>(p->frame)].sprite;
    if (!texture) continue;
    // The random part, drawn anew for each quad and frame, keeps overlapping quads of one layer
    // from sharing a depth.
    const glm::vec3 at{offset.x + anchor.x + p->position.x, offset.y + anchor.y + p->position.y,
                       static_cast<float>(zLayer) + RandomUnit()};
    // Each call multiplies on the right, so the quad is scaled first, then turned about its own
    // origin, then moved into place.
    modelMatrix = glm::translate(glm::mat4{1.0f}, at);
    modelMatrix = glm::rotate(modelMatrix, p->rotation * DegreesToRadians, glm::vec3{0.0f, 0.0f, 1.0f});
    modelMatrix = glm::scale(modelMatrix, p->scale);
    shader.SetInt("texture0", 0);
    gl.BindTexture(GL_TEXTURE_2D, texture->id);
    shader.SetMat4("model", modelMatrix);
    gl.BindVertexArray(quadVertexArray);
    gl.DrawElements(GL_TRIANGLES, quadIndexCount, GL_UNSIGNED_INT, nullptr);
    gl.BindVertexArray(0);
    gl.ActiveTexture(GL_TEXTURE0);
  }
}

ECS::ComponentManager<ParticleEmitter>& GetEmitterList() { return ECS::ComponentManager<ParticleEmitter>::Instance; }

void SortEmitterList() {
  auto& list = GetEmitterList().components;
  // The sort is not stable: emitters on equal layers may change places.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->zLayer > b->zLayer; });
}

void UpdateParticleEmitters() {
  auto& list = GetEmitterList().components;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The index and the copied pointer let the list grow or be reordered during Update without a
    // dangling iterator, and keep this emitter alive until its call returns.
    const std::shared_ptr<ParticleEmitter> emitter = list[i];
    if (emitter->active) emitter->Update();
  }
}

void DrawParticleEmitters(Assets::Shaders::Shader& modelShader) {
  auto& list = GetEmitterList().components;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<ParticleEmitter> emitter = list[i];
    if (emitter->active) emitter->Draw(modelShader);
  }
}

std::shared_ptr<EffectEmitter> EffectEmitterAt(const ECS::ZOLTEntity& entity, int n) {
  // Checked before the cast, which would turn -1 into a huge index.
  if (n < 0) return nullptr;
  return entity.GetComponent<ParticleEmitter>(static_cast<std::size_t>(n));
}

}  // namespace Particles
