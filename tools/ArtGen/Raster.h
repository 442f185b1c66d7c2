// Pixel buffers and the hard-edged shape painter every drawing in ArtGen uses.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace ArtGen {

struct V2 {
  float x = 0.0f, y = 0.0f;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
float Dot(V2 a, V2 b);
float Length(V2 a);
V2 Normalize(V2 a);
V2 Rotate(V2 a, float degrees);  // counter-clockwise, y up
V2 Lerp(V2 a, V2 b, float t);
float Lerp(float a, float b, float t);

struct RGBA {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const RGBA&) const = default;
};

// A full-colour picture, row 0 at the top (as PNG stores it).
struct Image {
  int width = 0, height = 0;
  std::vector<RGBA> px;
  Image() = default;
  Image(int w, int h, RGBA fill = {});
  RGBA& At(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
  const RGBA& At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Source-over blend of one colour with extra coverage (0..1).
  void Blend(int x, int y, RGBA c, float coverage = 1.0f);
  // Draws `src` with its top-left corner at (x, y), blending.
  void Draw(const Image& src, int x, int y);
  Image Scaled(int w, int h) const;  // nearest neighbour
  Image Mirrored() const;
};

// Palette-indexed canvas: fighters are painted in indices so the same drawing
// can be stored in scan colours or mapped to any colour variant.
struct IndexCanvas {
  int width = 0, height = 0;
  std::vector<uint8_t> px;  // 0 = transparent
  IndexCanvas(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h, 0) {}
  uint8_t& At(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

// Maps world units (y up) to canvas pixels.
struct View {
  float originX = 0.0f, originY = 0.0f;  // pixel position of world (0, 0)
  float scale = 1.0f;                    // pixels per world unit
  bool mirror = false;
  V2 ToPixel(V2 w) const;
  V2 ToWorld(float px, float py) const;
};

// One signed-distance primitive in world units. Painting primitives can be
// clipped by up to two half-planes (kept where Dot(p - point, normal) <= 0).
struct Prim {
  enum Kind { Circle, Capsule, Box } kind = Circle;
  V2 a, b;               // centre / segment ends / box centre and half size
  float ra = 0, rb = 0;  // radii at a and b (capsules taper)
  float angle = 0;       // box rotation in degrees
  uint8_t colour = 0;
  bool outline = true;  // contributes to its group's silhouette
  // Cel shade: the part of the primitive beyond `shadeAt` (in radii) towards
  // `shadeDir` takes `shadeColour`.
  uint8_t shadeColour = 0;
  V2 shadeDir;
  float shadeAt = 0.45f;
  int clips = 0;
  V2 clipPoint[2], clipNormal[2];
  Prim& Clip(V2 point, V2 normal);
  Prim& Shade(uint8_t colour, V2 dir, float at = 0.45f);
  Prim& Inner() {
    outline = false;
    return *this;
  }
  float Distance(V2 p, V2* axisPoint = nullptr, float* radius = nullptr) const;
};

Prim MakeCircle(V2 c, float r, uint8_t colour);
Prim MakeCapsule(V2 a, V2 b, float ra, float rb, uint8_t colour);
Prim MakeBox(V2 c, V2 half, float angle, uint8_t colour);

// A group is drawn as one cut-out: a dark outline around the union of its
// silhouette primitives, then every primitive's colour in list order.
// Painters keep the reference Add returns while they add more, to shade or
// clip a part afterwards: a deque keeps it valid where a vector would move.
struct Group {
  std::deque<Prim> prims;
  Prim& Add(const Prim& p) {
    prims.push_back(p);
    return prims.back();
  }
};

void PaintGroup(IndexCanvas& canvas, const View& view, const Group& group, uint8_t outlineColour, float outlinePx);

// Writes a PNG (8-bit RGBA) with the text chunks given (keyword, text),
// which go right after the header; false on failure. Output is
// deterministic.
bool WritePng(const std::string& path, const Image& image,
              const std::vector<std::pair<std::string, std::string>>& texts = {});
Image ReadPng(const std::string& path);  // empty image on failure

// Where the game's texture loader looks for a texture name, relative to
// Assets/Textures/: a prefix before the first "_" of one to four letters
// picks a folder, and a second "_" adds a subfolder. The art tests check it
// against the loader itself.
std::string RelativeTexturePath(const std::string& textureName);

}  // namespace ArtGen
