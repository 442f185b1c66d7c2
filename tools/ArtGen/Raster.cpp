// Shape painting and PNG input/output for ArtGen.
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

namespace ArtGen {

float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Length(V2 a) { return std::sqrt(Dot(a, a)); }
V2 Normalize(V2 a) {
  // A vector too short to have a direction becomes (1, 0), so clip normals and shade directions
  // have unit length even for zero input.
  const float l = Length(a);
  return l > 1e-6f ? a * (1.0f / l) : V2{1.0f, 0.0f};
}
V2 Rotate(V2 a, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
V2 Lerp(V2 a, V2 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Image::Image(int w, int h, RGBA fill) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}

// Source-over with straight, not premultiplied, alpha: each colour is weighted by its own alpha
// and divided by the combined one. White at alpha 255 and coverage 0.5 over opaque black gives 128
// with alpha 255.
void Image::Blend(int x, int y, RGBA c, float coverage) {
  if (!Inside(x, y)) return;
  const float sa = (c.a / 255.0f) * std::clamp(coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  RGBA& d = At(x, y);
  const float da = d.a / 255.0f;
  // Above zero here because sa is, so the division in mix is defined even over a fully clear
  // pixel.
  const float oa = sa + da * (1.0f - sa);
  auto mix = [&](uint8_t s, uint8_t dst) {
    const float v = (s * sa + dst * da * (1.0f - sa)) / oa;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255.0f))};
}

void Image::Draw(const Image& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const RGBA& s = src.At(i, j);
      if (s.a == 0) continue;
      // Opaque pixels are copied outright, with the bounds check that Blend would otherwise make.
      if (s.a == 255) {
        if (Inside(x + i, y + j)) At(x + i, y + j) = s;
      } else {
        Blend(x + i, y + j, s);
      }
    }
}

// Nearest-neighbour by integer division, so no new colours appear: going from 4 columns to 2 takes
// columns 0 and 2.
Image Image::Scaled(int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.At(i, j) = At(i * width / w, j * height / h);
  return out;
}

