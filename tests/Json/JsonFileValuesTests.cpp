// JSON file-value readers: member and pointer lookup, conversions, and what
// broken or unusual files give.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Support/TempHome.h"
#include "ZOLTengine/Json/JsonFileValues.h"

namespace {

// Writes a JSON text into a temporary home, reads it back through the value readers and checks
// both the value and what reaches stdout or stderr. A key is tried as the name of a root member
// first and as a JSON pointer second. Whatever cannot be found or converted comes back as 0, false
// or an empty string, so the printed messages are what tells a failure from a real zero. Write
// reuses one file name unless given another, so a later text in the same test takes the place of
// the earlier one.
class JsonFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text, const std::string& name = "Box.json") {
    const auto path = home.Root() / name;
    WriteFileText(path, text);
    return path.string();
  }

  TempHome home;
};

// Odd values sit among the plain ones: a rotation below the 32-bit range, "true" as a string
// instead of a boolean, and a root member whose name reads like a pointer into Box.
const char* const BoxFile = R"({
  "Box": {
    "Transform": {"Position X": 7, "Position Y": 2.5, "Rotation": -3000000000, "Scale X": 1e40},
    "Collider": {"Is Trigger": "true", "Type": "CharacterBox", "Solid": true},
    "Tag": ["first", "second"]
  },
  "/Box/Transform/Position X": 11
})";

TEST_F(JsonFileTest, ValuesConvertByTheReadersRules) {
  const std::string path = Write(BoxFile);
  const char* p = path.c_str();
  EXPECT_EQ(ReadIntFromFile(p, "/Box/Transform/Position Y"), 0);  // 2.5 is no integer
  EXPECT_EQ(ReadIntFromFile(p, "/Box/Transform/Rotation"), 0);    // past 32 bits
  EXPECT_EQ(ReadIntFromFile(p, "/Box/Transform/Missing"), 0);
  // An absent parent object is treated like an absent member: 0, with no failure on the way down.
  EXPECT_EQ(ReadIntFromFile(p, "/Box/Physics/Forces"), 0);
  EXPECT_FLOAT_EQ(ReadFloatFromFile(p, "/Box/Transform/Position Y"), 2.5f);
  // The same -3000000000 that is 0 as an int fits a float, so only the integer reader rejects it.
  EXPECT_FLOAT_EQ(ReadFloatFromFile(p, "/Box/Transform/Rotation"), -3e9f);
  EXPECT_TRUE(ReadBoolFromFile(p, "/Box/Collider/Solid"));
  EXPECT_EQ(ReadStringFromFile(p, "/Box/Collider/Type"), "CharacterBox");
  // Pointer steps into an array are zero-based indexes, so 1 is the second tag.
  EXPECT_EQ(ReadStringFromFile(p, "/Box/Tag/1"), "second");
  // Both readers of the same whole number: 7 and 7.0.
  EXPECT_EQ(ReadIntFromFile(p, "#/Box/Transform/Position%20X"), 7);
}

TEST_F(JsonFileTest, ARootMemberNamedLikeTheKeyWinsOverThePointer) {
  const std::string path = Write(BoxFile);
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "/Box/Transform/Position X"), 11);
  // The leading "#" makes the key a URI fragment, in which %20 stands for a space. No root member
  // has that name, so the pointer is followed to the nested 7 instead of the root's 11.
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "#/Box/Transform/Position%20X"), 7);
}

TEST_F(JsonFileTest, AnObjectNameWithASlashNoLongerAddressesItsMember) {
  const std::string path = Write(R"({"A/B": {"Transform": {"Position X": 4}}})");
  // A pointer splits at every "/", so this looks for a member "A" holding a "B" and finds neither.
  // A slash inside a name has to be written as ~1, as in the next line.
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "/A/B/Transform/Position X"), 0);
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "/A~1B/Transform/Position X"), 4);
}

