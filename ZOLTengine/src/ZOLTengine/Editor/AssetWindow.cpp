// The asset window: folders entered by double-click, textures shown and
// draggable, fighter data opened in its editor.
#include "ZOLTengine/Editor/AssetWindow.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <imgui.h>

#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorWidgets.h"

namespace Editor {
namespace {

namespace fs = std::filesystem;

// Draws the asset folder as a grid of image buttons and lets the user browse it. On each drawn
// frame the current folder is listed afresh, EntryCell chooses a cell by file extension, and a
// double-clicked folder is handed back to DrawAssetWindow, which switches to it only after the
// grid is finished. The functions share this one state object; until InitAssetWindow fills the
// icon ids they stay 0.
struct AssetWindowState {
  fs::path root = "./Assets";
  fs::path current = "./Assets";
  float iconSize = 128.0f;
  float padding = 16.0f;
  GLuint audioIcon = 0;
  GLuint fileIcon = 0;
  GLuint textureIcon = 0;
  GLuint folderIcon = 0;
  // Texture names that did not load: tried once, not on every frame.
  std::set<std::string> missingTextures;
};

// The icons are ids of cached textures, which the texture cache owns.
AssetWindowState& State() { return AreaState<AssetWindowState>("Editor asset window"); }

GLuint IconId(const char* name) {
  auto texture = Assets::Textures::GetOrLoadTexture(name);
  return texture ? texture->id : 0;
}

bool IconButton(GLuint texture) {
  const float size = State().iconSize;
  // The corners (0,1) and (1,0) flip the picture vertically, and the -1 selects the style's frame
  // padding.
  return ImGui::ImageButton(AsImTexture(texture), ImVec2(size, size), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f), -1,
                            ImVec4(0.0f, 0.0f, 0.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
}

// Tests the item submitted last, so it must directly follow the button it is meant for.
bool DoubleClicked() { return ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left); }

std::shared_ptr<Assets::Textures::Texture> TextureOf(const std::string& name) {
  auto& state = State();
  if (state.missingTextures.count(name)) return nullptr;
  auto texture = Assets::Textures::GetOrLoadTexture(name);
  // A name stays listed once it has failed, so a texture repaired on disk keeps the generic icon
  // while this state lives.
  if (!texture) state.missingTextures.insert(name);
  return texture;
}

void TextureCell(const std::string& name) {
  auto texture = TextureOf(name);
  if (!texture) {
    IconButton(State().textureIcon);
    return;
  }
  IconButton(texture->id);
  if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) {
    // The payload is the bare characters without a terminating zero, so a receiver must go by the
    // payload's size.
    ImGui::SetDragDropPayload(SpritePayload, name.data(), name.size());
    PlainText(name + " Sprite Data");
    ImGui::EndDragDropSource();
  }
}

// One entry's cell; gives the folder to enter when it was double-clicked.
std::optional<fs::path> EntryCell(const fs::directory_entry& entry) {
  auto& state = State();
  const fs::path& path = entry.path();
  const std::string fileName = path.filename().string();
  const std::string extension = path.extension().string();
  std::error_code error;
  // With the error code an unreadable entry doesn't throw; it counts as a file.
  const bool folder = entry.is_directory(error);
  std::optional<fs::path> enter;

  // The match is case-sensitive, so a .PNG file gets the generic icon. The lookup uses the stem
  // alone: idle.png asks for "idle", whatever folder it is in.
  if (!folder && extension == ".png") {
    TextureCell(path.stem().string());
  } else if (!folder && extension == ".fd") {
    if (IconButton(state.fileIcon)) GetEngineSlots().game.openFighterData(path.stem().string());
  } else {
    IconButton(folder ? state.folderIcon : state.fileIcon);
  }
  // Has to come before the caption, which would otherwise become the item tested.
  if (folder && DoubleClicked()) enter = path;
  ImGui::TextWrapped("%s", fileName.c_str());
  return enter;
}

// The current folder's entries, in directory order; a folder that cannot be
// listed sends the window back to the root.
std::vector<fs::directory_entry> ListCurrentFolder() {
  auto& state = State();
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  fs::directory_iterator it(state.current, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) entries.push_back(*it);
  // Recurses at most once, because current then equals root; a root that fails too returns the
  // entries read so far, perhaps none.
  if (error && state.current != state.root) {
    state.current = state.root;
    return ListCurrentFolder();
  }
  return entries;
}

}  // namespace

const fs::path& GetAssetWindowFolder() { return State().current; }

int AssetColumnCount(float availableWidth, float iconSize, float padding) {
  const float cell = iconSize + padding;
  if (cell <= 0.0f) return 1;
  // With 128 + 16 = 144 per cell, a width of 600 gives 4 columns; a width of 100 gives 0, raised
  // to 1.
  return std::max(1, static_cast<int>(availableWidth / cell));
}

void InitAssetWindow() {
  auto& state = State();
  state.root = "./Assets";
  state.current = state.root;
  state.audioIcon = IconId("ZOLT_AudioIcon");
  state.fileIcon = IconId("ZOLT_GenericFileIcon");
  state.textureIcon = IconId("ZOLT_TextureIcon");
  state.folderIcon = IconId("ZOLT_FolderIcon");
}

void DrawAssetWindow(bool& open) {
  auto& state = State();
  if (BeginEditorWindow("Asset Window", &open, ImGuiWindowFlags_NoCollapse)) {
    const int columns = AssetColumnCount(ImGui::GetContentRegionAvail().x, state.iconSize, state.padding);
    // Runs before the path line is drawn, since a failed listing may move current back to the
    // root.
    const std::vector<fs::directory_entry> entries = ListCurrentFolder();
    PlainText("Assets/" + state.current.lexically_relative(state.root).generic_string());
    ImGui::Separator();
    ImGui::PushItemWidth(128.0f);
    ImGui::SliderFloat("Icon Size", &state.iconSize, 16.0f, 512.0f, "%.3f");
    ImGui::SliderFloat("Padding", &state.padding, 0.0f, 32.0f, "%.3f");
    ImGui::PopItemWidth();

    ImGui::Columns(columns, nullptr, false);
    std::optional<fs::path> next;
    for (const auto& entry : entries) {
      // The image buttons take their id from the texture: the entry's name
      // keeps cells with the same icon apart.
      ImGui::PushID(entry.path().filename().string().c_str());
      if (auto enter = EntryCell(entry)) next = enter;
      ImGui::PopID();
      ImGui::NextColumn();
    }
    // The root gets no Back cell, which keeps browsing from climbing above it.
    if (state.current != state.root) {
      ImGui::PushID("..");
      IconButton(0);
      if (DoubleClicked()) next = state.current.parent_path();
      ImGui::TextWrapped("Back");
      ImGui::PopID();
      ImGui::NextColumn();
    }
    ImGui::Columns(1);
    if (next) state.current = *next;
  }
  // ImGui needs End even when the window is collapsed, so this stays outside the if.
  ImGui::End();
}

}  // namespace Editor
