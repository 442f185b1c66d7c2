// Shared fixture of the pixel tests: a hidden 320 x 180 window with the
// shared programs and a scene camera at the origin, torn down after each test.
#pragma once

#include <array>
#include <memory>

#include "Support/RenderTestSupport.h"
#include "Support/TempHome.h"

struct GLFWwindow;
namespace Assets::Shaders {
class Shader;
}
namespace ECS::Render::Cameras {
class Camera2D;
}

using PixelRgba = std::array<unsigned char, 4>;

class PixelSceneTest : public RenderSceneTest {
 protected:
  static constexpr int Width = 320;
  static constexpr int Height = 180;
  using Rgba = PixelRgba;

  void SetUp() override;
  void TearDown() override;
  // What SetUp does after the scene reset: the window at width x height, the
  // shared programs and the camera at the origin.
  void StartGraphics(int width, int height);

  // The pixel at world (x, y) with the camera at the origin.
  static Rgba At(int x, int y);
  // Clears the window and draws the render list with the camera at (x, y).
  void DrawFrom(float x, float y);

  TempHome home;
  GLFWwindow* window = nullptr;
  std::shared_ptr<Assets::Shaders::Shader> modelShader;
  std::shared_ptr<ECS::Render::Cameras::Camera2D> camera;
};
