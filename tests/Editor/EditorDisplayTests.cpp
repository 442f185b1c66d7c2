// The editor on the real window under Xvfb: start-up with the GLFW and
// OpenGL 3 backends, the cursor after Hide, and a picture of the editor with
// its windows open (left in the build folder as editor-windows.png).
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "ZOLTengine/Render/GL/GLTable.h"  // before GLFW

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <vector>

#include "Editor/FighterDataEditor.h"
#include "Editor/GameEditorLinks.h"
#include "EditorTestSupport.h"
#include "Fight/FighterDataReader.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using Editor::EditorManager;

// Runs the editor on a real GLFW window and OpenGL context, judged by ImGui's frame counter, GL
// errors and pixels read back. The fixture writes display settings into a temporary home, starts
// rendering and later takes the editor down before the window. It doesn't start the editor itself,
// so each test first checks the window and then calls EditorManager::Init. One test covers
// start-up and hiding; the other fills a small world, lays the editor's windows out in a grid and
// saves the picture.
constexpr int Width = 1600;
// The same size as in the settings text written by SetUp. The pixel buffer and the PNG are
// measured with these two numbers, so they and the settings must change together.
constexpr int Height = 900;

class EditorDisplay : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ResetEditorState();
    WriteFileText(home.UserFolder() / "Settings.json",
                  R"({"Resolution Width": 1600, "Resolution Height": 900, "Fullscreen": false})");
    Assets::Shaders::ResetShadersForTests();
    testing::internal::CaptureStdout();
    window = RenderStartup();
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    ResetEditorState();
    EditorManager::ShutdownForTests();
    // With no window there is nothing to shut down, so a failed start-up still gets through
    // TearDown. Textures are deleted before RenderShutdown, while the GL context that owns them is
    // still there.
    if (GetWindow()) {
      Assets::Textures::DeleteAllTextures();
      RenderShutdown();
    }
    Assets::Shaders::ResetShadersForTests();
    ResetGraphicsStateForTests();
    WorldTest::TearDown();
  }
  // One editor frame over a cleared picture; the frame stays in the back buffer.
  void Frame() {
    GL().ClearColor(0.12f, 0.14f, 0.2f, 1.0f);
    GL().Clear(GL_COLOR_BUFFER_BIT);
    EditorManager::Update(window);
  }

  TempHome home;
  GLFWwindow* window = nullptr;
};

TEST_F(EditorDisplay, InitStartsTheBackendsAndHideDisablesTheCursor) {
  ASSERT_NE(window, nullptr);
  EditorManager::Init(window);
  EXPECT_TRUE(EditorManager::BackendsReady());
  EXPECT_EQ(ImGui::GetIO().IniFilename, (home.UserFolder() / "imgui.ini").string());
  EXPECT_TRUE(ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard);
  EXPECT_NE(Assets::Textures::FindTexture("ZOLT_FolderIcon"), nullptr) << "the icons ship and load";

  // Makes the cursor visible first, so the disabled mode read below can only come from Hide and
  // not from an earlier call.
  glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
  EditorManager::Hide(window);
  EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_DISABLED) << "even though it was already hidden";
  EXPECT_FALSE(EditorManager::IsVisible());

  const int frame = ImGui::GetFrameCount();
  Frame();
  EXPECT_EQ(ImGui::GetFrameCount(), frame);
  EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(EditorDisplay, ShownItDrawsItsWindowsOverTheGame) {
  ASSERT_NE(window, nullptr);
  EditorManager::Init(window);
  auto crate = ECS::EntityManager::Get().CreateEntity("Crate");
  crate->AddComponent<ECS::Transforms::Transform2D>()->position = {120.0f, -40.0f};
  ECS::EntityManager::Get().CreateEntity("BoxerP1");
  ECS::EntityManager::Get().CreateEntity("KickboxerP2");
  Editor::SetSelectedEntity(crate);
  Editor::InstallGameEditorLinks();
  testing::internal::CaptureStdout();
  auto boxer = ECS::Fight::LoadFighterData("Boxer");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(boxer.has_value());
  Editor::OpenFighterData(*boxer, "Boxer");
  EditorManager::SetAllWindowsOpenForTests(true);
  EditorManager::SetVisibleForTests(true);

  // ImGui finds a window by title only once it has been submitted, so one frame has to run before
  // the windows can be placed.
  Frame();
  // Every window in a grid of four columns, so each shows in the picture.
  const char* titles[] = {"Asset Window",    "EntityEditor",  "HeirarchyWindow",    "DebugWindow",
                          "Particle Editor", "PhysicsEditor", "FighterData Editor", "Palette Editor",
                          "WwiseWindow",     "Profiler",      "GGPOWindow"};
  // The columns start at x = 8, 406, 804 and 1202 and the rows at y = 28, 318 and 608. A window of
  // 390 by 282 in the last column and row would end at 1592 by 890, just inside 1600 by 900.
  // GGPOWindow keeps its own size.
  for (int i = 0; i < 11; ++i) {
    const ImVec2 at(8.0f + (i % 4) * 398.0f, 28.0f + (i / 4) * 290.0f);
    ImGui::SetWindowPos(titles[i], at);
    if (std::string(titles[i]) != "GGPOWindow") ImGui::SetWindowSize(titles[i], ImVec2(390.0f, 282.0f));
  }
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));

  std::vector<unsigned char> pixels(Width * Height * 3);
  // Rows are packed without padding, as the buffer size and the PNG stride of Width * 3 expect.
  GL().PixelStorei(GL_PACK_ALIGNMENT, 1);
  GL().ReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Something other than the cleared colour was drawn: the windows.
  int drawn = 0;
  // Compares only the blue byte of each pixel with that of the first one. Rows come bottom first,
  // so the first pixel is the bottom left corner, which the grid leaves uncovered. More than
  // 360000 of the 1440000 pixels must differ.
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) drawn += pixels[i + 2] != pixels[2];
  EXPECT_GT(drawn, Width * Height / 4);

  // GL rows run bottom to top and PNG rows top to bottom. The flag is global to stb, so it is
  // reset after the write.
  stbi_flip_vertically_on_write(1);
  const std::string file = std::string(TORVANE_BINARY_DIR) + "/editor-windows.png";
  EXPECT_TRUE(stbi_write_png(file.c_str(), Width, Height, 3, pixels.data(), Width * 3));
  stbi_flip_vertically_on_write(0);
}

}  // namespace
