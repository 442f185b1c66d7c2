// Shared fixture of the render component tests.
#include "Support/RenderTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"

// Gives render tests their clean scene and passes entity, pause and scene name requests on to the
// engine's shared managers.
void ResetRenderScene() { ResetWorld(); }

// The entity belongs to the shared manager, but a test that keeps the returned pointer also keeps
// the entity alive past the reset.
std::shared_ptr<ECS::ZOLTEntity> RenderSceneTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void RenderSceneTest::SetPaused(bool value) { SceneManager::SetPaused(value); }

// Named only: the scene's file is not loaded.
void RenderSceneTest::SetSceneName(const std::string& name) { SceneManager::GetCurrentScene().name = name; }
