// The palette editor: live recolouring of the first fighter's chroma-key
// program; nothing is written to the palette files.
#pragma once

#include <memory>
#include <string>

namespace Assets::Palettes {
class Palette;
}

namespace Editor {

void DrawPaletteEditor(bool& open);
void DrawPaletteEntries(const std::shared_ptr<Assets::Palettes::Palette>& palette, bool scanSide);
void LoadEditedPalettes(const std::string& scanningName, const std::string& paletteName);

}  // namespace Editor
