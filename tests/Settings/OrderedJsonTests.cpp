// The ordered JSON reader: file order, repeated keys, errors with their place.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ZOLTengine/Core/OrderedJson.h"

// Checks that ParseOrderedJson keeps keys in file order, places its errors by line and column, and
// limits nesting. A result holds a document on success and an error text on failure. The same text
// is also given to the library's own ordered parser to compare the two.
TEST(OrderedJson, KeysKeepFileOrderAndARepeatKeepsItsFirstPlaceWithTheLastValue) {
  // Past the size where objects switch from a plain search to an index.
  std::string text = "{\"z\": 1, \"a\": {\"y\": [1, {\"q\": null}], \"b\": 2}";
  for (int i = 0; i < 40; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
  text += ", \"z\": 9, \"k3\": \"again\"}";
  auto result = ParseOrderedJson(text);
  ASSERT_TRUE(result.document) << result.error;
  const auto& doc = *result.document;
  // 42 is "z", "a" and "k0" to "k39"; the repeated "z" and "k3" add no entries.
  EXPECT_EQ(doc.size(), 42u);
  EXPECT_EQ(doc.begin().key(), "z");
  EXPECT_EQ(doc["z"], 9);
  EXPECT_EQ(doc["k3"], "again");
  // Counting from 0, the order is z, a, k0, k1, k2, k3, so "k3" is at 5.
  EXPECT_EQ(std::next(doc.begin(), 5).key(), "k3");
  EXPECT_EQ(doc["a"].dump(), R"({"y":[1,{"q":null}],"b":2})");
  // The library's own parser gives the same document.
  EXPECT_EQ(doc, nlohmann::ordered_json::parse(text));
}

TEST(OrderedJson, ErrorsSayWhereWithoutRepeatingTheText) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"{\n  \"a\": 1,\n  oops\n}", "line 3, column 3: syntax error while parsing object key - invalid literal"},
      {"{\"a\": 1} 2", "line 1, column 10: syntax error while parsing value - unexpected number literal"},
      {std::string(100, '[') + std::string(100, ']'), "nesting deeper than 64 levels"},
      {std::string(1, '"') + std::string(100000, 'x'), "line 1, column 100002: syntax error"},
  };
  for (const auto& c : cases) {
    auto result = ParseOrderedJson(c.text);
    EXPECT_FALSE(result.document);
    // A match at position 0 means the error begins with the expected text.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    // The last case holds 100000 characters, so a message quoting its input would break this
    // bound.
    EXPECT_LT(result.error.size(), 200u);
  }
  // Exactly 64 levels are still accepted.
  EXPECT_TRUE(ParseOrderedJson(std::string(64, '[') + std::string(64, ']')).document);
}
