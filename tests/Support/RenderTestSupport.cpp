// Shared fixture of the render component tests.
#include "Support/RenderTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"

void ResetRenderScene() { ResetWorld(); }

std::shared_ptr<ECS::ZOLTEntity> RenderSceneTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void RenderSceneTest::SetPaused(bool value) {
  *paused = value;
  ProvideForTest(GetEngineSlots().app.paused, [flag = paused] { return *flag; });
}

void RenderSceneTest::SetSceneName(const std::string& name) {
  *sceneName = name;
  ProvideForTest(GetEngineSlots().app.sceneName, [value = sceneName] { return *value; });
}

void WindowSceneTest::OpenWindow(int width, int height) {
  WriteFileText(home.UserFolder() / "Settings.json", "{\"Resolution Width\": " + std::to_string(width) +
                                                         ", \"Resolution Height\": " + std::to_string(height) +
                                                         ", \"Fullscreen\": false}");
  Assets::Shaders::ResetShadersForTests();
  testing::internal::CaptureStdout();
  window = RenderStartup();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(window, nullptr) << out;
  modelShader = GetModelShader();
  textShader = GetTextShader();
  ASSERT_TRUE(modelShader && textShader);

  camera = ECS::Render::Cameras::CreateCamera();
  camera->width = static_cast<float>(width);
  camera->height = static_cast<float>(height);
  camera->RebuildWorldProjection();
  camera->screenProjection = camera->worldProjection;
  camera->UpdateView();
}

void WindowSceneTest::TearDown() {
  camera.reset();
  ResetRenderScene();
  ECS::Render::Text::ResetFontsForTests();
  if (GetWindow()) {
    Assets::Textures::DeleteAllTextures();
    RenderShutdown();
  }
  Assets::Shaders::ResetShadersForTests();
  ResetGraphicsStateForTests();
  RenderSceneTest::TearDown();
}
