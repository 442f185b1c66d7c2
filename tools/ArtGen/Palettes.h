// The fighters' recolourable slots, the scan colours, the colour variants and
// the palette files written from them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Raster.h"

namespace ArtGen {

// Canvas indices. Slots are painted at kSlotBase + slot.
// kWhite: glove shine, eye whites and teeth, never recoloured.
constexpr uint8_t kClear = 0, kOutline = 1, kWhite = 2, kMouth = 3, kSlotBase = 16;

enum Slot : uint8_t {
  Skin,
  SkinShade,
  Hair,
  Gloves,
  GlovesShade,
  Shorts,
  ShortsShade,
  Trim,
  Gear,
  GearShade,
  Band,
  kSlotCount
};

inline uint8_t S(Slot s) { return static_cast<uint8_t>(kSlotBase + s); }

// Member names of every scan and key palette: zero-padded so that their
// byte-wise order (the order the shader receives them in) is slot order.
const std::array<const char*, kSlotCount>& SlotNames();

using SlotColours = std::array<RGBA, kSlotCount>;

struct Variant {
  std::string palette;  // file name without ".json"
  SlotColours colours;
};

// One scan set serves every character, so "Default" can be a true identity.
const SlotColours& ScanColours();
RGBA FixedColour(uint8_t index);  // outline, white, mouth
// Tolerance written with every scan colour: half a step below 1/255, so only
// exact texels match.
constexpr float kLeniency = 0.003f;

// Every palette file: scan palettes, colour variants, "Pixel2" and "Default".
std::vector<Variant> AllPalettes();
const Variant& FindVariant(const std::string& palette);

std::string PaletteJson(const SlotColours& colours, float leniency);

// Index canvas to colours, with the slots in `colours`.
Image Resolve(const IndexCanvas& canvas, const SlotColours& colours);

}  // namespace ArtGen
