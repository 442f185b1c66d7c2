// Pixels under Xvfb: Z-layer order, palette recolouring and text placement,
// drawn in the frame render's order and read back before the swap.
#include <array>
#include <string>
#include <vector>

#include "Support/PixelTestSupport.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using Assets::Shaders::Shader;
using ECS::Render::RenderModels::RenderModel;

namespace {

using Rgba = PixelRgba;

class PixelTest : public PixelSceneTest {
 protected:
  void SetUp() override {
    PixelSceneTest::SetUp();
    Assets::Palettes::ResetPalettesForTests("tests/Render/fixtures/");
    textShader = GetTextShader();
    ASSERT_TRUE(textShader);
    camera->screenProjection = camera->worldProjection;
  }
  void TearDown() override {
    ECS::Render::Text::ResetFontsForTests();
    Assets::Palettes::ResetPalettesForTests();
    PixelSceneTest::TearDown();
  }

  // A texture of w x h whose left half is `left` and right half `right`.
  std::shared_ptr<Assets::Textures::Texture> Texture(const std::string& name, int w, int h, Rgba left, Rgba right) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Rgba& c = x < w / 2 ? left : right;
        pixels.insert(pixels.end(), c.begin(), c.end());
      }
    }
    auto t = std::make_shared<Assets::Textures::Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->channels = 4;
    t->Upload(pixels.data());
    return t;
  }

  // A sprite drawn at 1:1 pixels, centred on (x, y).
  std::shared_ptr<RenderModel> Sprite(const std::string& name, glm::vec2 at, int z,
                                      const std::shared_ptr<Assets::Textures::Texture>& texture) {
    auto entity = MakeEntity(name);
    auto transform = entity->AddComponent<ECS::Transforms::Transform2D>();
    transform->position = at;
    transform->scale = {512.0f, 512.0f, 1.0f};
    auto model = entity->AddComponent<RenderModel>();
    model->mesh = Assets::Models::LoadModel("QuadTest");
    model->SetTexture(texture);
    model->SetZLayer(z);
    return model;
  }

  // The frame render's passes that these components serve, in its order.
  void DrawFrame() {
    const GLTable& gl = GL();
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    modelShader->SetMat4("view", camera->view);
    modelShader->SetMat4("projection", camera->worldProjection);
    ECS::Render::RenderModels::DrawRenderList(*camera, *modelShader);
    textShader->SetMat4("projection", camera->screenProjection);
    ECS::Render::Text::DrawTextRenderers(*textShader);
    gl.Finish();
  }

  static std::vector<unsigned char> Frame() {
    std::vector<unsigned char> p(static_cast<std::size_t>(Width * Height * 4));
    GL().ReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }

  std::shared_ptr<Shader> textShader;
};

const Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255};

TEST_F(PixelTest, LowerZLayersCoverHigherOnes) {
  // Created front to back, so the list's sort is what puts them right.
  Sprite("Front", {-16.0f, 0.0f}, 2, Texture("green", 32, 32, Green, Green));
  Sprite("Middle", {16.0f, 0.0f}, 3, Texture("blue", 32, 32, Blue, Blue));
  Sprite("Back", {0.0f, 0.0f}, 5, Texture("red", 96, 32, Red, Red));
  DrawFrame();
  EXPECT_EQ(At(-20, 0), Green);
  EXPECT_EQ(At(20, 0), Blue);
  EXPECT_EQ(At(-40, 0), Red);  // only the back sprite reaches there
  EXPECT_EQ(At(40, 0), Red);
  EXPECT_EQ(At(0, 40), (Rgba{250, 191, 61, 255}));  // the clear colour around them
}

TEST_F(PixelTest, HigherLayersAreDrawnFirstSoTranslucentFrontsBlendOverThem) {
  // Drawn front first, the depth test would keep the back sprite out and the
  // half-transparent green would blend with the clear colour instead.
  Sprite("Front", {0.0f, 0.0f}, 1, Texture("glass", 32, 32, {0, 255, 0, 128}, {0, 255, 0, 128}));
  Sprite("Back", {0.0f, 0.0f}, 9, Texture("red", 64, 64, Red, Red));
  DrawFrame();
  const Rgba mixed = At(0, 0);
  EXPECT_NEAR(mixed[0], 127, 2);
  EXPECT_NEAR(mixed[1], 128, 2);
  EXPECT_NEAR(mixed[2], 0, 2);
}

