// Lettering in the game's font through FreeType.
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ArtGen::Flow {

namespace {
// Turns a line of text into a coverage mask and blends it onto an image. OpenFont fills the two
// handles below, which the layout code shares, so it has to succeed before any text is measured or
// drawn. DrawText gets the ink mask from TextMask, widens it with Dilate for the outline and
// shadow, then blends shadow, outline and fill from back to front. TextWidth and FitSize run the
// same layout without drawing, so measured and drawn widths agree.
FT_Library gLibrary = nullptr;
FT_Face gFace = nullptr;

// Dilates a mask by a disc of the given radius (kept soft at the rim).
Mask Dilate(const Mask& m, float radius) {
  Mask out = m;
  const int r = static_cast<int>(std::ceil(radius));
  std::vector<std::pair<int, int>> offsets;
  std::vector<float> weights;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const float dist = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      // With radius 2, an offset 1 pixel away weighs 1, one 2 pixels away 0.5 and a diagonal (2,
      // 1) about 0.26, which gives the soft rim.
      const float w = std::clamp(radius + 0.5f - dist, 0.0f, 1.0f);
      if (w > 0) {
        offsets.push_back({dx, dy});
        weights.push_back(w);
      }
    }
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      float best = 0;
      for (size_t k = 0; k < offsets.size(); ++k) {
        // Offsets may reach past the mask, where At returns 0. Taking the maximum rather than a
        // sum keeps coverage within 0 to 1.
        const float v = m.At(x + offsets[k].first, y + offsets[k].second) * weights[k];
        best = std::max(best, v);
      }
      out.a[static_cast<size_t>(y) * m.width + x] = best;
    }
  return out;
}
}  // namespace

bool OpenFont(const std::string& fontFile) {
  CloseFont();
  if (FT_Init_FreeType(&gLibrary)) return false;
  if (FT_New_Face(gLibrary, fontFile.c_str(), 0, &gFace)) {
    FT_Done_FreeType(gLibrary);
    gLibrary = nullptr;
    gFace = nullptr;
    return false;
  }
  return true;
}

void CloseFont() {
  // The face goes first: closing the library also frees its faces, so the other order would free
  // this one twice.
  if (gFace) FT_Done_Face(gFace);
  if (gLibrary) FT_Done_FreeType(gLibrary);
  gFace = nullptr;
  gLibrary = nullptr;
}

float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return a[static_cast<size_t>(y) * width + x];
}

Mask TextMask(const std::string& text, int pixelHeight, float tracking, int pad) {
  if (!gFace) throw std::runtime_error("font not open");
  FT_Set_Pixel_Sizes(gFace, 0, static_cast<FT_UInt>(pixelHeight));
  // First pass: lay out the pen positions and the ink box.
  struct Placed {
    int x, y, w, h;
    std::vector<unsigned char> bits;
  };
  std::vector<Placed> glyphs;
  float pen = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
  FT_UInt previous = 0;
  for (unsigned char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(gFace, ch);
    // Index 0 is the missing glyph, so it takes part in no kerning pair.
    if (previous && index && FT_HAS_KERNING(gFace)) {
      FT_Vector k;
      FT_Get_Kerning(gFace, previous, index, FT_KERNING_DEFAULT, &k);
      // FreeType counts in 1/64 pixel here: a kerning of -96 moves the pen back 1.5 pixels.
      pen += k.x / 64.0f;
    }
    previous = index;
    if (FT_Load_Glyph(gFace, index, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = gFace->glyph;
    Placed p;
    p.x = static_cast<int>(std::lround(pen)) + g->bitmap_left;
    // bitmap_top counts upwards from the baseline while rows count down, so a glyph reaching 20
    // above it starts at y = -20.
    p.y = -g->bitmap_top;
    p.w = static_cast<int>(g->bitmap.width);
    p.h = static_cast<int>(g->bitmap.rows);
    p.bits.resize(static_cast<size_t>(p.w) * p.h);
    // Rows are copied one by one because the pitch may exceed the width.
    for (int r = 0; r < p.h; ++r)
      for (int c = 0; c < p.w; ++c)
        p.bits[static_cast<size_t>(r) * p.w + c] = g->bitmap.buffer[r * g->bitmap.pitch + c];
    // A space has no bitmap: it moves the pen but must not stretch the ink box.
    if (p.w > 0 && p.h > 0) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x + p.w);
      maxY = std::max(maxY, p.y + p.h);
    }
    glyphs.push_back(std::move(p));
    pen += g->advance.x / 64.0f + tracking;
  }
  Mask m;
  // Without any ink the starting limits never cross, and the caller gets a mask of width 0.
  if (maxX <= minX) return m;
  m.width = maxX - minX + 2 * pad;
  m.height = maxY - minY + 2 * pad;
  m.a.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
  for (const Placed& p : glyphs)
    for (int r = 0; r < p.h; ++r)
      for (int c = 0; c < p.w; ++c) {
        float& dst = m.a[static_cast<size_t>(p.y - minY + pad + r) * m.width + (p.x - minX + pad + c)];
        // Overlapping letters keep the stronger coverage instead of adding up beyond 1.
        dst = std::max(dst, p.bits[static_cast<size_t>(r) * p.w + c] / 255.0f);
      }
  return m;
}

int TextWidth(const std::string& text, int pixelHeight, float tracking) {
  return TextMask(text, pixelHeight, tracking).width;
}

int FitSize(const std::string& text, int pixelHeight, int maxWidth, float tracking) {
  // At 8 or below the loop ends without measuring, so long text can still exceed maxWidth.
  int size = pixelHeight;
  while (size > 8 && TextWidth(text, size, tracking) > maxWidth) size -= 2;
  return size;
}

int DrawText(Image& img, const std::string& text, int pixelHeight, float cx, float cy, const TextStyle& style) {
  // The rim grows by up to the rounded-up outline: 3.5 gives 4 + 2 = 6 pixels of margin, so it is
  // not cut off.
  const int pad = static_cast<int>(std::ceil(style.outlinePx)) + 2;
  const Mask ink = TextMask(text, pixelHeight, style.tracking, pad);
  if (ink.width == 0) return 0;
  const Mask rim = style.outlinePx > 0 ? Dilate(ink, style.outlinePx) : ink;
  const int ox = static_cast<int>(std::lround(cx - ink.width * 0.5f));
  const int oy = static_cast<int>(std::lround(cy - ink.height * 0.5f));
  if (style.shadow.a > 0) {
    const int sx = ox + static_cast<int>(std::lround(style.shadowDx));
    const int sy = oy + static_cast<int>(std::lround(style.shadowDy));
    for (int y = 0; y < rim.height; ++y)
      for (int x = 0; x < rim.width; ++x) img.Blend(sx + x, sy + y, style.shadow, rim.At(x, y));
  }
  // The gradient spans the ink without its margin: pad 6 and 40 ink rows give top 6 and bottom 46,
  // so row 26 is halfway.
  const float top = pad, bottom = ink.height - pad;
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      if (style.outlinePx > 0) img.Blend(ox + x, oy + y, style.outline, rim.At(x, y));
      RGBA fill = style.fill;
      if (style.fillBottom.a > 0) fill = Mix(style.fill, style.fillBottom, (y - top) / std::max(1.0f, bottom - top));
      img.Blend(ox + x, oy + y, fill, ink.At(x, y));
    }
  return ink.width - 2 * pad;
}

}  // namespace ArtGen::Flow
