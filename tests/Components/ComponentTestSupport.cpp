// Shared fixture for the component tests.
#include "ComponentTestSupport.h"

#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"

// Brings the shared engine state back to a blank scene. It can be called several times within one
// test, between cases.
void ComponentTest::ResetScene() {
  GetEngineHooks().isPaused = nullptr;
  ECS::Physics::ResetPhysicsSettingsForTests();
  ECS::Collisions::GetFighterPlayerNumberLookup() = nullptr;

  // Adding a tree through an entity is the one way the freeze is lifted.
  if (ECS::Behaviors::AreBaseLayersFrozen()) {
    // The helper entity is made before Clear(), so it is swept out with the rest.
    MakeEntity("Unfreeze")->AddComponent<ECS::Behaviors::BehaviorTree>();
  }

  ECS::EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
  EventSender::Get().RemoveSceneListeners();
}

std::shared_ptr<ECS::ZOLTEntity> ComponentTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void ComponentTest::SetPaused(bool value) {
  *paused = value;
  // The hook copies the pointer and not the flag, so it sees later changes and does not depend on
  // `this`.
  GetEngineHooks().isPaused = [flag = paused] { return *flag; };
}

int CountOccurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  // The search resumes behind each match, so "aa" counts once in "aaa". The needle must not be
  // empty, or the position would stop advancing.
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}
