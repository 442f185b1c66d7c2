// JSON document loading and the four single-value readers.
#include "ZOLTengine/Json/JsonFileValues.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/error/en.h>
#include <rapidjson/pointer.h>

#include "ZOLTengine/Core/JsonLimits.h"

namespace {

// A UTF-8 byte-order mark; files saved by some editors begin with one.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF) {
    text.remove_prefix(3);
  }
  return text;
}

// A value the object format requires: of the wanted kind, or reported with
// the file and key and read as `fallback`.
template <typename T, typename Convert>
T ReadRequired(const char* path, const char* key, const char* wanted, const char* fallbackText, T fallback,
               bool (rapidjson::Value::*isKind)() const, Convert convert) {
  const rapidjson::Document document = LoadJsonDocument(path);
  const rapidjson::Value* value = FindJsonValue(document, key);
  if (!value || !(value->*isKind)()) {
    std::cerr << path << ": \"" << key << "\" is missing or not " << wanted << "; read as " << fallbackText << ".\n";
    return fallback;
  }
  return convert(*value);
}

}  // namespace

rapidjson::Document LoadJsonDocument(const char* path) {
  rapidjson::Document document;
  // Read whole and within the size every content file keeps to.
  const std::optional<std::string> text = ReadRegularFile(path);
  if (!text) {
    std::cout << "Could not open file for reading!\n";
    std::cerr << "(the file was " << path << ")\n";
    return document;
  }
  const std::string_view json = WithoutByteOrderMark(*text);
  // The iterative parser: a file nested thousands of levels deep cannot
  // exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    std::cout << "Parse Error: " << static_cast<int>(document.GetParseError()) << std::endl;
    std::cerr << path << ": " << rapidjson::GetParseError_En(document.GetParseError()) << " (at byte "
              << document.GetErrorOffset() << "); every value of this file is missing.\n";
    return rapidjson::Document{};
  }
  return document;
}

const rapidjson::Value* FindJsonValue(const rapidjson::Value& root, const char* key) {
  if (root.IsObject()) {
    const auto member = root.FindMember(key);
    if (member != root.MemberEnd()) return &member->value;
  }
  const rapidjson::Pointer pointer(key);
  if (!pointer.IsValid()) return nullptr;
  return pointer.Get(root);
}

std::int32_t ReadIntFromFile(const char* path, const char* key) {
  const rapidjson::Document document = LoadJsonDocument(path);
  const rapidjson::Value* value = FindJsonValue(document, key);
  return value && value->IsInt() ? value->GetInt() : 0;
}

float ReadFloatFromFile(const char* path, const char* key) {
  return ReadRequired<float>(path, key, "a number", "0", 0.0f, &rapidjson::Value::IsNumber,
                             [](const rapidjson::Value& v) { return static_cast<float>(v.GetDouble()); });
}

bool ReadBoolFromFile(const char* path, const char* key) {
  return ReadRequired<bool>(path, key, "true or false", "false", false, &rapidjson::Value::IsBool,
                            [](const rapidjson::Value& v) { return v.IsTrue(); });
}

std::string ReadStringFromFile(const char* path, const char* key) {
  return ReadRequired<std::string>(
      path, key, "a string", "\"\"", std::string{}, &rapidjson::Value::IsString,
      [](const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); });
}
