// Parsing JSON into a document that keeps its keys in file order, in time
// linear in the text: the library's own parser looks every new key up along
// the whole object, so an object of many keys costs the square of its size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct OrderedJsonResult {
  std::optional<nlohmann::ordered_json> document;
  // Why the text does not parse, with the line and column where that was
  // found ("line 3, column 7: ..."); empty when it parsed.
  std::string error;
};

// Parses `text` as one JSON value. A key repeated in one object keeps its
// first place and its last value, as the library's parser does. Nesting
// deeper than MaxJsonNesting is refused.
OrderedJsonResult ParseOrderedJson(std::string_view text);
