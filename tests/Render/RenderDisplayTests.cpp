// The real window and OpenGL context under Xvfb: start-up, the shipped
// shader programs on Mesa, and pixels drawn through the engine's GL table.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>
#include <filesystem>
#include <random>

#include "Platform/CompilerQuirks.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Render/Window.h"

namespace fs = std::filesystem;
using Assets::Shaders::Shader;

namespace {
// Each test gets its own TempHome, so the settings it writes stay out of the other tests. Start
// opens the real window from those settings, and TearDown puts the shared engine state back.
// Window, shader cache and graphics state are global, so a test that left them behind would change
// what the next one sees.
class Display : public ::testing::Test {
 protected:
  void TearDown() override {
    // The window is null when start-up failed or the test never called Start. Textures are deleted
    // before RenderShutdown, while the window and its context still exist.
    if (GetWindow()) {
      Assets::Textures::DeleteAllTextures();
      RenderShutdown();
    }
    // These resets run with or without a window, so a failed start leaves nothing behind for the
    // next test.
    Assets::Shaders::ResetShadersForTests();
    ResetGraphicsStateForTests();
  }
  // The settings file has to be in place before RenderStartup reads it. The shader cache is
  // emptied first, so what it holds afterwards comes from this start alone. Output goes to
  // startupOutput, which the tests print when a check fails. The result is null when start-up
  // fails.
  GLFWwindow* Start(const std::string& settings) {
    WriteFileText(home.UserFolder() / "Settings.json", settings);
    Assets::Shaders::ResetShadersForTests();
    testing::internal::CaptureStdout();
    GLFWwindow* window = RenderStartup();
    startupOutput = testing::internal::GetCapturedStdout();
    return window;
  }
  // The driver is asked directly. The status begins as GL_FALSE, so a query that GL rejects and
  // that writes nothing counts as not linked.
  static bool Linked(const Shader& shader) {
    GLint status = GL_FALSE;
    GL().GetProgramiv(shader.program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
  }
  // Coordinates count from the lower-left corner of the window. One RGBA pixel of unsigned bytes
  // is 4 bytes, exactly what the buffer holds.
  static std::array<int, 4> PixelAt(int x, int y) {
    unsigned char p[4] = {};
    GL().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
  }

  TempHome home;
  std::string startupOutput;
};

// The quad test takes its sample points from this 320 x 180 size, so a change here moves them too.
constexpr const char* SmallWindow = R"({"Resolution Width": 320, "Resolution Height": 180, "Fullscreen": false})";
}  // namespace

TEST_F(Display, StartupOpensTheConfiguredWindowAndLinksTheSharedPrograms) {
  GLFWwindow* window = Start(SmallWindow);
  ASSERT_NE(window, nullptr) << startupOutput;
  EXPECT_EQ(GetWindow(), window);
  EXPECT_NE(startupOutput.find("RenderStartup successful.\n"), std::string::npos) << startupOutput;
  EXPECT_EQ(startupOutput.find("ERROR::"), std::string::npos) << startupOutput;
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  EXPECT_FALSE(IsFullscreen());
  EXPECT_FALSE(glfwGetWindowAttrib(window, GLFW_RESIZABLE));
  EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
  EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_OPENGL_PROFILE), GLFW_OPENGL_CORE_PROFILE);

  const auto& programs = Assets::Shaders::GetShaderCache();
  // The exact count also keeps the loop below from passing on an empty cache.
  ASSERT_EQ(programs.size(), 5u);
  for (const auto& shader : programs) EXPECT_TRUE(Linked(*shader)) << shader->fragmentName;
  EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Display, BadResolutionSettingsFallBackToA1280x720Window) {
  // Start captures stdout while this captures stderr. gtest holds one capture per stream, so the
  // two can overlap, but a second stderr capture inside could not.
  testing::internal::CaptureStderr();
  // Each key is bad in its own way: text for a number, a negative size, and a number for a
  // boolean. Each must be named on stderr, and none may stop the start.
  GLFWwindow* window = Start(R"({"Resolution Width": "wide", "Resolution Height": -5, "Fullscreen": 3})");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(window, nullptr) << err;
  for (const char* key : {"Resolution Width", "Resolution Height", "Fullscreen"}) {
    EXPECT_NE(err.find(key), std::string::npos) << key << " in: " << err;
  }
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_FALSE(IsFullscreen());

  // The settings menu re-targets the window from the settings.
  WriteFileText(home.UserFolder() / "Settings.json", SmallWindow);
  ApplyResolution(false);
  // The second call finds the same settings again, and the size checked below must hold after the
  // repeat as well.
  ApplyResolution(false);
  // Events queued by the resize are handled before the size is read back.
  glfwPollEvents();
  glfwGetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  EXPECT_EQ(GetResolutionWidth(), 320);
}

