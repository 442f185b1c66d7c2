// Shared fixture of the render component tests.
#include "RenderTestSupport.h"

#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

// Puts the shared engine state back to a blank scene and gives tests short helpers for making
// entities and driving the pause and scene-name hooks; the hooks are emptied before entities,
// components and scene listeners go.
void ResetRenderScene() {
  auto& hooks = GetEngineHooks();
  hooks.isPaused = nullptr;
  hooks.currentSceneName = nullptr;
  hooks.uiUpdateScreenSpace = nullptr;
  ECS::Render::Cameras::SetFighterPositionReader(nullptr);
  ECS::Render::RenderModels::SetAfterimageLookup(nullptr);
  ECS::Render::RenderModels::SetScreenSpaceQuery(nullptr);
  // The temporary entity is created ahead of Clear(), so it goes away with the rest of the scene.
  if (ECS::Behaviors::AreBaseLayersFrozen()) {
    ECS::EntityManager::Get().CreateEntity("Unfreeze")->AddComponent<ECS::Behaviors::BehaviorTree>();
  }
  ECS::EntityManager::Get().Clear();
  Event(EventNames::ClearAllComponents, 0).Send();
  EventSender::Get().RemoveSceneListeners();
}

std::shared_ptr<ECS::ZOLTEntity> RenderSceneTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void RenderSceneTest::SetPaused(bool value) {
  *paused = value;
  // The lambda copies the pointer, not the flag, so an installed hook follows later writes to the
  // value.
  GetEngineHooks().isPaused = [flag = paused] { return *flag; };
}

void RenderSceneTest::SetSceneName(const std::string& name) {
  *sceneName = name;
  GetEngineHooks().currentSceneName = [value = sceneName] { return *value; };
}
