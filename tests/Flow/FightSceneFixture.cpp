// The headless fight scene.
#include "FightSceneFixture.h"

#include <algorithm>

#include "Fight/FightArea.h"
#include "Flow/FightScene.h"
#include "Flow/GameFlow.h"
#include "Objects/ObjectsArea.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneFiles.h"
#include "ZOLTengine/Scenes/SceneManager.h"

// Builds a world in which the "Fight" scene can load without a window, and gives tests a few
// lookups into it. SetUp resets the world and the match record, puts the recording GL in place,
// installs the fight and objects areas, then sets a camera and default characters. Tests may call
// Choose before LoadFight, which replaces the scene and appends events to the shared log. TearDown
// resets the world while the recorder still exists and drops the recorder last.
void FightSceneTest::SetUp() {
  ResetWorld();
  GameFlow::Get().ResetForTests();
  gl = std::make_unique<RecordingGL>();
  ECS::Fight::InstallFightArea();
  Objects::InstallObjectsArea();
  SceneManager::GetCurrentScene().camera = ECS::Render::Cameras::CreateCamera();
  Choose("Kickboxer", "Boxer");
}

void FightSceneTest::TearDown() {
  GameFlow::Get().ResetForTests();
  ResetWorld();
  gl.reset();
}

void FightSceneTest::Choose(const std::string& first, const std::string& second, int firstSide) {
  GameFlow& flow = GameFlow::Get();
  flow.character[0] = first;
  flow.character[1] = second;
  flow.side[0] = firstSide;
  // The second player gets the side left over: 1 gives 2, and 2 gives 1.
  flow.side[1] = firstSide == 1 ? 2 : 1;
}

void FightSceneTest::LoadFight(void (*setup)()) {
  ECS::EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
  EventSender::Get().RemoveSceneListeners();
  // Permanent listeners, added again after each unload.
  for (const char* name : {EventNames::PlayersLoaded, EventNames::RoundStart}) {
    // The name is captured by value because the listener outlives the loop variable.
    EventSender::Get().AddListener(
        name, [this, name](const Event&) { log.push_back(name); }, true);
  }
  // The capture spans both the load and the set-up, so an "ERROR" printed by either one fails the
  // test.
  testing::internal::CaptureStderr();
  Scenes::LoadScene("Fight");
  (setup ? setup : SetupFightScene)();
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.find("ERROR"), std::string::npos) << messages;
}

std::shared_ptr<ECS::ZOLTEntity> FightSceneTest::Entity(const std::string& name) {
  return ECS::EntityManager::Get().FindByName(name);
}

std::shared_ptr<ECS::Fight::Fighter> FightSceneTest::FighterOf(int player) {
  const auto entity = GameFlow::Get().GetPlayerEntity(player);
  return entity ? ECS::Fight::FindFighter(*entity) : nullptr;
}

std::string FightSceneTest::TextureOf(const std::string& entityName) {
  const auto entity = Entity(entityName);
  const auto model = entity ? entity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  // A missing entity, model or texture all give "", so an empty result does not tell which was
  // absent.
  return model && model->texture ? model->texture->name : "";
}

int FightSceneTest::Count(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
