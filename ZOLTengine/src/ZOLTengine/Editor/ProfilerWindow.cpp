// The profiler and the animation editor.
#include "ZOLTengine/Editor/ProfilerWindow.h"

#include <imgui.h>

#include "ZOLTengine/Editor/EditorWidgets.h"

namespace Editor {

void DrawProfiler(bool& open) {
  if (BeginEditorWindow("Profiler", &open)) {
    const float rate = ImGui::GetIO().Framerate;
    ImGui::Text("Application average %.1f FPS (%.3f ms/frame)", rate, rate > 0.0f ? 1000.0f / rate : 0.0f);
  }
  ImGui::End();
}

// Clips are edited in the fighter data files; this window has no content.
void DrawAnimationEditor(bool&) {}

}  // namespace Editor