TEST_F(JsonFileTest, MissingOrMistypedRequiredValuesAreReportedWithFileAndKey) {
  const std::string path = Write(BoxFile);
  struct Case {
    const char* key;
    std::function<void()> read;
  };
  // "Is Trigger" is present but holds a string, so the boolean reader reports it just like an
  // absent value. "not a pointer" is neither a root member nor starts with "/". In the row read
  // through "#/Box/...", the listed key is the part after "#", which the message must still
  // contain.
  const Case cases[] = {
      {"/Box/Transform/Scale Y", [&] { EXPECT_EQ(ReadFloatFromFile(path.c_str(), "/Box/Transform/Scale Y"), 0.0f); }},
      {"/Box/Collider/Is Trigger", [&] { EXPECT_FALSE(ReadBoolFromFile(path.c_str(), "/Box/Collider/Is Trigger")); }},
      {"/Box/Collider/Offset X", [&] { EXPECT_FALSE(ReadBoolFromFile(path.c_str(), "/Box/Collider/Offset X")); }},
      {"/Box/Transform/Position X",
       [&] { EXPECT_EQ(ReadStringFromFile(path.c_str(), "#/Box/Transform/Position X"), ""); }},
      {"not a pointer", [&] { EXPECT_EQ(ReadStringFromFile(path.c_str(), "not a pointer"), ""); }},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    c.read();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos) << c.key;
    EXPECT_NE(err.find(c.key), std::string::npos) << err;
  }
}

TEST_F(JsonFileTest, StringsComeBackWholeWhateverTheirLength) {
  const std::string exact(79, 'a');
  const std::string longer(300, 'b');
  const std::string path = Write(R"({"Exact": ")" + exact + R"(", "Longer": ")" + longer + R"("})");
  EXPECT_EQ(ReadStringFromFile(path.c_str(), "Exact"), exact);
  EXPECT_EQ(ReadStringFromFile(path.c_str(), "Longer"), longer);
}

TEST_F(JsonFileTest, FilesThatAreNotStrictJsonLoseEveryValueWithAParseError) {
  // A trailing comma, a comment, a NaN literal and an empty text are all refused. The whole
  // document is lost, so even the well-formed Speed of 3 reads as 0.
  for (const std::string text :
       {R"({"Box": {"Speed": 3,}})", "// speed\n{\"Box\": {\"Speed\": 3}}", R"({"Box": {"Speed": NaN}})", ""}) {
    const std::string path = Write(text);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntFromFile(path.c_str(), "/Box/Speed"), 0) << text;
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, which makes this a "begins
    // with" check.
    EXPECT_EQ(out.rfind("Parse Error: ", 0), 0u) << text;
    EXPECT_EQ(out.back(), '\n');
    // "Parse Error: " is 13 characters long, so the number starts at index 13; std::stoi stops at
    // the first character that is not a digit.
    EXPECT_GT(std::stoi(out.substr(13)), 0);
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_TRUE(LoadJsonDocument(path.c_str()).IsNull());
  }
}

TEST_F(JsonFileTest, AMissingFileSaysSoAndReadsAsEmpty) {
  const std::string path = (home.Root() / "Nowhere.json").string();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "/Box/Speed"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open file for reading!\n");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
}

TEST_F(JsonFileTest, AByteOrderMarkIsSkipped) {
  // EF BB BF is the UTF-8 byte order mark. Left in place, it would stand before the "{" and make
  // the text invalid JSON.
  const std::string path = Write("\xEF\xBB\xBF{\"Box\": {\"Transform\": {\"Position X\": 12}}}");
  EXPECT_EQ(ReadIntFromFile(path.c_str(), "/Box/Transform/Position X"), 12);
  // A file too short to hold a mark is read from its first byte.
  const std::string tiny = Write("7", "Tiny.json");
  // The empty key is the pointer to the document itself, here the bare number 7.
  EXPECT_EQ(ReadIntFromFile(tiny.c_str(), ""), 7);
}

}  // namespace

TEST_F(JsonFileTest, DeepNestingAndOversizedFilesReadAsEmptyWithoutHarm) {
  // Nested far deeper than any content file: parsed without recursion.
  const std::string deep = Write("{\"Box\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
  EXPECT_TRUE(LoadJsonDocument(deep.c_str()).IsObject());
  // Box/0 is the next array inward, not a number, hence 0.
  EXPECT_EQ(ReadIntFromFile(deep.c_str(), "/Box/0"), 0);

  // Past the size every content file keeps to: refused unread, naming it.
  const std::string large = Write("{\"Box\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}", "Large.json");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The text is valid JSON, so the null document comes from its size alone. The stdout message is
  // the one used for a file that cannot be opened; only stderr tells which file it was.
  EXPECT_TRUE(LoadJsonDocument(large.c_str()).IsNull());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open file for reading!\n");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(large), std::string::npos);
}
