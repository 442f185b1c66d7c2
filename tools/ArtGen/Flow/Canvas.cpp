// Smooth-edged shape painting, picture helpers and the texture file writer.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace ArtGen::Flow {

namespace {
// Turns shapes, held as closures that return a signed pixel distance, into smooth-edged pixels.
// The combinators wrap other closures, and nothing is evaluated until a paint call samples the
// result at pixel centres and converts distance to coverage. Pictures can also be stamped onto
// each other, and finished ones go out through the save function. Saving shares an output root and
// a list of written names with the functions that set and read them; setting the root empties the
// list, so it belongs before the first save.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
constexpr float kPi = 3.14159265358979f;
}  // namespace

RGBA WithAlpha(RGBA c, float alphaScale) {
  c.a = ToByte(c.a * Clamp01(alphaScale));
  return c;
}

RGBA Mix(RGBA a, RGBA b, float t) {
  t = Clamp01(t);
  return {ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t), ToByte(a.b + (b.b - a.b) * t),
          ToByte(a.a + (b.a - a.a) * t)};
}

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ring(float cx, float cy, float r, float halfWidth) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  // The distance is exact only for a circle. With rx 20 and ry 10, a point 30 to the right of the
  // centre gives (1.5 - 1) * 10 = 5 although the edge is 10 away, so an outline comes out twice as
  // wide at the long ends.
  return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry); };
}

Sdf RoundBox(float cx, float cy, float hw, float hh, float radius, float angleDeg) {
  // The sample point is turned backwards instead of turning the box, so the rest can work on an
  // upright one.
  const float c = std::cos(-angleDeg * kPi / 180.0f), s = std::sin(-angleDeg * kPi / 180.0f);
  return [=](float x, float y) {
    const float px = x - cx, py = y - cy;
    const float qx = std::fabs(px * c - py * s) - (hw - radius);
    const float qy = std::fabs(px * s + py * c) - (hh - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // `outside` measures to a core box shrunk by the radius, and the min term takes over inside
    // that core. Subtracting the radius moves the edge back out and rounds the corners.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    // The floor avoids dividing by zero when both ends coincide; the capsule is then a plain
    // circle.
    const float l2 = std::max(dx * dx + dy * dy, 1e-6f);
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0f, 1.0f);
    return std::hypot(x - (ax + dx * t), y - (ay + dy * t)) - r;
  };
}