Image Image::Mirrored() const {
  Image out(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.At(i, j) = At(width - 1 - i, j);
  return out;
}

// World y points up and pixel y down, hence the subtraction. With origin (384, 256) and scale 1,
// world (10, 20) lands on (394, 236), or (374, 236) when mirrored. ToWorld must stay the exact
// inverse, since PaintGroup finds its bounds with one and samples with the other.
V2 View::ToPixel(V2 w) const { return {originX + (mirror ? -w.x : w.x) * scale, originY - w.y * scale}; }
V2 View::ToWorld(float px, float py) const {
  const float x = (px - originX) / scale;
  return {mirror ? -x : x, (originY - py) / scale};
}

// The normal points towards the half that is cut away. A primitive holds two clips; further calls
// are ignored.
Prim& Prim::Clip(V2 point, V2 normal) {
  if (clips < 2) {
    clipPoint[clips] = point;
    clipNormal[clips] = Normalize(normal);
    ++clips;
  }
  return *this;
}

// The threshold is a fraction of the local radius, and colour 0 means no shading to PaintGroup.
Prim& Prim::Shade(uint8_t colour, V2 dir, float at) {
  shadeColour = colour;
  shadeDir = Normalize(dir);
  shadeAt = at;
  return *this;
}

// Signed distance in world units, negative inside. The optional outputs give the nearest axis
// point and the radius there, which PaintGroup needs for shading; for circles and boxes the axis
// point is the centre.
float Prim::Distance(V2 p, V2* axisPoint, float* radius) const {
  float d = 0.0f;
  V2 axis = a;
  float r = ra;
  switch (kind) {
    case Circle: d = Length(p - a) - ra; break;
    case Capsule: {
      const V2 ba = b - a;
      // The floor keeps a capsule with equal ends from dividing by zero; t is then 0 and it acts
      // as a circle of radius ra.
      const float l2 = std::max(Dot(ba, ba), 1e-6f);
      const float t = std::clamp(Dot(p - a, ba) / l2, 0.0f, 1.0f);
      axis = a + ba * t;
      r = Lerp(ra, rb, t);
      d = Length(p - axis) - r;
      break;
    }
    case Box: {
      // Turning the point back by the box's angle lets the rest treat the box as axis-aligned,
      // with b as its half size.
      const V2 q = Rotate(p - a, -angle);
      const float dx = std::fabs(q.x) - b.x, dy = std::fabs(q.y) - b.y;
      const float outside = Length({std::max(dx, 0.0f), std::max(dy, 0.0f)});
      // Outside, only the first term counts; inside, only the second. For half size (4, 2), offset
      // (7, 6) gives 5 and the centre gives -2.
      d = outside + std::min(std::max(dx, dy), 0.0f);
      r = std::min(b.x, b.y);
      break;
    }
  }
  // Taking the maximum intersects the shape with each kept half-plane, so the cut edge gets an
  // outline as well.
  for (int i = 0; i < clips; ++i) d = std::max(d, Dot(p - clipPoint[i], clipNormal[i]));
  if (axisPoint) *axisPoint = axis;
  if (radius) *radius = r;
  return d;
}

Prim MakeCircle(V2 c, float r, uint8_t colour) {
  Prim p;
  p.kind = Prim::Circle;
  p.a = c;
  p.ra = r;
  p.colour = colour;
  return p;
}
Prim MakeCapsule(V2 a, V2 b, float ra, float rb, uint8_t colour) {
  Prim p;
  p.kind = Prim::Capsule;
  p.a = a;
  p.b = b;
  p.ra = ra;
  p.rb = rb;
  p.colour = colour;
  return p;
}
Prim MakeBox(V2 c, V2 half, float angle, uint8_t colour) {
  Prim p;
  p.kind = Prim::Box;
  p.a = c;
  p.b = half;
  p.angle = angle;
  p.colour = colour;
  return p;
}

// The outline follows the union of the group's outlined primitives, so overlapping parts show no
// line between them. Parts that need a line where they meet must go in separate groups, painted
// back to front.
void PaintGroup(IndexCanvas& canvas, const View& view, const Group& group, uint8_t outlineColour, float outlinePx) {
  if (group.prims.empty()) return;
  const float ow = outlinePx / view.scale;  // outline width in world units
  // Bounding box in world units, padded by the outline.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Prim& p : group.prims) {
    float r = std::max(p.ra, p.rb);
    V2 lo = p.a, hi = p.a;
    if (p.kind == Prim::Capsule) {
      lo = {std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y)};
      hi = {std::max(p.a.x, p.b.x), std::max(p.a.y, p.b.y)};
    } else if (p.kind == Prim::Box) {
      // The half diagonal covers the box at any angle.
      r = Length(p.b);
    }
    x0 = std::min(x0, lo.x - r);
    y0 = std::min(y0, lo.y - r);
    x1 = std::max(x1, hi.x + r);
    y1 = std::max(y1, hi.y + r);
  }
  const V2 pa = view.ToPixel({x0 - ow, y1 + ow});
  const V2 pb = view.ToPixel({x1 + ow, y0 - ow});
  // Mirroring swaps left and right, hence the min and max. Clamping keeps At within the canvas,
  // and a group wholly outside it leaves an empty range.
  const int px0 = std::max(0, static_cast<int>(std::floor(std::min(pa.x, pb.x))) - 1);
  const int px1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max(pa.x, pb.x))) + 1);
  const int py0 = std::max(0, static_cast<int>(std::floor(std::min(pa.y, pb.y))) - 1);
  const int py1 = std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max(pa.y, pb.y))) + 1);

  for (int y = py0; y <= py1; ++y) {
    for (int x = px0; x <= px1; ++x) {
      const V2 w = view.ToWorld(x + 0.5f, y + 0.5f);
      float dmin = 1e9f;
      // Primitives without an outline do not widen the silhouette: they show only where an
      // outlined one lies beneath, and a group with none outlined paints nothing.
      for (const Prim& p : group.prims)
        if (p.outline) dmin = std::min(dmin, p.Distance(w));
      if (dmin > ow) continue;
      if (dmin > 0.0f) {
        canvas.At(x, y) = outlineColour;
        continue;
      }
      uint8_t c = 0;
      bool painted = false;
      // Later primitives cover earlier ones, so the order within the group matters.
      for (const Prim& p : group.prims) {
        V2 axis;
        float r = 0;
        if (p.Distance(w, &axis, &r) > 0.0f) continue;
        c = p.colour;
        painted = true;
        // With radius 10 and shadeAt 0.3, pixels more than 3 units from the axis along shadeDir
        // take the shade colour.
        if (p.shadeColour && Dot(w - axis, p.shadeDir) > p.shadeAt * r) c = p.shadeColour;
      }
      if (painted) canvas.At(x, y) = c;
    }
  }
}

