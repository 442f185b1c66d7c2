// Shared fixture of the particle tests.
#include "ParticleTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Settings/SettingsFile.h"
#include "ZOLTengine/Transforms/Transform2D.h"

// The temporary home is in place before NewScene runs, so the scene and its emitters are set up
// with the test's own settings file.
void ParticleTest::SetUp() {
  RecordedRenderTest::SetUp();
  home = std::make_unique<TempHome>();
  NewScene();
}

void ParticleTest::NewScene() {
  ResetRenderScene();
  // Installed again after each reset. The lookup reads the map when it is called, so a MakeFighter
  // made later still counts; an entity not in the map is answered as no fighter.
  ProvideForTest(GetEngineSlots().fight.fighterFacts,
                 [this](const ECS::ZOLTEntity& entity) -> std::optional<Particles::EmitterFighterFacts> {
                   const auto found = fighters.find(&entity);
                   if (found == fighters.end()) return std::nullopt;
                   return found->second;
                 });
}

void ParticleTest::TearDown() {
  // The base class tears down while the temporary home still exists; the home goes last.
  RecordedRenderTest::TearDown();
  home.reset();
}

std::shared_ptr<ECS::ZOLTEntity> ParticleTest::MakeObject(const std::string& name, glm::vec2 at) {
  auto entity = MakeEntity(name);
  entity->AddComponent<ECS::Transforms::Transform2D>()->position = at;
  return entity;
}

std::shared_ptr<Particles::ParticleEmitter> ParticleTest::AddEmitter(const std::shared_ptr<ECS::ZOLTEntity>& entity,
                                                                     const std::string& effect) {
  auto emitter = entity->AddComponent<Particles::ParticleEmitter>();
  emitter->Init(effect);
  return emitter;
}

void ParticleTest::SendCountBurst(float amount, const std::shared_ptr<ECS::ZOLTEntity>& target,
                                  const std::string& name) {
  // Both bursts share one payload type, whose first field is a particle count here and seconds in
  // SendTimedBurst; the event name decides which.
  const EventNames::ParticleBurstPayload burst{amount, target, name};
  Event::EventWithPayload(EventNames::ParticleCountBurst, 0, burst).Send();
}

void ParticleTest::SendTimedBurst(float seconds, const std::shared_ptr<ECS::ZOLTEntity>& target,
                                  const std::string& name) {
  const EventNames::ParticleBurstPayload burst{seconds, target, name};
  Event::EventWithPayload(EventNames::ParticleTimedBurst, 0, burst).Send();
}

void ParticleTest::MakeFighter(const std::shared_ptr<ECS::ZOLTEntity>& entity, int playerIndex,
                               std::optional<glm::vec2> opponentAt, glm::vec2 blockScale) {
  // The fields are in a different order from the parameters: block scale comes before the
  // opponent's position. A second call for the same entity replaces its facts.
  fighters[entity.get()] = {playerIndex, blockScale, opponentAt};
}

void ParticleTest::WriteSettings(const std::string& text) { WriteFileText(SettingsFile::GetPath(), text); }
