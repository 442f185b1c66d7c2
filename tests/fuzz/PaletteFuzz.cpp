// Fuzzes the palette file reader.
#include "FuzzSupport.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"

// Passes each input as text to the palette parser with console output silenced; the parsed result
// isn't checked.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Assets::Palettes::ParsePaletteText(AsText(data, size), "Fuzz.json");
  return 0;
}
