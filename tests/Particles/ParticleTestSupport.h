// Shared fixture of the particle tests: a recorded scene, emitters on named
// entities, burst events and a settings file of the test's own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "Support/RenderTestSupport.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"

class ParticleTest : public RecordedRenderTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // An empty scene, as between two scenes, with the fighters' facts still
  // answered from `fighters`.
  void NewScene();

  // An entity with a transform at `at`.
  std::shared_ptr<ECS::ZOLTEntity> MakeObject(const std::string& name, glm::vec2 at = {0.0f, 0.0f});
  std::shared_ptr<Particles::ParticleEmitter> AddEmitter(const std::shared_ptr<ECS::ZOLTEntity>& entity,
                                                         const std::string& effect);

  static void SendCountBurst(float amount, const std::shared_ptr<ECS::ZOLTEntity>& target, const std::string& name);
  static void SendTimedBurst(float seconds, const std::shared_ptr<ECS::ZOLTEntity>& target, const std::string& name);

  // Makes `entity` a fighter of that player with an opponent standing at
  // `opponentAt` (none: no opponent).
  void MakeFighter(const std::shared_ptr<ECS::ZOLTEntity>& entity, int playerIndex, std::optional<glm::vec2> opponentAt,
                   glm::vec2 blockScale = {0.0f, 0.0f});

  // Replaces the settings file with `text` before the emitters are set up.
  void WriteSettings(const std::string& text);

  std::unique_ptr<TempHome> home;
  std::map<const ECS::ZOLTEntity*, Particles::EmitterFighterFacts> fighters;
};
