// Lettering in the game's font: coverage masks from FreeType, drawn with a
// dark outline and an optional drop shadow.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace ArtGen::Flow {

// Opens the font file used by every later call; false when it cannot be read.
bool OpenFont(const std::string& fontFile);
void CloseFont();

struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;  // coverage 0..1, row 0 at the top
  float At(int x, int y) const;
};

// One line of text, `pixelHeight` high (the font's em size), with extra
// spacing between letters. The mask is cropped to the ink with `pad` pixels
// of margin on every side.
Mask TextMask(const std::string& text, int pixelHeight, float tracking = 0.0f, int pad = 0);

struct TextStyle {
  RGBA fill = Ink::OffWhite;
  RGBA fillBottom = {0, 0, 0, 0};  // with alpha: vertical gradient to this colour
  RGBA outline = Ink::Outline;
  float outlinePx = 0;
  RGBA shadow = {0, 0, 0, 0};
  float shadowDx = 0, shadowDy = 0;
  float tracking = 0;
};

// Draws the text centred on (cx, cy); returns the drawn width.
int DrawText(Image& img, const std::string& text, int pixelHeight, float cx, float cy, const TextStyle& style);
// Width of the inked text, in pixels.
int TextWidth(const std::string& text, int pixelHeight, float tracking = 0.0f);
// The largest size not above `pixelHeight` at which the text fits `maxWidth`.
int FitSize(const std::string& text, int pixelHeight, int maxWidth, float tracking = 0.0f);

}  // namespace ArtGen::Flow
