// The menus' own pictures: button labels, the menu panel, the how-to-play
// pages (drawn from the default key and pad bindings) and the credits roll.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes them under `texturesRoot` (the Assets/Textures folder); the font is
// read from the Fonts folder and the bindings from DefaultSettings.json
// beside it. Throws std::runtime_error when a file cannot be handled.
void GenerateMenuArt(const std::filesystem::path& texturesRoot);

// Texture names written by the last GenerateMenuArt, in writing order.
const std::vector<std::string>& MenuArtTextureNames();
