// The editor's switch and frame: the GUI context, the menu bar and the twelve
// windows drawn over the game while the editor is visible.
//
// The editor is built into the game but never shown: nothing in the game sets
// the visibility flag, so `Update` returns at once on every frame and no
// editor key or cheat ever acts.
#pragma once

struct GLFWwindow;

namespace Editor {

class EditorManager {
 public:
  // The GUI context and its backends on the game window (none: the context
  // alone, for tests), then the asset window's icons.
  static void Init(GLFWwindow* window);
  // One editor frame when visible; otherwise nothing is drawn and the input
  // the backends queued meanwhile is dropped.
  static void Update(GLFWwindow* window);
  // Between a GUI frame's start and its render: the dock host, the menu bar
  // and every open window.
  static void DrawWindows();
  // Clears the flag and gives the game its disabled cursor back.
  static void Hide(GLFWwindow* window);
  static bool IsVisible();

  // Windows 0 "Entity Editor", 1 "Animation Editor", 2 "Object Heirarchy"
  // and 3 "Assets Window"; other numbers do nothing / give null.
  static void OpenWindow(int number);
  static bool* GetWindowFlag(int number);

  // Tests and tools only: the game never calls these.
  static void SetVisibleForTests(bool visible);
  static void SetAllWindowsOpenForTests(bool open);
  static bool BackendsReady();
  // The backends and the context go, so a test can start the editor again.
  static void ShutdownForTests();
};

}  // namespace Editor
