// Small drawing pieces shared by the editor's windows.
#pragma once

#include <cstdint>
#include <string>

#include <imgui.h>

namespace Editor {

// A GL texture name as the GUI's texture handle.
inline ImTextureID AsImTexture(unsigned int glTexture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(glTexture));
}

// Data is drawn as plain text, never as a format string.
inline void PlainText(const std::string& text) { ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size()); }

// Begins a window given 500 x 500 the first time it is shown. Whatever it
// returns, the caller ends the window once.
inline bool BeginEditorWindow(const char* title, bool* open, ImGuiWindowFlags flags = 0) {
  ImGui::SetNextWindowSize(ImVec2(500.0f, 500.0f), ImGuiCond_FirstUseEver);
  return ImGui::Begin(title, open, flags);
}

// A row "<label>   X [..] Y [..]" of two float fields, 70 wide, starting at
// `column`; true when either changed.
inline bool FloatPairRow(const char* label, float column, const char* idX, float* x, const char* idY, float* y) {
  ImGui::TextUnformatted(label);
  ImGui::SameLine(column);
  ImGui::TextUnformatted("X");
  ImGui::SameLine();
  ImGui::PushItemWidth(70.0f);
  bool changed = ImGui::InputFloat(idX, x, 0.0f, 0.0f, "%.2f");
  ImGui::SameLine();
  ImGui::TextUnformatted("Y");
  ImGui::SameLine();
  changed |= ImGui::InputFloat(idY, y, 0.0f, 0.0f, "%.2f");
  ImGui::PopItemWidth();
  return changed;
}

}  // namespace Editor
