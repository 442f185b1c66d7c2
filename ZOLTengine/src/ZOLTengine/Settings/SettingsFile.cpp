// Settings file path, creation, loading, saving and typed readers.
#include "ZOLTengine/Settings/SettingsFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "Platform/UserFolder.h"
#include "ZOLTengine/Core/JsonLimits.h"

using nlohmann::ordered_json;

namespace {
// Built on first use: readers run during static initialisation, before a
// namespace-scope string of this file would be constructed.
std::string& SettingsPath() {
  static std::string path;
  return path;
}

std::optional<ordered_json> ParseFile(const std::string& path) {
  auto text = ReadRegularFile(path);
  if (!text) return std::nullopt;
  try {
    ordered_json doc = ordered_json::parse(*text, JsonNestingGuard<ordered_json>(), false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
  } catch (const JsonTooDeep& error) {
    std::cerr << "Settings: \"" << path << "\" does not parse (" << error.what() << ").\n";
    return std::nullopt;
  }
}

bool WriteAtomically(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string Dump(const ordered_json& doc) {
  return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

void ReportBadKey(const std::string& key, const char* what, const std::string& fallback) {
  std::cerr << "Settings.json: key \"" << key << "\" " << what << "; using " << fallback << ".\n";
}
}  // namespace

std::string SettingsFile::GetPath() {
  if (!SettingsPath().empty()) return SettingsPath();
  auto folder = Platform::GetUserFolder();
  if (!folder) return SettingsPath();
  SettingsPath() = (*folder / "Settings.json").string();
  if (std::ifstream(SettingsPath()).good()) return SettingsPath();

  // First run: the file is created only from a defaults file that parses.
  auto defaults = ParseFile(DefaultsPath);
  if (!defaults || !defaults->is_object()) {
    std::cerr << "Settings: \"" << DefaultsPath
              << "\" is missing or does not parse; Settings.json was not created.\n";
    return SettingsPath();
  }
  if (!WriteAtomically(SettingsPath(), Dump(*defaults))) {
    std::cerr << "Settings: could not create \"" << SettingsPath() << "\".\n";
  }
  return SettingsPath();
}

ordered_json SettingsFile::Load() {
  if (SettingsPath().empty()) GetPath();
  if (SettingsPath().empty()) return nullptr;
  auto doc = ParseFile(SettingsPath());
  return doc ? *doc : ordered_json(nullptr);
}

bool SettingsFile::Save(const ordered_json& document) {
  if (!document.is_object()) {
    std::cerr << "Settings: refusing to save a settings document that is not an object.\n";
    return false;
  }
  if (SettingsPath().empty()) return false;
  if (!WriteAtomically(SettingsPath(), Dump(document))) {
    std::cerr << "Settings: could not write \"" << SettingsPath() << "\".\n";
    return false;
  }
  return true;
}

std::optional<int> SettingsFile::ToInt(const ordered_json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > 2147483647u) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v > 2147483647 || v < -2147483648LL) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (d != d || d >= 2147483648.0 || d <= -2147483649.0) return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

std::optional<float> SettingsFile::ToFloat(const ordered_json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
  if (value.is_number()) {
    const double d = value.get<double>();
    // A value past float's range would read as infinity.
    if (!(d >= -3.4e38 && d <= 3.4e38)) return std::nullopt;
    return static_cast<float>(d);
  }
  return std::nullopt;
}

int SettingsFile::ReadInt(const std::string& key, int fallback) {
  ordered_json doc = Load();
  if (!doc.is_object() || !doc.contains(key)) {
    ReportBadKey(key, "is missing", std::to_string(fallback));
    return fallback;
  }
  if (auto v = ToInt(doc[key])) return *v;
  ReportBadKey(key, "is not a number", std::to_string(fallback));
  return fallback;
}

float SettingsFile::ReadFloat(const std::string& key, float fallback) {
  ordered_json doc = Load();
  if (!doc.is_object() || !doc.contains(key)) {
    ReportBadKey(key, "is missing", std::to_string(fallback));
    return fallback;
  }
  if (auto v = ToFloat(doc[key])) return *v;
  ReportBadKey(key, "is not a number", std::to_string(fallback));
  return fallback;
}

bool SettingsFile::ReadBool(const std::string& key, bool fallback) {
  ordered_json doc = Load();
  if (!doc.is_object() || !doc.contains(key)) {
    ReportBadKey(key, "is missing", fallback ? "true" : "false");
    return fallback;
  }
  if (doc[key].is_boolean()) return doc[key].get<bool>();
  ReportBadKey(key, "is not true or false", fallback ? "true" : "false");
  return fallback;
}

std::optional<int> SettingsFile::ReadIntIfPresent(const std::string& key) {
  ordered_json doc = Load();
  if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
  auto v = ToInt(doc[key]);
  if (!v) std::cerr << "Settings.json: key \"" << key << "\" is not a number; ignored.\n";
  return v;
}

std::optional<bool> SettingsFile::ReadBoolIfPresent(const std::string& key) {
  ordered_json doc = Load();
  if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
  if (doc[key].is_boolean()) return doc[key].get<bool>();
  std::cerr << "Settings.json: key \"" << key << "\" is not true or false; ignored.\n";
  return std::nullopt;
}

bool SettingsFile::WriteIfPresent(const std::string& key, const ordered_json& value) {
  ordered_json doc = Load();
  if (!doc.is_object()) {
    std::cerr << "Settings: Settings.json did not load as an object; \"" << key << "\" was not saved.\n";
    return false;
  }
  if (!doc.contains(key)) return false;
  doc[key] = value;
  return Save(doc);
}

void SettingsFile::ResetPathForTests() { SettingsPath().clear(); }
