// Guards for reading JSON content files. No content file nests more than a
// few levels; refusing deeper nesting while parsing keeps every later copy or
// print of a document (both recursive) from exhausting the stack.
#pragma once

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "Platform/InputFile.h"

inline constexpr int MaxJsonNesting = 64;

struct JsonTooDeep : std::runtime_error {
  JsonTooDeep() : std::runtime_error("nesting deeper than 64 levels") {}
};

// A parse callback for nlohmann::json and ordered_json that throws
// JsonTooDeep past MaxJsonNesting and otherwise keeps every value.
template <typename Json>
bool WithinJsonNesting(int depth, typename Json::parse_event_t event) {
  const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
  if (opens && depth > MaxJsonNesting) throw JsonTooDeep();
  return true;
}

template <typename Json>
auto JsonNestingGuard() {
  return [](int depth, typename Json::parse_event_t event, Json&) { return WithinJsonNesting<Json>(depth, event); };
}

// The whole text of a regular file; nothing for a missing file, a folder or
// a file that cannot be read. A file past Platform::MaxInputFileBytes is
// refused with a message naming it.
inline std::optional<std::string> ReadRegularFile(const std::string& path) {
  Platform::InputFile file = Platform::ReadInputFile(path);
  if (file.status == Platform::InputFile::Status::TooLarge) {
    std::cerr << "\"" << path << "\" " << file.Problem() << "; it is not read.\n";
  }
  if (!file.Ok()) return std::nullopt;
  return std::move(file.text);
}
