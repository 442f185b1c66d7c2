// The main menu scene seen under Xvfb: objects at the scale and place their
// files give (a texture at scale 512 is drawn pixel for pixel), buttons in
// front of the background.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Support/PixelTestSupport.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneFiles.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

// A picture's pixels, bottom row first like the frame buffer.
struct Picture {
  explicit Picture(const std::string& texture) {
    stbi_set_flip_vertically_on_load(1);
    pixels = stbi_load(Assets::Textures::GetTexturePath(texture).c_str(), &width, &height, &channels, 4);
  }
  ~Picture() { stbi_image_free(pixels); }
  PixelRgba At(int x, int y) const {
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0, channels = 0;
};

bool Near(const PixelRgba& a, const PixelRgba& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

class ScenePixelTest : public PixelSceneTest {
 protected:
  // The drawn pixel at world (x, y): the small window looks there first.
  PixelRgba Seen(int x, int y) {
    const int cx = std::clamp(x, -300, 300);
    DrawFrom(static_cast<float>(cx), static_cast<float>(y));
    return At(x - cx, 0);
  }
};

TEST_F(ScenePixelTest, TheMainMenuDrawsItsBackgroundPixelForPixelAndItsButtonsInFront) {
  testing::internal::CaptureStderr();
  Scenes::LoadScene("MainMenu");
  testing::internal::GetCapturedStderr();

  // The background's texture fills the 1280 x 720 screen of the game.
  const Picture background("MainMenu/MainMenuBackground");
  ASSERT_TRUE(background.pixels);
  const auto backgroundAt = [&](int x, int y) { return background.At(640 + x, 360 + y); };
  // Away from the buttons and the logo the background shows as it is.
  for (const auto& [x, y] : {std::pair{200, -300}, {0, -340}, {-150, 0}, {250, 300}}) {
    EXPECT_TRUE(Near(Seen(x, y), backgroundAt(x, y), 6)) << "at " << x << ", " << y;
  }
  // The start button (at -350, 130, drawn at 420/512 of its size) covers the
  // background with its plate.
  const Picture label("Labels/Fight");
  ASSERT_TRUE(label.pixels);
  const PixelRgba plate = label.At(100, label.height / 2);
  const int x = -350 + static_cast<int>((100 - label.width / 2) * 420.0f / 512.0f);
  const PixelRgba seen = Seen(x, 130);
  EXPECT_TRUE(Near(seen, plate, 12)) << "the button's plate";
  EXPECT_FALSE(Near(seen, backgroundAt(x, 130), 12));
}

}  // namespace
