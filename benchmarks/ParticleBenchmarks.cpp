// Particle hot path: one tick with both fighters' nine emitters all alive,
// as in the worst moment of a guard break.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

// The fighters' emitters in their object files' order, and the effect each
// one shows.
constexpr std::array<std::pair<const char*, const char*>, 9> FighterEmitters{{
    {"Attack", "HeavyAttack"},
    {"Block", "Block"},
    {"GuardBreak", "GuardBreak"},
    {"StaminaLoss", "StaminaLoss"},
    {"HitMarker", "HitMarker"},
    {"CounterHit", "CounterHit"},
    {"GritGuard", "GritGuard"},
    {"Danger", "Danger"},
    {"AfterSmoke", "AfterSmoke"},
}};

void BM_ParticleTickAllEmittersAlive(benchmark::State& state) {
  RecordingGL gl;  // textures and quads are made without a window
  ResetWorld();
  std::array<std::shared_ptr<ECS::ZOLTEntity>, 2> fighters;
  for (int i = 0; i < 2; ++i) {
    fighters[i] = ECS::EntityManager::Get().CreateEntity(i == 0 ? "BoxerP1" : "KickboxerP2");
    fighters[i]->AddComponent<ECS::Transforms::Transform2D>()->position = {i == 0 ? -300.0f : 300.0f, 0.0f};
  }
  auto& facts = GetEngineSlots().fight.fighterFacts;
  facts.Provide("Benchmark", [&fighters](const ECS::ZOLTEntity& e) -> std::optional<Particles::EmitterFighterFacts> {
    const int me = &e == fighters[0].get() ? 0 : 1;
    const auto other = fighters[1 - me]->GetComponent<ECS::Transforms::Transform2D>();
    return Particles::EmitterFighterFacts{me, {250.0f, 250.0f}, other->position};
  });
  for (const auto& fighter : fighters) {
    for (const auto& [setup, effect] : FighterEmitters) {
      auto emitter = fighter->AddComponent<Particles::ParticleEmitter>();
      emitter->Init(setup);
      emitter->SetEffect(effect);
      emitter->GetEmitting() = true;  // emits every tick: the pool stays full
    }
  }
  const auto tick = [] {
    ECS::Behaviors::UpdateBehaviorTrees();
    Particles::UpdateParticleEmitters();
  };
  for (int i = 0; i < 120; ++i) tick();  // every pool at its steady size

  std::size_t live = 0;
  for (const auto& e : Particles::GetEmitterList().components) live += e->particles.size();
  for (auto _ : state) {
    tick();
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = static_cast<double>(live);
  ResetWorld();
}
BENCHMARK(BM_ParticleTickAllEmittersAlive);

}  // namespace
