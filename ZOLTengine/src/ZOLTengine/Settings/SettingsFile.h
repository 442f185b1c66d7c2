// The user's settings file, Documents/Tarvix/Torvane/Settings.json.
// There is no cache: every reader parses the file again, so a hand edit made
// while the game runs is seen by the next reader.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class SettingsFile {
 public:
  // The whole document, freshly parsed; null when the file does not parse.
  static nlohmann::ordered_json Load();

  // Writes `document` atomically (temporary file, then rename) with an
  // indent of 2 and no trailing newline. A document that is not an object is
  // refused, so a broken settings file is never overwritten. Returns whether
  // the file was written.
  static bool Save(const nlohmann::ordered_json& document);

  // The full path of Settings.json, built once; creates the per-user folder,
  // and the file from "Assets/DefaultSettings.json" when it is missing.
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

  // The writers' pattern: load, change `key` only when it exists, save.
  // A document that did not load as an object is left alone (one message).
  static bool WriteIfPresent(const std::string& key, const nlohmann::ordered_json& value);

  // The defaults file, relative to the working directory.
  static constexpr const char* DefaultsPath = "Assets/DefaultSettings.json";

  // Forgets the cached path, so the next load looks up the folder again.
  static void ResetPathForTests();

  // Converts one value by the readers' rules; nothing when the type is wrong.
  static std::optional<int> ToInt(const nlohmann::ordered_json& value);
  static std::optional<float> ToFloat(const nlohmann::ordered_json& value);
};
