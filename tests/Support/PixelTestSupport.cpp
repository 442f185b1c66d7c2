// Shared fixture of the pixel tests.
#include "Support/PixelTestSupport.h"

#include <string>

#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Transforms/Transform2D.h"

// Opens a real window at a size taken from a settings file, draws the render list with the shared
// model shader and reads single pixels back. The scene is reset before the graphics start, and
// TearDown lets go of camera, scene and textures before it shuts the window down. At reads
// whatever was drawn last, so DrawFrom comes first.
void PixelSceneTest::SetUp() {
  RenderSceneTest::SetUp();
  StartGraphics(Width, Height);
}

void PixelSceneTest::StartGraphics(int width, int height) {
  WriteFileText(home.UserFolder() / "Settings.json", "{\"Resolution Width\": " + std::to_string(width) +
                                                         ", \"Resolution Height\": " + std::to_string(height) +
                                                         ", \"Fullscreen\": false}");
  Assets::Shaders::ResetShadersForTests();
  // Start-up output is held back and shown only if no window comes up.
  testing::internal::CaptureStdout();
  window = RenderStartup();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(window, nullptr) << out;
  modelShader = GetModelShader();
  ASSERT_TRUE(modelShader);
  camera = ECS::Render::Cameras::CreateCamera();
  camera->width = static_cast<float>(width);
  camera->height = static_cast<float>(height);
  camera->RebuildWorldProjection();
  camera->UpdateView();
}

void PixelSceneTest::TearDown() {
  camera.reset();
  ResetRenderScene();
  // Start-up may have failed, leaving no window and no textures to delete.
  if (GetWindow()) {
    Assets::Textures::DeleteAllTextures();
    RenderShutdown();
  }
  Assets::Shaders::ResetShadersForTests();
  ResetGraphicsStateForTests();
  RenderSceneTest::TearDown();
}

void PixelSceneTest::DrawFrom(float x, float y) {
  camera->transform->position = {x, y};
  // The position was set directly, so the stored view is marked stale before it is updated.
  camera->viewValid = false;
  camera->UpdateView();
  GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  modelShader->SetMat4("view", camera->view);
  modelShader->SetMat4("projection", camera->worldProjection);
  ECS::Render::RenderModels::DrawRenderList(*camera, *modelShader);
  GL().Finish();
}

PixelSceneTest::Rgba PixelSceneTest::At(int x, int y) {
  Rgba p{};
  // World (0, 0) is pixel (160, 90); GL counts rows from the bottom, so y grows upwards.
  GL().ReadPixels(Width / 2 + x, Height / 2 + y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  return p;
}
