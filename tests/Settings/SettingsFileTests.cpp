// The settings file: creation from the defaults, readers, and safe saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "Support/TempHome.h"
#include "ZOLTengine/Settings/BuiltInSettings.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace {
// Checks how SettingsFile creates, reads and saves Settings.json in the per-user folder. A test
// that touches the file makes a TempHome first, writes the text straight to disk where it needs a
// certain content, and then calls SettingsFile's static functions. Results are compared with the
// bytes on disk, with the shipped defaults parsed afresh, or with the built-in settings when those
// defaults are unusable.
std::filesystem::path SettingsPath(const TempHome& home) { return home.UserFolder() / "Settings.json"; }
// An ordered_json keeps the keys as the file has them, so comparing it or its dump checks their
// order too; a plain json would sort them by name.
nlohmann::ordered_json Defaults() { return nlohmann::ordered_json::parse(ReadFileText(SettingsFile::DefaultsPath)); }
}  // namespace

TEST(SettingsFile, FirstRunCopiesTheDefaultsInOrderWithIndentTwo) {
  TempHome home;
  auto doc = SettingsFile::Load();
  ASSERT_TRUE(doc.is_object());
  const std::string text = ReadFileText(SettingsPath(home));
  auto defaults = Defaults();
  EXPECT_EQ(text, defaults.dump(2));
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(doc.begin().key(), defaults.begin().key());
}

TEST(SettingsFile, EveryKeyTheGameReadsIsInTheDefaults) {
  TempHome home;
  auto doc = SettingsFile::Load();
  std::vector<std::string> keys = {"Resolution Width",
                                   "Resolution Height",
                                   "Fullscreen",
                                   "Windowed",
                                   "Volume",
                                   "INPUT_MACRO_CHECK_MAX",
                                   "STICK_HORI_DIAGDEADZONE",
                                   "STICK_INNER_DEADZONE",
                                   "STICK_OUTER_DEADZONE",
                                   "STICK_VERT_DIAGDEADZONE",
                                   "After Image Shader",
                                   "Particle Z Layers"};
  for (const char* action : {"A", "B", "C", "D", "UP", "DOWN", "LEFT", "RIGHT", "SELECT", "PAUSE", "RESET"}) {
    // Eleven actions with three prefixes add 33 keys, such as Saved_A and P2Board_UP.
    for (const char* prefix : {"Saved_", "P2Board_", "Gamepad_"}) keys.push_back(std::string(prefix) + action);
  }
  for (const auto& key : keys) EXPECT_TRUE(doc.contains(key)) << key;
  for (const char* member : {"LightAttack", "MediumAttack", "HeavyAttack", "GritGuard P1", "GritGuard P2"}) {
    EXPECT_TRUE(doc["Particle Z Layers"].contains(member)) << member;
  }
  EXPECT_LE(doc["Resolution Width"].get<int>(), 1920);
  EXPECT_FALSE(doc["Fullscreen"].get<bool>());
  EXPECT_EQ(doc["Volume"].get<int>(), 50);
  EXPECT_EQ(doc["INPUT_MACRO_CHECK_MAX"].get<int>(), 15);
}

TEST(SettingsFile, AnEditMadeWhileTheGameRunsIsSeenByTheNextReader) {
  TempHome home;
  WriteFileText(SettingsPath(home), R"({"Volume": 75})");
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 75);
  // Zero is a value like any other here: it has to come back as 0, not as an absent key, and not
  // as the 75 read before.
  WriteFileText(SettingsPath(home), R"({"Volume": 0})");
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Volume"), 0);
}

TEST(SettingsFile, ReadersConvertOrFallBack) {
  TempHome home;
  WriteFileText(SettingsPath(home),
                R"({"Int": 7, "Float": 7.9, "Neg": -3.7, "True": true, "Text": "x", "Huge": 1e30, "Vast": 1e300})");
  struct Case {
    const char* key;
    // Fractions are cut toward zero, so 7.9 gives 7 and -3.7 gives -3, not -4, and true counts as
    // 1. Text, a missing key and 1e30, which no int can hold, give the fallback -1.
    int expected;
  } cases[] = {{"Int", 7}, {"Float", 7}, {"Neg", -3}, {"True", 1}, {"Text", -1}, {"Missing", -1}, {"Huge", -1}};
  for (const auto& c : cases) EXPECT_EQ(SettingsFile::ReadInt(c.key, -1), c.expected) << c.key;
  EXPECT_FLOAT_EQ(SettingsFile::ReadFloat("Float", 0), 7.9f);
  EXPECT_FLOAT_EQ(SettingsFile::ReadFloat("Text", 2.5f), 2.5f);
  // 1e300 fits the double that the parser stores, so only the step down to float can refuse it.
  EXPECT_FLOAT_EQ(SettingsFile::ReadFloat("Vast", 0.3f), 0.3f) << "past float's range: fallback, not infinity";
  EXPECT_TRUE(SettingsFile::ReadBool("True", false));
  EXPECT_FALSE(SettingsFile::ReadBool("Int", false)) << "bools need a JSON bool";
  EXPECT_EQ(SettingsFile::ReadIntIfPresent("Missing"), std::nullopt);
}

