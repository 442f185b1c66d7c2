// Shared fixture of the render component tests.
#include "Support/RenderTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

// Clears the world around a render test and installs hooks through which the engine reads the
// pause and scene name the test chose.
void ResetRenderScene() { ResetWorld(); }

std::shared_ptr<ECS::ZOLTEntity> RenderSceneTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void RenderSceneTest::SetPaused(bool value) {
  *paused = value;
  // The lambda shares ownership of the flag, so it does not depend on the fixture's lifetime.
  ProvideForTest(GetEngineSlots().app.paused, [flag = paused] { return *flag; });
}

void RenderSceneTest::SetSceneName(const std::string& name) {
  *sceneName = name;
  // Returns a copy of the current text, read anew at each call.
  ProvideForTest(GetEngineSlots().app.sceneName, [value = sceneName] { return *value; });
}
