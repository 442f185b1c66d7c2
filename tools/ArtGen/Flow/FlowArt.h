// The art of everything around the fighters: effect frames, the fight HUD,
// splash cards, title, menus, versus and win screens and the stage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes every picture under `texturesRoot` (the Assets/Textures folder) by
// the texture-name rule; the font is read from the Fonts folder beside it.
// Throws std::runtime_error when the font or a file cannot be handled.
void GenerateFlowArt(const std::filesystem::path& texturesRoot);

// Texture names written by the last GenerateFlowArt, in writing order.
const std::vector<std::string>& FlowArtTextureNames();
