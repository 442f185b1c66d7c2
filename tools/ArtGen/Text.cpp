// FreeType rasterisation of the game's font with outline and shadow passes.
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ArtGen {
namespace {

// Turns strings into lettered pictures with FreeType. RenderText gets a coverage mask from
// Coverage, widens it with Dilate, then blends shadow, outline and fill in that order; the Draw
// functions paste the result onto a target. The library and face are shared state set by OpenFont,
// and without a face the picture is empty. Coverage holds the mutex while using the face, but
// OpenFont and CloseFont do not take it, so call them while nothing is rendering.
FT_Library gLib = nullptr;
FT_Face gFace = nullptr;
std::mutex gMutex;  // FreeType faces are not shared between threads

struct Mask {
  int w = 0, h = 0;
  std::vector<float> v;
  float& At(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
  // Reads outside the mask count as empty, which lets Dilate and the shadow offset run past the
  // edges.
  float Get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[static_cast<size_t>(y) * w + x]; }
};

// Coverage of the text, padded by `pad` on every side.
Mask Coverage(const std::string& text, int size, int spacing, int pad) {
  std::lock_guard<std::mutex> lock(gMutex);
  Mask m;
  if (!gFace) return m;
  FT_Set_Pixel_Sizes(gFace, 0, static_cast<FT_UInt>(size));
  // FreeType metrics are in 1/64 pixel, hence the shift; the descender is negative below the
  // baseline, so it is negated.
  const int ascender = static_cast<int>(gFace->size->metrics.ascender >> 6);
  const int descender = static_cast<int>(-(gFace->size->metrics.descender >> 6));
  const int lineH = ascender + descender + size / 8;
  // Starting with one line means empty text still has a line's height.
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n') lines.emplace_back();
    else lines.back() += ch;
  }
  auto measure = [&](const std::string& line) {
    int w = 0;
    // Each byte is looked up as one character code; unsigned keeps codes above 127 from turning
    // negative.
    for (unsigned char ch : line) {
      if (FT_Load_Char(gFace, ch, FT_LOAD_DEFAULT)) continue;
      w += static_cast<int>(gFace->glyph->advance.x >> 6) + spacing;
    }
    // No spacing follows the last letter: three advances of 10 with spacing 2 make 34. The maximum
    // keeps an empty line at 0.
    return std::max(0, w - spacing);
  };
  int width = 0;
  std::vector<int> widths;
  for (const auto& l : lines) {
    widths.push_back(measure(l));
    width = std::max(width, widths.back());
  }
  // The 4 spare columns are two on each side, matching the pen's start at pad + 2.
  m.w = width + 2 * pad + 4;
  m.h = lineH * static_cast<int>(lines.size()) + 2 * pad;
  m.v.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
  for (size_t li = 0; li < lines.size(); ++li) {
    int pen = pad + 2 + (width - widths[li]) / 2;
    const int baseline = pad + static_cast<int>(li) * lineH + ascender;
    for (unsigned char ch : lines[li]) {
      // Characters that fail to load are skipped here as in measure, so the centring still matches
      // what is drawn.
      if (FT_Load_Char(gFace, ch, FT_LOAD_RENDER)) continue;
      const FT_GlyphSlot g = gFace->glyph;
      for (unsigned r = 0; r < g->bitmap.rows; ++r)
        for (unsigned c = 0; c < g->bitmap.width; ++c) {
          const int x = pen + g->bitmap_left + static_cast<int>(c);
          const int y = baseline - g->bitmap_top + static_cast<int>(r);
          if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
          const float cov = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f;
          // Keeping the larger coverage stops a glyph's box from erasing a neighbour it overlaps.
          m.At(x, y) = std::max(m.At(x, y), cov);
        }
      pen += static_cast<int>(g->advance.x >> 6) + spacing;
    }
  }
  return m;
}

Mask Dilate(const Mask& m, int radius) {
  Mask out = m;
  if (radius <= 0) return out;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float best = 0.0f;
      for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
          const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          // Weights fade over the last pixel for a smooth rim: with radius 2, distance 1 weighs 1,
          // distance 2 weighs 0.5 and distance 2.5 weighs 0.
          const float w = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
          if (w > 0.0f) best = std::max(best, m.Get(x + dx, y + dy) * w);
        }
      out.At(x, y) = best;
    }
  return out;
}

}  // namespace

bool OpenFont(const std::string& path) {
  if (FT_Init_FreeType(&gLib)) return false;
  if (FT_New_Face(gLib, path.c_str(), 0, &gFace)) {
    gFace = nullptr;
    return false;
  }
  return true;
}

// The face belongs to the library, so it goes first. Clearing both pointers makes a repeated call
// do nothing.
void CloseFont() {
  if (gFace) FT_Done_Face(gFace);
  if (gLib) FT_Done_FreeType(gLib);
  gFace = nullptr;
  gLib = nullptr;
}

Image RenderText(const std::string& text, const TextStyle& style) {
  // Room for the outline plus the larger shadow offset, on every side: outline 3 with shadow (2,
  // -4) gives 3 + 4 + 1 = 8.
  const int pad = style.outlinePx + std::max(std::abs(style.shadowDx), std::abs(style.shadowDy)) + 1;
  const Mask fill = Coverage(text, style.size, style.spacing, pad);
  Image img(fill.w, fill.h);
  if (fill.w == 0) return img;
  const Mask outer = Dilate(fill, style.outlinePx);
  // The shadow is cast from the widened mask, so it matches the outlined letters rather than the
  // bare ones.
  if (style.shadow.a) {
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        img.Blend(x, y, style.shadow, outer.Get(x - style.shadowDx, y - style.shadowDy));
  }
  // The outline is painted under the letters too, so their soft edges blend into it and not into
  // the background.
  if (style.outlinePx > 0)
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) img.Blend(x, y, style.outline, outer.Get(x, y));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.Blend(x, y, style.fill, fill.Get(x, y));
  return img;
}

void DrawTextCentred(Image& target, const std::string& text, const TextStyle& style, int cx, int cy) {
  const Image t = RenderText(text, style);
  target.Draw(t, cx - t.width / 2, cy - t.height / 2);
}

// `x` is the picture's left edge, padding included, so the letters begin a little to its right.
void DrawTextLeft(Image& target, const std::string& text, const TextStyle& style, int x, int cy) {
  const Image t = RenderText(text, style);
  target.Draw(t, x, cy - t.height / 2);
}

}  // namespace ArtGen
