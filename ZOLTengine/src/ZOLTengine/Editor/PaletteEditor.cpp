// The palette editor over the chroma-key program of the first fighter.
#include "ZOLTengine/Editor/PaletteEditor.h"

#include <imgui.h>

#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Editor/EditorWidgets.h"

namespace Editor {
namespace {

using Assets::Palettes::Palette;

// The names are plain buffers because InputText edits them in place. Typing there loads nothing by
// itself; the palettes change when LoadEditedPalettes runs.
struct PaletteEditorState {
  char scanningName[256] = "ScanningPalette_PXL";
  char paletteName[256] = "Pixel2";
  std::shared_ptr<Palette> scanning;
  std::shared_ptr<Palette> palette;
  bool loaded = false;
};

PaletteEditorState& State() { return AreaState<PaletteEditorState>("Editor palette editor"); }

std::shared_ptr<Assets::Shaders::Shader> ChromaKeyProgram() {
  return Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_ChromaKey1");
}

// An empty palette or a missing program is passed over silently. `asScan` tells the palette which
// of its two roles it is applied in.
void ApplyToChromaKey(const std::shared_ptr<Palette>& palette, bool asScan) {
  if (!palette) return;
  if (auto program = ChromaKeyProgram()) palette->ApplyToShader(program, asScan);
}

}  // namespace

void LoadEditedPalettes(const std::string& scanningName, const std::string& paletteName) {
  auto& state = State();
  // A name without a palette file leaves an empty palette: nothing to edit,
  // nothing applied.
  state.scanning = Assets::Palettes::GetOrLoadPalette(scanningName);
  state.palette = Assets::Palettes::GetOrLoadPalette(paletteName);
  // Set even when a name gave no palette, so the window does not retry the load every frame; the
  // button does.
  state.loaded = true;
}

void DrawPaletteEntries(const std::shared_ptr<Palette>& palette, bool scanSide) {
  if (!palette) return;
  PlainText(palette->name);
  for (auto& [entryName, entry] : palette->entries) {
    // ImGui hides the part after "##" but counts it in the id, so an entry "Skin" present in both
    // palettes gets two separate colour fields.
    bool changed =
        ImGui::ColorEdit4((entryName + "##" + palette->name).c_str(), &entry.color.x, ImGuiColorEditFlags_NoInputs);
    if (scanSide) {
      ImGui::SetNextItemWidth(100.0f);
      // |= always draws the slider; with || it would vanish on any frame where the colour had just
      // changed.
      changed |= ImGui::SliderFloat(("Scan Leniency##" + entryName).c_str(), &entry.leniency, 0.0f, 1.0f, "%.3f");
    } else {
      // Fills the room the slider takes on the scan side, to keep the two columns roughly level.
      for (int i = 0; i < 5; ++i) ImGui::Spacing();
    }
    if (changed) ApplyToChromaKey(palette, scanSide);
  }
}

void DrawPaletteEditor(bool& open) {
  auto& state = State();
  if (!state.loaded) LoadEditedPalettes(state.scanningName, state.paletteName);
  if (BeginEditorWindow("Palette Editor", &open, ImGuiWindowFlags_MenuBar)) {
    ImGui::InputText("Scanning Palette", state.scanningName, sizeof(state.scanningName));
    ImGui::InputText("Palette", state.paletteName, sizeof(state.paletteName));
    if (ImGui::Button("Update Palettes")) LoadEditedPalettes(state.scanningName, state.paletteName);
    ImGui::Separator();
    // Both are applied on each frame the window's contents are drawn, so newly loaded palettes
    // reach the program without an edit.
    ApplyToChromaKey(state.scanning, true);
    ApplyToChromaKey(state.palette, false);
    // Each group counts as one item, which lets SameLine set the second column beside the whole
    // first one.
    ImGui::BeginGroup();
    DrawPaletteEntries(state.scanning, true);
    ImGui::EndGroup();
    ImGui::SameLine();
    ImGui::BeginGroup();
    DrawPaletteEntries(state.palette, false);
    ImGui::EndGroup();
  }
  ImGui::End();
}

}  // namespace Editor