Sdf Polygon(std::vector<V2> v) {
  return [v = std::move(v)](float x, float y) {
    const size_t n = v.size();
    float d = 1e30f;
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the closing edge is covered without
    // repeating the first point. With no points the loop is skipped and the huge distance counts
    // as outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const V2 e{v[j].x - v[i].x, v[j].y - v[i].y};
      const V2 w{x - v[i].x, y - v[i].y};
      const float t = std::clamp((w.x * e.x + w.y * e.y) / std::max(e.x * e.x + e.y * e.y, 1e-6f), 0.0f, 1.0f);
      d = std::min(d, std::hypot(w.x - e.x * t, w.y - e.y * t));
      // Even-odd test: each edge crossed to the right of the sample flips the state. The uneven
      // comparison counts a shared vertex once and skips horizontal edges, so the division never
      // meets a zero height.
      if (((v[i].y > y) != (v[j].y > y)) && (x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf Star(float cx, float cy, int points, float outer, float inner, float rotationDeg) {
  std::vector<V2> v;
  for (int i = 0; i < points * 2; ++i) {
    // The -90 degrees put the first outer point at the top when the rotation is 0. Five points
    // give ten vertices, 36 degrees apart, alternating outer and inner.
    const float a = (rotationDeg - 90.0f) * kPi / 180.0f + i * kPi / points;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return Polygon(std::move(v));
}

Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  // Negating `b` swaps its inside and outside, so the result is negative only within `a` and
  // outside `b`.
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Offset(Sdf a, float grow) {
  return [=](float x, float y) { return a(x, y) - grow; };
}

void Paint(Image& img, const Sdf& shape, const Style& style) {
  const float ow = std::max(style.outlinePx, 0.0f);
  int x0 = 0, y0 = 0, x1 = img.width - 1, y1 = img.height - 1;
  if (style.box[2] >= style.box[0]) {
    x0 = std::max(x0, style.box[0]);
    y0 = std::max(y0, style.box[1]);
    x1 = std::min(x1, style.box[2]);
    y1 = std::min(y1, style.box[3]);
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = shape(px, py);
      // Coverage falls from 1 to 0 over one pixel centred on the outer edge of the outline: half a
      // pixel inside it is full, on it is 0.5, half a pixel outside is 0.
      const float cover = Clamp01(0.5f - (d - ow));
      if (cover <= 0.0f) continue;
      const RGBA fill = style.shader ? style.shader(px, py) : style.fill;
      RGBA c = fill;
      if (ow > 0.0f) {
        // The same ramp at the shape's own edge blends outline into fill. With a 4-pixel outline,
        // a sample at d = 0 is fully covered and half of each colour.
        const float inner = Clamp01(0.5f - d);
        c = Mix(style.outline, fill, inner);
        // Keep a translucent fill from thinning its own outline.
        if (inner < 1.0f) c.a = ToByte(style.outline.a + (fill.a - style.outline.a) * inner);
      }
      img.Blend(x, y, c, cover);
    }
  }
}

void Paint(Image& img, const Sdf& shape, RGBA fill, float outlinePx, RGBA outline) {
  Style s;
  s.fill = fill;
  s.outline = outline;
  s.outlinePx = outlinePx;
  Paint(img, shape, s);
}

void PaintNear(Image& img, const Sdf& shape, float cx, float cy, float reach, RGBA fill, float outlinePx,
               RGBA outline) {
  Style s;
  s.fill = fill;
  s.outline = outline;
  s.outlinePx = outlinePx;
  // The 2 extra pixels leave room for the smoothed edge. `reach` must still hold the whole shape,
  // or it is cut off square.
  const float r = reach + outlinePx + 2.0f;
  s.box[0] = static_cast<int>(std::floor(cx - r));
  s.box[1] = static_cast<int>(std::floor(cy - r));
  s.box[2] = static_cast<int>(std::ceil(cx + r));
  s.box[3] = static_cast<int>(std::ceil(cy + r));
  Paint(img, shape, s);
}

void FillVertical(Image& img, RGBA top, RGBA bottom) {
  for (int y = 0; y < img.height; ++y) {
    const RGBA c = Mix(top, bottom, img.height > 1 ? static_cast<float>(y) / (img.height - 1) : 0.0f);
    for (int x = 0; x < img.width; ++x) img.At(x, y) = c;
  }
}

void MultiplyAlpha(Image& img, float scale) {
  for (RGBA& p : img.px) p.a = ToByte(p.a * Clamp01(scale));
}

void Stamp(Image& dst, const Image& src, float cx, float cy, float scale, float alpha) {
  if (src.width == 0 || scale <= 0.0f) return;
  const float hw = src.width * scale * 0.5f, hh = src.height * scale * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - hw)));
  const int x1 = std::min(dst.width - 1, static_cast<int>(std::ceil(cx + hw)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - hh)));
  const int y1 = std::min(dst.height - 1, static_cast<int>(std::ceil(cy + hh)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Maps the centre of the target pixel back to source coordinates where whole numbers are
      // pixel centres. At scale 2 the first column lands on -0.25, and the clamps below repeat the
      // border pixel for the missing neighbour.
      const float sx = (x + 0.5f - (cx - hw)) / scale - 0.5f;
      const float sy = (y + 0.5f - (cy - hh)) / scale - 0.5f;
      if (sx < -0.5f || sy < -0.5f || sx > src.width - 0.5f || sy > src.height - 0.5f) continue;
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      const float fx = sx - ix, fy = sy - iy;
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const int qx = std::clamp(ix + (k & 1), 0, src.width - 1);
        const int qy = std::clamp(iy + (k >> 1), 0, src.height - 1);
        const float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const RGBA p = src.At(qx, qy);
        // Colours are weighted by alpha and divided by the total afterwards, so clear neighbours
        // do not darken the edges. Half opaque red and half clear black gives 127.5 / 0.5 = 255
        // red, at alpha 0.5.
        const float a = p.a / 255.0f * w;
        acc[0] += p.r * a;
        acc[1] += p.g * a;
        acc[2] += p.b * a;
        acc[3] += a;
      }
      if (acc[3] <= 0.0f) continue;
      const RGBA c{ToByte(acc[0] / acc[3]), ToByte(acc[1] / acc[3]), ToByte(acc[2] / acc[3]), 255};
      dst.Blend(x, y, c, Clamp01(acc[3] * alpha));
    }
  }
}

void Stripes(Image& img, RGBA colour, float spacing, float width, float angleDeg) {
  const float a = angleDeg * kPi / 180.0f;
  const float nx = std::cos(a), ny = std::sin(a);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float t = (x + 0.5f) * nx + (y + 0.5f) * ny;
      float m = std::fmod(t, spacing);
      // fmod keeps the sign of its input, so negative positions are moved up into one period. The
      // stripe sits mid-period: spacing 20 and width 6 cover 7 to 13.
      if (m < 0) m += spacing;
      const float d = std::fabs(m - spacing * 0.5f) - width * 0.5f;
      const float cover = Clamp01(0.5f - d);
      if (cover > 0) img.Blend(x, y, colour, cover);
    }
  }
}

uint32_t Rng::Next() {
  // PCG-style output over a 32-bit LCG.
  state_ = state_ * 747796405u + 2891336453u;
  uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
  return (word >> 22u) ^ word;
}
// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result stays
// below 1.
float Rng::Unit() { return (Next() >> 8) / 16777216.0f; }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

namespace {
std::string& OutputRoot() {
  static std::string root = "Assets/Textures";
  return root;
}
std::vector<std::string>& Written() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void SetOutputRoot(const std::string& texturesRoot) {
  OutputRoot() = texturesRoot;
  Written().clear();
}

const std::vector<std::string>& WrittenTextures() { return Written(); }

void Save(const std::string& textureName, const Image& img) {
  const std::filesystem::path file = std::filesystem::path(OutputRoot()) / RelativeTexturePath(textureName);
  std::filesystem::create_directories(file.parent_path());
  if (!WritePng(file.string(), img)) throw std::runtime_error("could not write " + file.string());
  // Reached only after a successful write, so a failed picture is never listed.
  Written().push_back(textureName);
}

}  // namespace ArtGen::Flow
