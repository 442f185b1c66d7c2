// Palette files, the palette cache and the upload into shader uniforms.
#include "ZOLTengine/Assets/Palettes/Palette.h"

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/JsonLimits.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "Platform/CompilerQuirks.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"

namespace Assets::Palettes {
namespace {

struct PaletteState {
  std::vector<std::shared_ptr<Palette>> cache;
  std::string folder = "./Assets/Palettes/";
};

PaletteState& Palettes() { return AreaState<PaletteState>("Palettes"); }

std::string& PaletteFolder() { return Palettes().folder; }

// Booleans count as 0 and 1; anything else that is not a number counts as 0
// with a message, so one bad value does not shift the ones after it.
float NumberOf(const nlohmann::json& value, const std::string& fileName, const std::string& key) {
  if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
  if (value.is_number()) return value.get<float>();
  std::cerr << "Palette file \"" << fileName << "\", entry \"" << key << "\": " << value.dump()
            << " is not a number; read as 0.\n";
  return 0.0f;
}

PaletteEntry EntryOf(const nlohmann::json& value, const std::string& fileName, const std::string& key) {
  std::vector<nlohmann::json> numbers;
  if (value.is_null()) return {};
  if (value.is_array()) {
    numbers.assign(value.begin(), value.end());
  } else if (value.is_object()) {
    // nlohmann's plain object is a std::map, so its values come in byte-wise order of their names.
    for (const auto& item : value.items()) numbers.push_back(item.value());
  } else {
    numbers.push_back(value);
  }
  PaletteEntry entry;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const float n = NumberOf(numbers[i], fileName, key);
    if (i < 4) {
      entry.color[static_cast<int>(i)] = n;
    } else {
      entry.leniency = n;  // the last number wins
    }
  }
  return entry;
}

}  // namespace

std::map<std::string, PaletteEntry> ReadPaletteEntries(const nlohmann::json& root, const std::string& fileName) {
  std::map<std::string, PaletteEntry> entries;
  if (root.is_object()) {
    for (const auto& item : root.items()) entries.emplace(item.key(), EntryOf(item.value(), fileName, item.key()));
  } else if (root.is_array()) {
    for (std::size_t i = 0; i < root.size(); ++i) {
      const std::string key = std::to_string(i);
      entries.emplace(key, EntryOf(root[i], fileName, key));
    }
  } else {
    std::cerr << "Palette file \"" << fileName << "\": the root is neither an object nor an array; no colours read.\n";
  }
  return entries;
}

std::map<std::string, PaletteEntry> ParsePaletteText(const std::string& text, const std::string& fileName) {
  // The DOM parser lets a repeated member overwrite the first, so repeats
  // among the root's members are dropped while parsing.
  std::set<std::string> seen;
  auto keepFirst = [&seen](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::key && depth == 1) {
      return seen.insert(parsed.get<std::string>()).second;
    }
    return WithinJsonNesting<nlohmann::json>(depth, event);
  };
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text, keepFirst);
  } catch (const std::exception& error) {  // a JSON error, or nesting no palette needs
    std::cerr << "Palette file \"" << fileName << "\" is not valid JSON (" << error.what() << "); no colours read.\n";
    return {};
  }
  return ReadPaletteEntries(root, fileName);
}

void Palette::ApplyToShader(const Shaders::Shader* shader, bool asScan) const {
  if (!shader) return;
  int i = 0;
  for (const auto& [key, entry] : entries) {
    // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
    GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
    const std::string index = "[" + std::to_string(i) + "]";
    GCC12_FALSE_ALARM_END
    if (asScan) {
      shader->SetVec4("scanColor" + index, entry.color);
      shader->SetFloat("scanLeniency" + index, entry.leniency);
    } else {
      shader->SetVec4("keyColor" + index, entry.color);
    }
    ++i;
  }
}

std::vector<std::shared_ptr<Palette>>& GetPaletteCache() { return Palettes().cache; }

std::string GetPalettePath(const std::string& name) { return PaletteFolder() + name + ".json"; }

std::shared_ptr<Palette> FindPalette(const std::string& name) {
  for (const auto& palette : GetPaletteCache()) {
    if (palette->name == name) return palette;
  }
  return nullptr;
}

std::shared_ptr<Palette> LoadPalette(const std::string& name) {
  auto palette = std::make_shared<Palette>();
  palette->name = name;
  const std::string path = GetPalettePath(name);
  if (auto text = ReadRegularFile(path)) palette->entries = ParsePaletteText(*text, path);
  GetPaletteCache().push_back(palette);
  return palette->entries.empty() ? nullptr : palette;
}

std::shared_ptr<Palette> GetOrLoadPalette(const std::string& name) {
  if (auto cached = FindPalette(name)) return cached->entries.empty() ? nullptr : cached;
  return LoadPalette(name);
}

void ResetPalettesForTests(const std::string& folder) {
  GetPaletteCache().clear();
  PaletteFolder() = folder;
}

}  // namespace Assets::Palettes
