// The user's settings file, Documents/Tarvix/Torvane/Settings.json: parsed
// once and kept, parsed again only when the file on disk changes (or after
// the game saved it), so a hand edit made while the game runs is still seen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

// One parsed settings document with an index of its top-level keys. It is
// never changed once built, so readers may hold it while the file changes.
class SettingsDocument {
 public:
  explicit SettingsDocument(nlohmann::ordered_json document);
  SettingsDocument(const SettingsDocument&) = delete;
  SettingsDocument& operator=(const SettingsDocument&) = delete;

  // The value of a top-level key, or null when the document has none.
  const nlohmann::ordered_json* Find(const std::string& key) const;
  // Always an object.
  const nlohmann::ordered_json& Document() const { return document; }

 private:
  nlohmann::ordered_json document;
  std::unordered_map<std::string, const nlohmann::ordered_json*> index;
};

class SettingsFile {
 public:
  // The settings the game runs on. When Settings.json cannot be used (it
  // does not parse, cannot be read, is too large, or the per-user folder
  // cannot be written) these are the values of "Assets/DefaultSettings.json",
  // after one message naming the file and the reason; the file itself is
  // then left exactly as it is.
  static std::shared_ptr<const SettingsDocument> Current();

  // A copy of the current document, for writers to change and save.
  static nlohmann::ordered_json Load();

  // Writes `document` atomically (temporary file, then rename) with an
  // indent of 2 and no trailing newline; through a symbolic link, the file
  // it points to is written, and the file keeps its mode. Refused (returns
  // false) for a document that is not an object, whenever the settings did
  // not come from the file, so a file the game could not read is never
  // replaced, and for a file the player may not write (said once while the
  // file stays as it is).
  static bool Save(const nlohmann::ordered_json& document);

  // The full path of Settings.json (empty when the per-user folder cannot
  // be had); looks up the folder and creates the file on first use.
  static std::string GetPath();

  // Reads a key that must exist. A missing key or a value of the wrong type
  // prints a message naming the file and the key and gives `fallback`.
  // Integers accept any number (truncated) and bools; bools need a bool.
  static int ReadInt(const std::string& key, int fallback);
  static float ReadFloat(const std::string& key, float fallback);
  static bool ReadBool(const std::string& key, bool fallback);

  // Reads a key only when it exists (the reader keeps its own value
  // otherwise). A present key of the wrong type prints a message.
  static std::optional<int> ReadIntIfPresent(const std::string& key);
  static std::optional<bool> ReadBoolIfPresent(const std::string& key);

  // The writers' pattern: change `key` only when it exists, then save.
  static bool WriteIfPresent(const std::string& key, const nlohmann::ordered_json& value);

  // The defaults file, relative to the working directory.
  static constexpr const char* DefaultsPath = "Assets/DefaultSettings.json";

  // Forgets the path, the kept document and the defaults, so the next read
  // starts over as at the start of a run.
  static void ResetPathForTests();
  // How many times a settings file has been parsed in this run.
  static int ParseCountForTests();

  // Converts one value by the readers' rules; nothing when the type is wrong.
  static std::optional<int> ToInt(const nlohmann::ordered_json& value);
  static std::optional<float> ToFloat(const nlohmann::ordered_json& value);
};