TEST_F(PixelTest, PaletteRecoloursOnlyTexelsWithinTheLeniency) {
  auto chroma = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
  auto scan = Assets::Palettes::GetOrLoadPalette("TestScan");
  auto key = Assets::Palettes::GetOrLoadPalette("TestKey");
  ASSERT_TRUE(scan && key);
  scan->ApplyToShader(chroma, true);
  key->ApplyToShader(chroma, false);

  const Rgba nearMagenta{250, 0, 250, 255};  // 5/255 off: inside the 0.03 leniency
  const Rgba orange{200, 100, 50, 255};
  const Rgba cyan{0, 255, 255, 255};
  const Rgba nearCyan{0, 250, 255, 255};  // outside the 0.01 leniency
  Sprite("A", {-60.0f, 0.0f}, 4, Texture("a", 32, 16, nearMagenta, orange))->SetShader(chroma);
  Sprite("B", {60.0f, 0.0f}, 4, Texture("b", 32, 16, cyan, nearCyan))->SetShader(chroma);
  DrawFrame();
  EXPECT_EQ(At(-68, 0), Green);   // scan "10" -> key "10"
  EXPECT_EQ(At(-52, 0), orange);  // no scan colour near it: unchanged
  EXPECT_EQ(At(52, 0), Blue);     // scan "2" -> key "2"
  EXPECT_EQ(At(68, 0), nearCyan);
}

TEST_F(PixelTest, TextStandsWhereItIsPlacedUnmirroredAndOverModels) {
  ECS::Render::Text::InitTextRendering();
  Sprite("Backdrop", {-60.0f, 0.0f}, 5, Texture("grey", 80, 80, {40, 40, 40, 255}, {40, 40, 40, 255}));
  auto entity = MakeEntity("Label");
  entity->AddComponent<ECS::Transforms::Transform2D>()->position = {-80.0f, -20.0f};
  auto text = entity->AddComponent<ECS::Render::Text::TextRenderer>();
  text->SetFont("BebasNeue-Regular");
  text->SetText("L");
  text->SetColor({1.0f, 1.0f, 1.0f});
  DrawFrame();

  // Lit (white) pixels: all in the left half, in the glyph's box from x = -80
  // upwards of y = -20 (BebasNeue's L sits on the baseline).
  const auto frame = Frame();
  int minX = Width, maxX = -1, minY = Height, maxY = -1, lit = 0;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const unsigned char* p = &frame[static_cast<std::size_t>((y * Width + x) * 4)];
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        ++lit;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
  }
  ASSERT_GT(lit, 50);
  EXPECT_GE(minX, Width / 2 - 80);
  EXPECT_LT(maxX, Width / 2);
  EXPECT_GE(minY, Height / 2 - 22);
  EXPECT_GT(maxY, Height / 2);

  // An L: its stem is the tall column at the left, its foot the short run to
  // the right along the bottom. Mirrored, the stem would be on the right.
  auto columnHeight = [&](int x) {
    int count = 0;
    for (int y = minY; y <= maxY; ++y) count += frame[static_cast<std::size_t>((y * Width + x) * 4)] > 200;
    return count;
  };
  EXPECT_GT(columnHeight(minX + 1), (maxY - minY) * 3 / 4);
  EXPECT_LT(columnHeight(maxX - 1), (maxY - minY) / 2);
}

TEST_F(PixelTest, AMenuPanelCoversTheTextOfWhatLiesBehindItButNotItsOwn) {
  ECS::Render::Text::InitTextRendering();
  const auto label = [&](const char* name, glm::vec2 at, int ownerLayer) {
    auto owner = Sprite(name, at, ownerLayer, Texture(name, 8, 8, {0, 0, 0, 0}, {0, 0, 0, 0}))->GetOwner();
    auto text = owner->AddComponent<ECS::Render::Text::TextRenderer>();
    text->SetFont("BebasNeue-Regular");
    text->SetText("IIII");
    text->SetColor({1.0f, 1.0f, 1.0f});
    text->SetPosition({-30.0f, -20.0f});
  };
  Sprite("Panel", {0.0f, 0.0f}, 8, Texture("panel", 400, 120, Blue, Blue));
  label("SceneTimer", {-100.0f, 0.0f}, 12);  // the fight's, behind the panel
  label("PanelTitle", {100.0f, 0.0f}, 6);    // the menu's own, in front of it
  DrawFrame();
  const auto whiteIn = [&](int x0, int x1) {
    int lit = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = -20; y < 20; ++y) lit += At(x, y) == Rgba{255, 255, 255, 255};
    return lit;
  };
  EXPECT_EQ(whiteIn(-140, -60), 0);
  EXPECT_GT(whiteIn(60, 140), 50);
}

}  // namespace
