// Shared fixtures of the editor tests: a bare GUI context with a recording
// GL table, a scratch working folder, and the editor's state reset.
#pragma once

#include <filesystem>
#include <string>

#include <imgui.h>

#include "Support/WorldTest.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

// Every window closed, hidden, nothing selected or open in any editor.
void ResetEditorState();

// Starts text input in the field `id` on the next frame, as keyboard
// navigation's input key does (the field's text is then selected whole).
void StartTyping(ImGuiID id);
// Queues the characters for the next frame.
void TypeText(const std::string& text);

// Runs the test inside a fresh empty folder, the working folder given back
// afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
  std::filesystem::path previous;
};

class EditorTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One GUI frame with the editor's windows, checked for balance before it
  // is rendered.
  void DrawFrame();
  // One frame with the mouse at `at` and the left button as given.
  void MouseFrame(ImVec2 at, bool down);

  RecordingGL gl;
};
