// Typed field reads with one report per broken entry.
#include "ZOLTengine/Objects/EntryFields.h"

#include <iostream>
#include <limits>
#include <utility>

namespace Objects {
namespace {
// Typed lookups in one JSON entry. A failed lookup goes through Fail, which prints only the first
// problem and clears a flag; readers can therefore read every field in a row and test Complete
// once before they dereference the results. The "Or" reads return the fallback for an absent field
// and hand a present one to the required read, so a wrong kind still counts as a failure. Nested
// readers share the flag with their parent. The entry is held by reference, so the parsed JSON
// must outlive the reader.
bool FitsInt32(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const std::int64_t v = value.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}
}  // namespace

EntryFields::EntryFields(const nlohmann::ordered_json& entryValue, std::string file, std::string key)
    : entry(entryValue),
      objectFile(std::move(file)),
      entryKey(std::move(key)),
      complete(std::make_shared<bool>(true)) {}

const nlohmann::ordered_json* EntryFields::Find(const char* field) const {
  // An entry that is no object, such as a bare number, behaves as if each field were absent:
  // required reads report it, optional ones fall back.
  if (!entry.is_object()) return nullptr;
  const auto it = entry.find(field);
  return it == entry.end() ? nullptr : &*it;
}

void EntryFields::Fail(const std::string& what) {
  // Later failures stay silent because the flag is already down, including those of a nested
  // reader that shares it.
  if (*complete) {
    std::cerr << "Object file " << objectFile << ": \"" << entryKey << "\" " << what << "; the entry is skipped.\n";
  }
  *complete = false;
}

void EntryFields::Missing(const char* field, const char* kind) {
  Fail(std::string("needs \"") + field + "\" as " + kind);
}

std::optional<float> EntryFields::Number(const char* field) {
  const auto* value = Find(field);
  if (!value || !value->is_number()) {
    Missing(field, "a number");
    return std::nullopt;
  }
  return static_cast<float>(value->get<double>());
}

std::optional<std::int32_t> EntryFields::Integer(const char* field) {
  const auto* value = Find(field);
  if (!value || !FitsInt32(*value)) {
    Missing(field, "a whole number");
    return std::nullopt;
  }
  return value->get<std::int32_t>();
}

std::optional<std::string> EntryFields::String(const char* field) {
  const auto* value = Find(field);
  if (!value || !value->is_string()) {
    Missing(field, "a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<bool> EntryFields::Boolean(const char* field) {
  const auto* value = Find(field);
  if (!value || !value->is_boolean()) {
    Missing(field, "true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

const nlohmann::ordered_json* EntryFields::Object(const char* field) {
  const auto* value = Find(field);
  if (!value || !value->is_object()) {
    Missing(field, "an object");
    return nullptr;
  }
  return value;
}

float EntryFields::NumberOr(const char* field, float fallback) {
  // Absence is tested first because Number would report it. A field present as null is not absent:
  // it is reported, and the fallback returned then only fills the gap in an entry already marked
  // incomplete.
  if (!Find(field)) return fallback;
  return Number(field).value_or(fallback);
}

std::int32_t EntryFields::IntegerOr(const char* field, std::int32_t fallback) {
  if (!Find(field)) return fallback;
  return Integer(field).value_or(fallback);
}

std::string EntryFields::StringOr(const char* field, const std::string& fallback) {
  if (!Find(field)) return fallback;
  return String(field).value_or(fallback);
}

bool EntryFields::BooleanOr(const char* field, bool fallback) {
  if (!Find(field)) return fallback;
  return Boolean(field).value_or(fallback);
}

std::int32_t EntryFields::Count(const char* field) const {
  const auto* value = Find(field);
  // Nothing is reported or marked here: an absent field, 2.0 or 2147483648 all give 0. A negative
  // number passes through, so callers must cope with it.
  return value && FitsInt32(*value) ? value->get<std::int32_t>() : 0;
}

EntryFields EntryFields::Nested(const nlohmann::ordered_json& inner, const std::string& name) const {
  EntryFields nested(inner, objectFile, entryKey + "/" + name);
  // Replaces the fresh flag the constructor made, so a failure under "Physics/Force 0" also makes
  // "Physics" incomplete, and a parent that has already failed keeps the nested reader silent.
  nested.complete = complete;
  return nested;
}

}  // namespace Objects
