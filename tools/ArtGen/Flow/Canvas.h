// Smooth-edged shape painting for the menu, HUD and effect art: signed
// distance shapes filled with a flat colour (or a colour function) and ringed
// by a dark outline.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../Raster.h"

namespace ArtGen::Flow {

// The house colours of every screen.
namespace Ink {
constexpr RGBA Navy{18, 26, 54, 255};
constexpr RGBA NavyDeep{10, 14, 32, 255};
constexpr RGBA NavyLight{40, 56, 104, 255};
constexpr RGBA Slate{70, 84, 128, 255};
constexpr RGBA Amber{255, 176, 32, 255};
constexpr RGBA Orange{246, 112, 26, 255};
constexpr RGBA Ember{212, 58, 30, 255};
constexpr RGBA Gold{255, 214, 90, 255};
constexpr RGBA OffWhite{246, 240, 226, 255};
constexpr RGBA Outline{12, 10, 20, 255};
constexpr RGBA Grey{120, 124, 140, 255};
constexpr RGBA Red{222, 40, 44, 255};
constexpr RGBA Green{52, 196, 92, 255};
constexpr RGBA Yellow{250, 214, 40, 255};
constexpr RGBA Cyan{60, 200, 236, 255};
constexpr RGBA Clear{0, 0, 0, 0};
}  // namespace Ink

RGBA WithAlpha(RGBA c, float alphaScale);
RGBA Mix(RGBA a, RGBA b, float t);

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(float x, float y)>;

Sdf Circle(float cx, float cy, float r);
Sdf Ring(float cx, float cy, float r, float halfWidth);
Sdf Ellipse(float cx, float cy, float rx, float ry);  // distance approximate
Sdf RoundBox(float cx, float cy, float hw, float hh, float radius, float angleDeg = 0);
Sdf Capsule(float ax, float ay, float bx, float by, float r);
Sdf Polygon(std::vector<V2> points);  // any simple polygon, pixel coordinates
Sdf Star(float cx, float cy, int points, float outer, float inner, float rotationDeg = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float grow);

struct Style {
  RGBA fill = Ink::OffWhite;
  RGBA outline = Ink::Outline;
  float outlinePx = 0;                           // 0: no outline
  std::function<RGBA(float x, float y)> shader;  // overrides `fill` when set
  // Pixel rectangle to test (x0, y0, x1, y1 inclusive); the whole picture
  // when x1 < x0. Only a speed-up: the shape must lie inside it.
  int box[4] = {0, 0, -1, -1};
};

// Paints the shape over the picture (source-over), smoothing one pixel.
void Paint(Image& img, const Sdf& shape, const Style& style);
void Paint(Image& img, const Sdf& shape, RGBA fill, float outlinePx = 0, RGBA outline = Ink::Outline);
// The same, testing only the square of half size `reach` around (cx, cy).
void PaintNear(Image& img, const Sdf& shape, float cx, float cy, float reach, RGBA fill, float outlinePx = 0,
               RGBA outline = Ink::Outline);

// Whole-picture helpers.
void FillVertical(Image& img, RGBA top, RGBA bottom);
void MultiplyAlpha(Image& img, float scale);
// Copies `src` over `dst` with its centre at (cx, cy), scaled by `scale`
// (bilinear), blending.
void Stamp(Image& dst, const Image& src, float cx, float cy, float scale = 1.0f, float alpha = 1.0f);
// Diagonal speed stripes across the whole picture.
void Stripes(Image& img, RGBA colour, float spacing, float width, float angleDeg);

// A small fixed-seed generator so that every picture is the same on every run.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  uint32_t Next();
  float Unit();                     // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
 private:
  uint32_t state_;
};

// Writes the picture under the textures root by the texture-name rule and
// remembers the name in the written list.
void Save(const std::string& textureName, const Image& img);
void SetOutputRoot(const std::string& texturesRoot);
const std::vector<std::string>& WrittenTextures();
// The file a texture name is read from, relative to the textures root.
using ArtGen::RelativeTexturePath;

}  // namespace ArtGen::Flow