TEST(SettingsFile, BrokenFileIsNeverOverwritten) {
  TempHome home;
  const std::string broken = "{ \"Volume\": 50, oops";
  WriteFileText(SettingsPath(home), broken);
  EXPECT_EQ(SettingsFile::Load(), Defaults()) << "the game runs on the defaults";
  EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 99));
  // Load returns the defaults here, so a Save that went through would put them in place of the
  // player's own text.
  EXPECT_FALSE(SettingsFile::Save(SettingsFile::Load()));
  EXPECT_EQ(ReadFileText(SettingsPath(home)), broken);
  // The caller's fallback is 7, so 50 shows that the value came from the defaults and not from the
  // argument.
  EXPECT_EQ(SettingsFile::ReadInt("Volume", 7), 50);
}

TEST(SettingsFile, WritersChangeOnlyExistingKeysAndKeepOrder) {
  TempHome home;
  WriteFileText(SettingsPath(home), R"({"Zed": 1, "Fullscreen": false, "Ünïcode": "é"})");
  EXPECT_TRUE(SettingsFile::WriteIfPresent("Fullscreen", true));
  EXPECT_FALSE(SettingsFile::WriteIfPresent("Windowed", false)) << "a missing key is not added";
  // The whole document is written anew: the compact input gets an indent of two, "Zed" stays ahead
  // of "Fullscreen" where sorting would swap them, and letters beyond ASCII are written as they
  // are, not as escapes.
  EXPECT_EQ(ReadFileText(SettingsPath(home)), "{\n  \"Zed\": 1,\n  \"Fullscreen\": true,\n  \"Ünïcode\": \"é\"\n}");
  EXPECT_FALSE(std::filesystem::exists(SettingsPath(home).string() + ".tmp"));
}

TEST(SettingsFile, MissingOrBrokenDefaultsCreateNoSettingsFileAndTheGameRunsOnItsBuiltInSettings) {
  const char* damaged[] = {"not json", "[]", nullptr};  // nullptr: no defaults file at all
  for (const char* text : damaged) {
    TempHome home;
    const auto cwd = std::filesystem::current_path();
    const auto work = home.Root() / "work";
    std::filesystem::create_directories(work / "Assets");
    if (text) WriteFileText(work / "Assets" / "DefaultSettings.json", text);
    // The defaults are found by a path relative to the working folder, so moving here puts the
    // damaged file, or none, in place of the shipped one.
    std::filesystem::current_path(work);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SettingsFile::Load(), BuiltInSettings()) << (text ? text : "no file");
    EXPECT_EQ(SettingsFile::ReadInt("Saved_SELECT", -1), 32);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"Assets/DefaultSettings.json\""), std::string::npos) << err;
    EXPECT_NE(err.find("the game runs on its built-in settings"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(SettingsPath(home)));
    EXPECT_FALSE(SettingsFile::WriteIfPresent("Volume", 25)) << "the built-in settings are never saved";
    // Back to where the shipped defaults are, which the rest of this pass and the tests after it
    // find by relative path.
    std::filesystem::current_path(cwd);
    // Once the defaults are readable the file is created.
    SettingsFile::ResetPathForTests();
    EXPECT_TRUE(SettingsFile::Load().is_object());
    EXPECT_TRUE(std::filesystem::exists(SettingsPath(home)));
  }
}

// The built-in settings stand in for the shipped defaults file and must say
// the same, key for key and in its order.
TEST(SettingsFile, TheBuiltInSettingsAreTheShippedDefaults) {
  // Comparing the text also catches what comparing the values would let through, such as 50
  // against 50.0.
  EXPECT_EQ(BuiltInSettings().dump(2), Defaults().dump(2));
}

TEST(SettingsFile, WholeNumbersBeyondThirtyTwoBitsAreRefusedNotWrapped) {
  TempHome home;
  // 4294967328 is 2^32 + 32, so keeping only the low 32 bits would turn it into an ordinary 32,
  // and -4294967296 into 0. 2147483647 is the largest 32-bit int and must still be read.
  WriteFileText(SettingsPath(home), R"({"Big": 4294967328, "Low": -4294967296, "Max": 2147483647})");
  EXPECT_EQ(SettingsFile::ReadInt("Big", -1), -1);
  EXPECT_EQ(SettingsFile::ReadInt("Low", -1), -1);
  EXPECT_EQ(SettingsFile::ReadInt("Max", -1), 2147483647);
}

TEST(SettingsFile, DeepNestingOrAFolderReadAsNoSettingsWithoutCrashing) {
  TempHome home;
  // With 200000 arrays inside one another, code that calls itself once per level, in parsing or in
  // freeing the result, could run out of stack.
  WriteFileText(SettingsPath(home), "{\"Volume\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
  testing::internal::CaptureStderr();
  EXPECT_EQ(SettingsFile::Load(), Defaults());
  EXPECT_EQ(SettingsFile::ReadInt("Volume", 7), 50);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nesting deeper"), std::string::npos);

  // The file has to go first, since a folder cannot be made under a name that is taken.
  std::filesystem::remove(SettingsPath(home));
  std::filesystem::create_directories(SettingsPath(home));
  EXPECT_EQ(SettingsFile::Load(), Defaults());
  EXPECT_FALSE(SettingsFile::Save(nlohmann::ordered_json::object())) << "a folder is not replaced";
}
