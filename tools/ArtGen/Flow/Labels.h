// Menu button labels: a word in the game's font on a button plate, in a plain
// and a selected look.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "../Raster.h"

namespace ArtGen::Flow {

struct LabelStyle {
  int width = 384;
  int height = 96;
  int fontPx = 64;  // largest letter size; long words are set smaller to fit
};

// Needs the font opened with OpenFont (Text.h); throws std::runtime_error
// otherwise.
Image RenderLabel(const std::string& text, bool selected, const LabelStyle& style = {});

// Writes one label picture to `file` (any path), opening the font from
// `fontFile` first when that is given; false when either fails.
bool WriteLabelPng(const std::filesystem::path& file, const std::string& text, bool selected,
                   const LabelStyle& style = {}, const std::filesystem::path& fontFile = {});

// Writes the texture `textureName` (plain) and `textureName` + "Selected"
// under the textures root set with SetOutputRoot (Canvas.h).
void SaveLabelPair(const std::string& textureName, const std::string& text, const LabelStyle& style = {});

// A label's texture name and its word.
struct LabelWord {
  const char* texture;
  const char* text;
};

// Saves the label pairs of buttons seen together (one menu, or menus that
// share labels) at one letter size: the largest at which the longest word
// fits, so no button of a column is set larger than its neighbours.
void SaveLabelGroup(std::span<const LabelWord> labels, const LabelStyle& style = {});

}  // namespace ArtGen::Flow
