// Both fighters in their three colours, drawn through the game's own
// chroma-key program on Mesa: every scan colour is replaced by its key colour.
// The picture is kept as fighters.png in the build folder.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Window.h"

namespace {

// Draws a 1536 by 704 sheet with one 512 pixel column per colour variant, then reads it back and
// counts exact pixel colours. The settings file, the model matrices, the readback and Count all
// depend on this one size, so a change here must also reach the settings text and the column
// arithmetic. The window has to exist before shaders, models, textures or palettes are put to use,
// and the textures go before it is shut down.
constexpr int kW = 1536, kH = 704;

// Adding 0.5 before the cast rounds to the nearest step instead of cutting off: 0.5 becomes 127.5,
// then 128.
std::array<int, 3> Rgb(const Assets::Palettes::PaletteEntry& e) {
  return {static_cast<int>(e.color.r * 255.0f + 0.5f), static_cast<int>(e.color.g * 255.0f + 0.5f),
          static_cast<int>(e.color.b * 255.0f + 0.5f)};
}

// Counts exact matches in the half-open box from (x0, y0) up to but not including (x1, y1). Alpha
// is ignored, and px must hold RGBA rows of kW pixels.
size_t Count(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1, std::array<int, 3> c) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = &px[(static_cast<size_t>(y) * kW + x) * 4];
      if (p[0] == c[0] && p[1] == c[1] && p[2] == c[2]) ++n;
    }
  return n;
}

}  // namespace

TEST(FighterArtDisplay, BothFightersRecolourInEveryVariant) {
  TempHome home;
  // Must be in place before RenderStartup, and its numbers must equal kW and kH, which the drawing
  // and the readback assume.
  WriteFileText(home.UserFolder() / "Settings.json",
                R"({"Resolution Width": 1536, "Resolution Height": 704, "Fullscreen": false})");
  Assets::Shaders::ResetShadersForTests();
  Assets::Palettes::ResetPalettesForTests();
  testing::internal::CaptureStdout();
  GLFWwindow* window = RenderStartup();
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_NE(window, nullptr) << output;

  const GLTable& gl = GL();
  auto shader = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
  ASSERT_TRUE(shader);
  auto quad = Assets::Models::LoadModel("QuadTest");
  ASSERT_TRUE(quad);
  shader->Use();
  // With view and projection left as identity, the model matrix alone places each quad in clip
  // space.
  shader->SetMat4("view", glm::mat4(1.0f));
  shader->SetMat4("projection", glm::mat4(1.0f));
  shader->SetInt("texture0", 0);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.ClearColor(0.2f, 0.19f, 0.24f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  struct Fighter {
    const char* sprite;
    const char* scan;
    const char* prefix;
  };
  const Fighter kick{"KBR_Ani_0101", "ScanningPalette", "Kickboxer"};
  const Fighter boxer{"BXR_Ani_0101", "ScanningPalette_BXR", "Boxer"};
  const float scale = 1.0f;
  // One cell per colour and row; each row has one fighter on each side, the
  // right-hand one mirrored as in a fight.
  auto draw = [&](const Fighter& f, int colour, float cx, float cy, bool mirror) {
    auto texture = Assets::Textures::GetOrLoadTexture(f.sprite);
    // A failed ASSERT in the lambda returns from the lambda only, so the other cells are still
    // drawn.
    ASSERT_TRUE(texture) << f.sprite;
    auto scan = Assets::Palettes::GetOrLoadPalette(f.scan);
    auto key = Assets::Palettes::GetOrLoadPalette(f.prefix + std::to_string(colour));
    ASSERT_TRUE(scan && key) << f.prefix << colour;
    scan->ApplyToShader(shader.get(), true);
    key->ApplyToShader(shader.get(), false);
    // The quad spans the sprite's whole canvas; the program finds the
    // picture on it.
    const float sx = texture->CanvasWidth() * scale / kW, sy = texture->CanvasHeight() * scale / kH;
    // Turns a centre in pixels, counted from the top left, into clip space from -1 to 1 with y
    // upwards. For cx 138 and cy 176 this gives 138 / 768 - 1, about -0.82, and 1 - 176 / 352 =
    // 0.5.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(cx / (kW / 2.0f) - 1, 1 - cy / (kH / 2.0f), 0));
    // The scale is applied to the quad before the translation, so a negative x factor mirrors the
    // fighter about its own centre without moving the cell.
    model = glm::scale(model, glm::vec3(mirror ? -sx : sx, sy, 1.0f));
    shader->SetVec4("spriteCanvas", ECS::Render::RenderModels::SpriteCanvas(*texture));
    shader->SetMat4("model", model);
    // Every quad lies at z 0 and neighbours may overlap, so old depth values must not hide the
    // next fighter.
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture->id);
    gl.BindVertexArray(quad->vertexArray);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad->indices.size()), GL_UNSIGNED_INT, nullptr);
    gl.BindVertexArray(0);
  };
  for (int colour = 1; colour <= 3; ++colour) {
    // Middle of the column: 256, 768 and 1280. The fighters stand 118 to each side, so the first
    // column has them at 138 and 374.
    const float cellX = (colour - 1) * 512.0f + 256.0f;
    draw(kick, colour, cellX - 118, 176, false);
    draw(boxer, colour, cellX + 118, 176, true);
    draw(boxer, colour, cellX - 118, 528, false);
    draw(kick, colour, cellX + 118, 528, true);
  }
  EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

  std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 4);
  gl.ReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // Rows come bottom first; turn them over to screen order.
  for (int y = 0; y < kH / 2; ++y)
    std::swap_ranges(px.begin() + static_cast<long>(y) * kW * 4, px.begin() + static_cast<long>(y + 1) * kW * 4,
                     px.begin() + static_cast<long>(kH - 1 - y) * kW * 4);
  // Written before the colours are checked, so the picture is there to look at when a check fails.
  const std::string file = std::string(TORVANE_BINARY_DIR) + "/fighters.png";
  EXPECT_TRUE(stbi_write_png(file.c_str(), kW, kH, 4, px.data(), kW * 4));

  const auto scan = Assets::Palettes::GetOrLoadPalette("ScanningPalette");
  for (int colour = 1; colour <= 3; ++colour) {
    // The column is searched over its full height, because each fighter appears in both rows.
    const int x0 = (colour - 1) * 512, x1 = x0 + 512;
    for (const char* who : {"Kickboxer", "Boxer"}) {
      const auto key = Assets::Palettes::GetOrLoadPalette(who + std::to_string(colour));
      // Gloves and shorts show the variant's colours, never the scan colours.
      for (const char* slot : {"03_Gloves", "05_Shorts"}) {
        EXPECT_GT(Count(px, x0, 0, x1, kH, Rgb(key->entries.at(slot))), 200u) << who << colour << " " << slot;
        // The boxer was drawn with ScanningPalette_BXR but is compared with ScanningPalette;
        // ArtTests.cpp holds both to the same 8-bit colours by way of Default.
        EXPECT_EQ(Count(px, x0, 0, x1, kH, Rgb(scan->entries.at(slot))), 0u) << who << colour << " " << slot;
      }
    }
  }

  // Textures are deleted while the graphics context still lives, hence before the shutdown.
  Assets::Textures::DeleteAllTextures();
  RenderShutdown();
  Assets::Shaders::ResetShadersForTests();
  ResetGraphicsStateForTests();
}