// A size the X server cannot take ended the game with an X error at every
// start; it is refused like any other bad size.
TEST_F(Display, AResolutionPastWhatAWindowCanHaveOpensTheDefaultWindow) {
  testing::internal::CaptureStderr();
  // 40000 still fits an unsigned 16-bit number (up to 65535) but not a signed one (up to 32767);
  // 100000 fits neither. Both must be refused, and the message has to quote the key with its
  // value.
  GLFWwindow* window = Start(R"({"Resolution Width": 40000, "Resolution Height": 100000, "Fullscreen": false})");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(window, nullptr) << err;
  EXPECT_NE(err.find("\"Resolution Width\" is 40000"), std::string::npos) << err;
  EXPECT_NE(err.find("\"Resolution Height\" is 100000"), std::string::npos) << err;
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
}

// Every uniform is set through the setter for its expected type. GL answers a value of the wrong
// type with GL_INVALID_OPERATION, so a shader whose declaration no longer matches the engine's
// setter fails here by name.
TEST_F(Display, EveryShippedProgramLinksAndTakesItsUniforms) {
  ASSERT_NE(Start(SmallWindow), nullptr) << startupOutput;
  // Each kind stands for one setter in the switch below. A new kind needs its own case there, or
  // its uniforms would be passed over without a check.
  enum Kind { Mat4, Vec4, Vec3, Float, Int };
  struct Uniform {
    std::string name;
    Kind kind;
  };
  const std::vector<Uniform> matrices = {{"model", Mat4}, {"view", Mat4}, {"projection", Mat4}};
  std::vector<Uniform> palette;
  // Array elements are set one by one under names such as "scanColor[0]" to "scanColor[31]": 32
  // entries of three uniforms make 96.
  for (int i = 0; i < 32; ++i) {
    // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
    GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
    const std::string n = "[" + std::to_string(i) + "]";
    GCC12_FALSE_ALARM_END
    palette.push_back({"scanColor" + n, Vec4});
    palette.push_back({"scanLeniency" + n, Float});
    palette.push_back({"keyColor" + n, Vec4});
  }
  std::vector<Uniform> afterimages;
  // 16 entries of three uniforms make 48, named like the palette's.
  for (int i = 0; i < 16; ++i) {
    // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
    GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
    const std::string n = "[" + std::to_string(i) + "]";
    GCC12_FALSE_ALARM_END
    afterimages.push_back({"afterimagetextures" + n, Int});
    afterimages.push_back({"afterimageOffsets" + n, Mat4});
    afterimages.push_back({"afterimageCanvas" + n, Vec4});
  }
  // Joins the lists in the order given. For the chroma key programs that is 3 matrices + 2 sprite
  // uniforms + 96 palette uniforms = 101.
  auto join = [](std::initializer_list<std::vector<Uniform>> parts) {
    std::vector<Uniform> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<Uniform> texture0 = {{"texture0", Int}};
  const std::vector<Uniform> sprite = {{"texture0", Int}, {"spriteCanvas", Vec4}};
  struct Pair {
    const char* vertex;
    const char* fragment;
    std::vector<Uniform> uniforms;
  };
  const Pair pairs[] = {
      {"vshad_ModelRendering", "fshad_TextureApplicator", join({matrices, sprite, palette})},
      {"vshad_ModelRendering", "fshad_ChromaKey1", join({matrices, sprite, palette})},
      {"vshad_ModelRendering", "fshad_ChromaKey2", join({matrices, sprite, palette})},
      {"vshad_ModelRendering", "fshad_Fade", join({matrices, texture0, {{"alpha", Float}}})},
      {"vshad_Afterimage", "fshad_Afterimage1",
       join({matrices, texture0, palette, afterimages, {{"fadeAmount", Float}}})},
      {"vshad_Afterimage", "fshad_Afterimage2",
       join({matrices, texture0, palette, afterimages, {{"fadeAmount", Float}}})},
      {"vshad_TextShader", "fshad_TextShader", {{"projection", Mat4}, {"textColor", Vec3}}},
      {"vshad_wireframe", "fshad_wireframe", {{"view", Mat4}, {"projection", Mat4}, {"lineColor", Vec3}}},
  };
  for (const Pair& pair : pairs) {
    // Anything the loader prints for this pair fails the test, even when the program links.
    testing::internal::CaptureStdout();
    auto shader = Assets::Shaders::GetOrLoadShader(pair.vertex, pair.fragment);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << pair.fragment;
    // Stops here, since using a program that is not linked raises GL errors of its own and every
    // uniform would then fail.
    ASSERT_TRUE(Linked(*shader)) << pair.fragment;
    for (const Uniform& u : pair.uniforms) {
      // GL keeps an error until it is read. Draining first charges an error to the uniform that
      // raised it, not to the one after it.
      DrainGLErrors();
      switch (u.kind) {
        case Mat4: shader->SetMat4(u.name, glm::mat4(1.0f)); break;
        case Vec4: shader->SetVec4(u.name, glm::vec4(0.5f)); break;
        case Vec3: shader->SetVec3(u.name, glm::vec3(0.5f)); break;
        case Float: shader->SetFloat(u.name, 0.5f); break;
        // Samplers are set as integers too; the value is then a texture unit, and unit 1 exists on
        // every GL 3 driver.
        case Int: shader->SetInt(u.name, 1); break;
      }
      EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR)) << pair.fragment << " " << u.name;
    }
  }
}

