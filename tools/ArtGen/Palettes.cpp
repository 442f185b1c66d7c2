// Scan colours and the three colour variants of each fighter.
#include "Palettes.h"

#include <cstdio>
#include <stdexcept>

namespace ArtGen {

const std::array<const char*, kSlotCount>& SlotNames() {
  static const std::array<const char*, kSlotCount> names = {
      "00_Skin",        "01_SkinShade", "02_Hair", "03_Gloves",    "04_GlovesShade", "05_Shorts",
      "06_ShortsShade", "07_Trim",      "08_Gear", "09_GearShade", "10_Band"};
  return names;
}

// The scan colours double as the look of an unrecoloured sprite, so they are
// a plausible neutral outfit rather than chroma-key magenta.
const SlotColours& ScanColours() {
  static const SlotColours scan = {{
      {222, 170, 126, 255},  // skin
      {184, 126, 88, 255},   // skin shade
      {62, 42, 30, 255},     // hair
      {198, 42, 44, 255},    // gloves
      {138, 26, 34, 255},    // gloves shade
      {42, 72, 168, 255},    // shorts
      {26, 44, 118, 255},    // shorts shade
      {234, 232, 222, 255},  // trim
      {74, 72, 84, 255},     // gear (boots, ankle wraps)
      {48, 46, 58, 255},     // gear shade
      {228, 188, 42, 255},   // band (socks, headband, armbands)
  }};
  return scan;
}

RGBA FixedColour(uint8_t index) {
  switch (index) {
    case kOutline: return {22, 16, 26, 255};
    case kWhite: return {250, 248, 242, 255};
    case kMouth: return {96, 28, 36, 255};
    default: return {0, 0, 0, 0};
  }
}

namespace {

RGBA C(int r, int g, int b) { return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255}; }

std::vector<Variant> Build() {
  std::vector<Variant> v;
  const SlotColours& scan = ScanColours();
  v.push_back({"ScanningPalette", scan});
  v.push_back({"ScanningPalette_BXR", scan});
  v.push_back({"ScanningPalette_PXL", scan});
  v.push_back({"Default", scan});
  // Kickboxer: blue trunks with gold, red and white, then green with pink.
  v.push_back({"Kickboxer1",
               {C(206, 152, 108), C(164, 110, 74), C(24, 20, 22), C(204, 30, 36), C(140, 16, 28), C(34, 70, 192),
                C(20, 42, 128), C(238, 192, 50), C(236, 232, 222), C(182, 176, 168), C(214, 36, 40)}});
  v.push_back({"Kickboxer2",
               {C(238, 198, 162), C(200, 152, 118), C(118, 72, 38), C(36, 92, 214), C(22, 56, 150), C(232, 232, 236),
                C(170, 172, 186), C(36, 36, 44), C(38, 40, 52), C(24, 24, 32), C(36, 96, 214)}});
  v.push_back({"Kickboxer3",
               {C(150, 98, 64), C(112, 70, 44), C(36, 26, 20), C(36, 164, 72), C(20, 110, 46), C(214, 58, 142),
                C(150, 34, 96), C(246, 246, 240), C(30, 30, 36), C(14, 14, 20), C(250, 210, 40)}});
  // Boxer: red gloves with white trunks, blue with gold, black with green.
  v.push_back({"Boxer1",
               {C(232, 182, 142), C(194, 138, 100), C(92, 56, 32), C(208, 28, 34), C(146, 16, 26), C(240, 238, 232),
                C(186, 184, 190), C(206, 34, 40), C(36, 34, 40), C(18, 18, 22), C(242, 240, 234)}});
  v.push_back({"Boxer2",
               {C(190, 132, 92), C(146, 96, 62), C(30, 24, 22), C(38, 80, 206), C(22, 48, 140), C(240, 194, 46),
                C(182, 136, 22), C(30, 30, 36), C(238, 236, 230), C(180, 178, 184), C(38, 80, 206)}});
  v.push_back({"Boxer3",
               {C(112, 72, 48), C(80, 48, 30), C(16, 14, 14), C(40, 40, 46), C(20, 20, 24), C(36, 150, 80),
                C(20, 96, 50), C(244, 244, 238), C(196, 36, 42), C(130, 20, 28), C(244, 244, 238)}});
  // Third character's editor colours: purple and teal.
  v.push_back({"Pixel2",
               {C(226, 176, 134), C(186, 132, 94), C(200, 200, 210), C(120, 48, 176), C(78, 26, 124), C(28, 160, 158),
                C(16, 104, 104), C(250, 220, 80), C(60, 60, 70), C(36, 36, 44), C(250, 120, 60)}});
  return v;
}

}  // namespace

std::vector<Variant> AllPalettes() {
  static const std::vector<Variant> all = Build();
  return all;
}

const Variant& FindVariant(const std::string& palette) {
  static const std::vector<Variant> all = AllPalettes();
  for (const Variant& v : all)
    if (v.palette == palette) return v;
  throw std::runtime_error("no palette " + palette);
}

std::string PaletteJson(const SlotColours& colours, float leniency) {
  std::string out = "{\n";
  for (int i = 0; i < kSlotCount; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "  \"%s\": [%.6f, %.6f, %.6f, 1.0, %.3f]%s\n", SlotNames()[i],
                  colours[i].r / 255.0, colours[i].g / 255.0, colours[i].b / 255.0, leniency,
                  i + 1 < kSlotCount ? "," : "");
    out += line;
  }
  out += "}\n";
  return out;
}

Image Resolve(const IndexCanvas& canvas, const SlotColours& colours) {
  Image img(canvas.width, canvas.height);
  for (size_t i = 0; i < canvas.px.size(); ++i) {
    const uint8_t c = canvas.px[i];
    if (c >= kSlotBase && c < kSlotBase + kSlotCount)
      img.px[i] = colours[c - kSlotBase];
    else
      img.px[i] = FixedColour(c);
  }
  return img;
}

}  // namespace ArtGen
