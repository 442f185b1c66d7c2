// The engine's slot table and the scene manager's answers.
#include "ZOLTengine/Core/EngineSlots.h"

#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"

EngineSlots& GetEngineSlots() {
  // Built on the first call, so installers can fill slots before EngineRun starts, whichever of
  // them runs first.
  static EngineSlots slots;
  return slots;
}
bool IsScenePaused() { return SceneManager::IsPaused(); }
bool IsSceneChangePending() { return SceneManager::IsChangePending(); }
std::string GetCurrentSceneName() { return SceneManager::GetCurrentScene().name; }
// The caller shares ownership: a camera kept across a scene change stays alive but may no longer
// be the current one.
std::shared_ptr<ECS::Render::Cameras::Camera2D> GetSceneCamera() { return SceneManager::GetCurrentScene().camera; }
