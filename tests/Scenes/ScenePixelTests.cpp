// The main menu scene seen under Xvfb: objects at the scale and place their
// files give (a texture at scale 512 is drawn pixel for pixel), buttons in
// front of the background.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <string>

#include "Support/RenderTestSupport.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/SceneFiles.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
using Rgba = std::array<int, 4>;

// A picture's pixels, bottom row first like the frame buffer.
struct Picture {
  explicit Picture(const std::string& texture) {
    stbi_set_flip_vertically_on_load(1);
    pixels = stbi_load(Assets::Textures::GetTexturePath(texture).c_str(), &width, &height, &channels, 4);
  }
  ~Picture() { stbi_image_free(pixels); }
  Rgba At(int x, int y) const {
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0, channels = 0;
};

bool Near(const Rgba& a, const Rgba& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

class ScenePixelTest : public WindowSceneTest {
 protected:
  void SetUp() override {
    WindowSceneTest::SetUp();
    OpenWindow(Width, Height);
  }

  void DrawFrame() {
    GL().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    modelShader->SetMat4("view", camera->view);
    modelShader->SetMat4("projection", camera->worldProjection);
    ECS::Render::RenderModels::DrawRenderList(*camera, *modelShader);
    GL().Finish();
  }
  // The frame's pixel at world (x, y), the camera at the origin.
  static Rgba At(int x, int y) {
    std::array<unsigned char, 4> p{};
    GL().ReadPixels(Width / 2 + x, Height / 2 + y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(ScenePixelTest, TheMainMenuDrawsItsBackgroundPixelForPixelAndItsButtonsInFront) {
  testing::internal::CaptureStderr();
  Scenes::LoadScene("MainMenu");
  testing::internal::GetCapturedStderr();
  DrawFrame();

  const Picture background("MainMenu/MainMenuBackground");
  ASSERT_TRUE(background.pixels);
  // Away from the buttons and the logo the background shows as it is.
  for (const auto& [x, y] : {std::pair{200, -300}, {600, 300}, {0, -340}, {-620, -340}}) {
    EXPECT_TRUE(Near(At(x, y), background.At(Width / 2 + x, Height / 2 + y), 6)) << "at " << x << ", " << y;
  }
  // The start button (at -350, 130, drawn at 420/512 of its size) covers the
  // background with its plate.
  const Picture label("Labels/Fight");
  ASSERT_TRUE(label.pixels);
  const Rgba plate = label.At(60, label.height / 2);
  const int x = -350 + static_cast<int>((60 - label.width / 2) * 420.0f / 512.0f);
  EXPECT_TRUE(Near(At(x, 130), plate, 12)) << "the button's plate";
  EXPECT_FALSE(Near(At(x, 130), background.At(Width / 2 + x, Height / 2 + 130), 12));
}

}  // namespace
