// Shared fixture of the render component tests: an empty scene around every
// test, the engine hooks back at their defaults, and a recording GL table.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Support/TempHome.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

// Unloads everything the way a scene change does and clears the hooks that
// tests set (pause, scene name, fighter and afterimage lookups).
void ResetRenderScene();

class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRenderScene(); }
  void TearDown() override { ResetRenderScene(); }

  static std::shared_ptr<ECS::ZOLTEntity> MakeEntity(const std::string& name);
  void SetPaused(bool value);
  void SetSceneName(const std::string& name);

 private:
  std::shared_ptr<bool> paused = std::make_shared<bool>(false);
  std::shared_ptr<std::string> sceneName = std::make_shared<std::string>();
};

namespace Assets::Shaders {
class Shader;
}
namespace ECS::Render::Cameras {
class Camera2D;
}
struct GLFWwindow;

// The same with the game's window open under the display (Xvfb), its shared
// programs loaded and a camera at the origin; everything is closed again.
class WindowSceneTest : public RenderSceneTest {
 protected:
  // Opens the window at width x height (from a settings file of its own).
  void OpenWindow(int width, int height);
  void TearDown() override;

  TempHome home;
  GLFWwindow* window = nullptr;
  std::shared_ptr<Assets::Shaders::Shader> modelShader, textShader;
  std::shared_ptr<ECS::Render::Cameras::Camera2D> camera;
};

// The same, with every GL call recorded.
class RecordedRenderTest : public RenderSceneTest {
 protected:
  RecordingGL gl;
};
