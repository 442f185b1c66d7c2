// Text in the game's font (FreeType), drawn as outlined lettering.
#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace ArtGen {

struct TextStyle {
  int size = 48;           // pixel height of the em
  RGBA fill{255, 255, 255, 255};
  RGBA outline{22, 16, 26, 255};
  int outlinePx = 0;
  int spacing = 0;         // extra pixels between letters
  RGBA shadow{0, 0, 0, 0}; // drop shadow colour (alpha 0: none)
  int shadowDx = 0, shadowDy = 0;
};

// Opens the font once; every call after a failed open draws nothing.
bool OpenFont(const std::string& path);
void CloseFont();

// Tight picture of one line (or several, split at '\n', centred).
Image RenderText(const std::string& text, const TextStyle& style);
// Draws text centred on (cx, cy) of `target`.
void DrawTextCentred(Image& target, const std::string& text, const TextStyle& style, int cx, int cy);
void DrawTextLeft(Image& target, const std::string& text, const TextStyle& style, int x, int cy);

}  // namespace ArtGen