// With identity matrices the quad's corners at +-1 are the window's corners, so each of the four
// texels fills a quarter of the window.
TEST_F(Display, ATexturedQuadShowsThePictureTheRightWayUp) {
  ASSERT_NE(Start(SmallWindow), nullptr) << startupOutput;
  auto quad = Assets::Models::LoadModel("QuadTest");
  ASSERT_EQ(quad->indices.size(), 6u);

  // The picture lives in a folder of its own; its top row is red, green and
  // its bottom row blue, white.
  std::random_device rd;
  const fs::path root = fs::temp_directory_path() / ("torvane-render-" + std::to_string(rd()));
  // The texture name "BG_Quadrants" leads to this path: the part before the underscore gives the
  // folder BG, the rest the file name.
  const fs::path file = root / "Assets/Textures/Backgrounds/BG/Quadrants.png";
  fs::create_directories(file.parent_path());
  const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  // Two pixels of three bytes make the row stride of 6; rows are written from the top down.
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 2, 2, 3, pixels, 6));
  const fs::path previous = fs::current_path();
  // The texture is looked up relative to the working folder, which is moved for this one load.
  fs::current_path(root);
  auto texture = Assets::Textures::GetOrLoadTexture("BG_Quadrants");
  fs::current_path(previous);
  fs::remove_all(root);
  // Checked only after the folder is restored and the files are removed. A failed ASSERT returns
  // at once and would leave later tests running in the wrong folder.
  ASSERT_TRUE(texture);

  const GLTable& gl = GL();
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const auto clear = PixelAt(10, 10);
  // Start-up's clear colour in bytes: 0.98 * 255 = 249.9, 0.75 * 255 = 191.25 and 0.24 * 255 =
  // 61.2. The tolerance of 1 leaves room for rounding.
  EXPECT_NEAR(clear[0], 250, 1);
  EXPECT_NEAR(clear[1], 191, 1);
  EXPECT_NEAR(clear[2], 61, 1);

  Shader& shader = *GetModelShader();
  shader.SetMat4("model", glm::mat4(1.0f));
  shader.SetMat4("view", glm::mat4(1.0f));
  shader.SetMat4("projection", glm::mat4(1.0f));
  shader.SetInt("texture0", 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, texture->id);
  gl.BindVertexArray(quad->vertexArray);
  // The null pointer is an offset of 0 into the element buffer that the bound vertex array
  // remembers, not a missing index list.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad->indices.size()), GL_UNSIGNED_INT, nullptr);
  gl.BindVertexArray(0);
  EXPECT_EQ(gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Window rows count from the bottom.
  EXPECT_EQ(PixelAt(80, 135), (std::array<int, 4>{255, 0, 0, 255})) << "top left";
  // The sample points are the middles of the quarters: 320 / 4 = 80 and 240 across, 180 / 4 = 45
  // and 135 up. Row 135 therefore lies in the upper half.
  EXPECT_EQ(PixelAt(240, 135), (std::array<int, 4>{0, 255, 0, 255})) << "top right";
  EXPECT_EQ(PixelAt(80, 45), (std::array<int, 4>{0, 0, 255, 255})) << "bottom left";
  EXPECT_EQ(PixelAt(240, 45), (std::array<int, 4>{255, 255, 255, 255})) << "bottom right";
}
