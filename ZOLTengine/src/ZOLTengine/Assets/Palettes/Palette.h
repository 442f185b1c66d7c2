// Palette assets: named colours with tolerances, read from Assets/Palettes and
// written into a chroma-key program's uniform arrays.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace Assets::Shaders {
class Shader;
}

namespace Assets::Palettes {

struct PaletteEntry {
  glm::vec4 color{0.0f};  // the file's numbers, unscaled
  float leniency = 0.0f;
};

class Palette {
 public:
  // Scan: "scanColor[i]" and "scanLeniency[i]"; key: "keyColor[i]"; i counts
  // the entries in byte-wise order of their names ("10" before "2").
  void ApplyToShader(const Shaders::Shader* shader, bool asScan) const;
  void ApplyToShader(const std::shared_ptr<Shaders::Shader>& shader, bool asScan) const {
    ApplyToShader(shader.get(), asScan);
  }

  std::string name;
  std::map<std::string, PaletteEntry> entries;
};

// The members of a palette document; problems are printed with `fileName`.
// A member that appears twice keeps its first value only when the document is
// parsed with ParsePaletteText (a parsed JSON value already lost the first).
std::map<std::string, PaletteEntry> ReadPaletteEntries(const nlohmann::json& root, const std::string& fileName);
std::map<std::string, PaletteEntry> ParsePaletteText(const std::string& text, const std::string& fileName);

// The cached palette, else a fresh load. A palette whose file is missing or
// holds no entries is cached (its file is read once) but answers empty, so
// the caller falls back to "Default".
std::shared_ptr<Palette> GetOrLoadPalette(const std::string& name);
// Reads the file into a new cached palette; empty when it has no entries.
std::shared_ptr<Palette> LoadPalette(const std::string& name);
// The cached palette of that name, entries or not; empty when never loaded.
std::shared_ptr<Palette> FindPalette(const std::string& name);
// "./Assets/Palettes/<name>.json" (the folder can be moved for tests).
std::string GetPalettePath(const std::string& name);

// Every palette read, in load order; it only grows.
std::vector<std::shared_ptr<Palette>>& GetPaletteCache();

// Tests only: empties the cache and reads palettes from `folder` (ends in '/').
void ResetPalettesForTests(const std::string& folder = "./Assets/Palettes/");

}  // namespace Assets::Palettes