namespace {
void AppendBigEndian(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}
}  // namespace

bool WritePng(const std::string& path, const Image& image,
              const std::vector<std::pair<std::string, std::string>>& texts) {
  stbi_write_png_compression_level = 9;
  if (texts.empty())
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.px.data(), image.width * 4) != 0;
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.px.data(), image.width * 4))
    return false;
  // The signature (8 bytes) and the header chunk (25) come first.
  constexpr size_t headerEnd = 8 + 25;
  if (png.size() < headerEnd) return false;
  std::vector<unsigned char> chunks;
  for (const auto& [keyword, text] : texts) {
    // The chunk type leads the body because the checksum covers it, while the length does not,
    // hence the 4 taken off below. Keyword "Canvas" with text "10" makes a 13-byte body and a
    // stored length of 9.
    std::vector<unsigned char> body{'t', 'E', 'X', 't'};
    body.insert(body.end(), keyword.begin(), keyword.end());
    body.push_back(0);
    body.insert(body.end(), text.begin(), text.end());
    AppendBigEndian(chunks, static_cast<uint32_t>(body.size() - 4));
    chunks.insert(chunks.end(), body.begin(), body.end());
    AppendBigEndian(chunks, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  }
  png.insert(png.begin() + headerEnd, chunks.begin(), chunks.end());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

Image ReadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // This stb setting is global, so it is set before each load to keep row 0 at the top.
  stbi_set_flip_vertically_on_load(0);
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  // A failed load yields a default-constructed Image, not an exception.
  if (!data) return {};
  Image img(w, h);
  std::copy(data, data + static_cast<size_t>(w) * h * 4, reinterpret_cast<unsigned char*>(img.px.data()));
  stbi_image_free(data);
  return img;
}

// The part before the first underscore picks the top folder by its length, if that is 1 to 4.
// "AB_Foo" becomes "Backgrounds/AB/Foo.png" and "AB_Foo_1" becomes
// "Backgrounds/AB/Foo/AB_Foo_1.png", while "Labels/Fight" just gains ".png".
std::string RelativeTexturePath(const std::string& name) {
  static const char* folders[] = {nullptr, "Particles/", "Backgrounds/", "Characters/", "EngineIcons/"};
  std::string path;
  const size_t split = name.find('_');
  const std::string prefix = split == std::string::npos ? name : name.substr(0, split);
  if (prefix.size() >= 1 && prefix.size() <= 4) path += std::string(folders[prefix.size()]) + prefix + "/";
  const std::string rest = split == std::string::npos ? name : name.substr(split + 1);
  const size_t restSplit = rest.find('_');
  if (restSplit != std::string::npos)
    path += rest.substr(0, restSplit) + "/" + name;
  else
    path += rest;
  return path + ".png";
}

}  // namespace ArtGen
