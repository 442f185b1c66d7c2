// The asset window: the Assets folder as a grid of icons.
#pragma once

#include <filesystem>

namespace Editor {

// Payload type of a texture dragged from the asset window: its name.
inline constexpr const char* SpritePayload = "_SPRITEDATA";

// The root folder and the four icon textures (a missing icon draws as 0).
void InitAssetWindow();
void DrawAssetWindow(bool& open);
// The folder the window shows.
const std::filesystem::path& GetAssetWindowFolder();
// How many cells of icon + padding fit in `availableWidth`; at least 1.
int AssetColumnCount(float availableWidth, float iconSize, float padding);

}  // namespace Editor
