// Typed reads of one entry's fields, for the entry readers of every area:
// a required field that is missing or of the wrong kind is reported once,
// naming the file, the entry and the field, and the entry is then skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Objects {

class EntryFields {
 public:
  EntryFields(const nlohmann::ordered_json& entry, std::string objectFile, std::string entryKey);

  // Required fields: a value, or nothing after the report.
  std::optional<float> Number(const char* field);
  std::optional<std::int32_t> Integer(const char* field);  // a whole number that fits 32 bits
  std::optional<std::string> String(const char* field);
  std::optional<bool> Boolean(const char* field);
  // A nested object with a required field.
  const nlohmann::ordered_json* Object(const char* field);
  // Optional fields: the fallback when absent; a value of the wrong kind is
  // reported like a missing required one.
  float NumberOr(const char* field, float fallback);
  std::int32_t IntegerOr(const char* field, std::int32_t fallback);
  std::string StringOr(const char* field, const std::string& fallback);
  bool BooleanOr(const char* field, bool fallback);
  // A count such as "Forces": a whole number that fits 32 bits, else 0.
  std::int32_t Count(const char* field) const;

  // Fields of a nested object, reported under "<entry>/<name>"; a failure
  // there makes this entry incomplete too.
  EntryFields Nested(const nlohmann::ordered_json& inner, const std::string& name) const;

  // True while every field read so far was there and of its kind.
  bool Complete() const { return *complete; }
  // Reports `what` about this entry (once) and marks it incomplete.
  void Fail(const std::string& what);

  const nlohmann::ordered_json& Entry() const { return entry; }

 private:
  const nlohmann::ordered_json* Find(const char* field) const;
  void Missing(const char* field, const char* kind);

  const nlohmann::ordered_json& entry;
  std::string objectFile;
  std::string entryKey;
  std::shared_ptr<bool> complete;
};

}  // namespace Objects
