// The editor tests' fixtures.
#include "EditorTestSupport.h"

#include <imgui_internal.h>
#include <unistd.h>

#include "Editor/FighterDataEditor.h"
#include "ZOLTengine/Editor/DebugWindow.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Editor/EntityEditor.h"
#include "ZOLTengine/Editor/ParticleEditor.h"
#include "ZOLTengine/Editor/SessionWindow.h"

namespace fs = std::filesystem;

// Gives the editor tests a known starting point and the means to act as a user. ResetEditorState
// runs on both sides of each EditorTest, so no selection or open window passes from one test to
// the next. Simulated input is written into ImGui's state and takes effect when a following frame
// is drawn, with DrawFrame checking the stacks before it renders.
void ResetEditorState() {
  Editor::EditorManager::SetVisibleForTests(false);
  Editor::EditorManager::SetAllWindowsOpenForTests(false);
  Editor::ClearSelectedEntity();
  Editor::ReleaseTestEmitterForTests();
  Editor::ResetDebugWindowForTests();
  Editor::ResetSessionWindowForTests();
  Editor::CloseFighterData();
}

void StartTyping(ImGuiID id) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  g.NavNextActivateId = id;
  g.NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
}

void TypeText(const std::string& text) {
  for (char c : text) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
}

ScratchFolder::ScratchFolder() : previous(fs::current_path()) {
  static int count = 0;
  // The process id separates test runs going on at once, and the counter separates folders within
  // one run.
  path = fs::temp_directory_path() / ("torvane-editor-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  fs::remove_all(path);
  fs::create_directories(path);
  fs::current_path(path);
}

ScratchFolder::~ScratchFolder() {
  // Leaves the folder before deleting it. The overload with an error code doesn't throw, which
  // matters in a destructor.
  fs::current_path(previous);
  std::error_code error;
  fs::remove_all(path, error);
}

void EditorTest::SetUp() {
  WorldTest::SetUp();
  ResetEditorState();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(1280.0f, 720.0f);
  io.DeltaTime = 1.0f / 60.0f;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // There is no render backend to build the font atlas, and NewFrame needs it built, so asking for
  // the pixels does it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

void EditorTest::TearDown() {
  ResetEditorState();
  ImGui::DestroyContext();
  WorldTest::TearDown();
}

void EditorTest::DrawFrame() {
  ImGui::NewFrame();
  Editor::EditorManager::DrawWindows();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  EXPECT_EQ(g.CurrentWindowStack.Size, 1) << "a window, child or menu was left open";
  EXPECT_EQ(g.GroupStack.Size, 0);
  EXPECT_EQ(g.ColorStack.Size, 0);
  EXPECT_EQ(g.StyleVarStack.Size, 0);
  EXPECT_EQ(g.CurrentWindow->IDStack.Size, 1) << "a tree node or id was not popped";
  ImGui::Render();
}

void EditorTest::MouseFrame(ImVec2 at, bool down) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = at;
  io.MouseDown[0] = down;
  DrawFrame();
}
