// Palette files: reading rules, the cache and the uniform upload order.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameAreas.h"
#include "Platform/CompilerQuirks.h"
#include "Support/RenderTestSupport.h"
#include "ZOLTengine/Assets/Palettes/Palette.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Core/EngineSlots.h"

namespace Palettes = Assets::Palettes;

namespace {

// Checks how palette JSON becomes named entries of a colour plus a leniency, how loaded palettes
// are cached, and in which order they reach the shader as uniforms. Some tests parse text
// directly; the others write files into a scratch folder that SetUp makes the palette root, then
// load them by name. The uniform tests read the recorded GL calls back, so they clear that record
// just before the upload they check. The cache outlives a single test, so it is reset on both
// sides of each one.
class PaletteTest : public RecordedRenderTest {
 protected:
  void SetUp() override {
    RecordedRenderTest::SetUp();
    const char* home = std::getenv("TORVANE_TEST_HOME");
    folder = std::filesystem::path(home ? home : "/tmp") / "palettes";
    // One test writes a NoSuchPalette file after asking for it in vain. Left on disk, it would be
    // found by the next run's first request.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Palettes::ResetPalettesForTests(folder.string() + "/");
  }
  void TearDown() override {
    Palettes::ResetPalettesForTests();
    RecordedRenderTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // asks for the palette.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }

  std::filesystem::path folder;
};

// The first four values are the colour and the fifth is the leniency; missing ones stay 0 and
// later ones are ignored, so "seven" gives 1, 2, 3, 4 and leniency 7. Booleans count as 1 or 0,
// null and strings as 0, and a bare number fills only the first component. An object's values are
// taken in key order, not file order: b:2, a:1 still yields 1, 2.
TEST_F(PaletteTest, EntriesFollowTheFileRules) {
  struct Case {
    const char* member;
    glm::vec4 color;
    float leniency;
  };
  const auto good = Palettes::ParsePaletteText(R"({
    "three": [0.1, 0.2, 0.3],
    "seven": [1, 2, 3, 4, 5, 6, 7],
    "five": [0.5, 0.25, 1.0, 1, 0.01],
    "bools": [true, false, true, true],
    "single": 0.75,
    "object": {"b": 2, "a": 1, "c": 3, "d": 4, "e": 0.5},
    "null": null,
    "text": [1, "x", 3, 4]})",
                                               "test.json");
  for (const Case& c : {Case{"three", {0.1f, 0.2f, 0.3f, 0.0f}, 0.0f}, Case{"seven", {1, 2, 3, 4}, 7.0f},
                        Case{"five", {0.5f, 0.25f, 1.0f, 1.0f}, 0.01f}, Case{"bools", {1, 0, 1, 1}, 0.0f},
                        Case{"single", {0.75f, 0, 0, 0}, 0.0f}, Case{"object", {1, 2, 3, 4}, 0.5f},
                        Case{"null", {0, 0, 0, 0}, 0.0f}, Case{"text", {1, 0, 3, 4}, 0.0f}}) {
    ASSERT_TRUE(good.count(c.member)) << c.member;
    EXPECT_EQ(good.at(c.member).color, c.color) << c.member;
    EXPECT_FLOAT_EQ(good.at(c.member).leniency, c.leniency) << c.member;
  }
}

TEST_F(PaletteTest, ArrayRootIsKeyedByPositionAndRepeatedMembersKeepTheFirst) {
  const auto byPosition = Palettes::ParsePaletteText("[[1,0,0,1], [0,1,0,1, 0.2]]", "a.json");
  ASSERT_EQ(byPosition.size(), 2u);
  EXPECT_EQ(byPosition.at("0").color, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(byPosition.at("1").leniency, 0.2f);

  const auto repeated = Palettes::ParsePaletteText(R"({"a": [1,1,1,1], "b": [2], "a": [3,3,3,3]})", "r.json");
  ASSERT_EQ(repeated.size(), 2u);
  EXPECT_EQ(repeated.at("a").color, glm::vec4(1, 1, 1, 1));
}

// Keys are compared as text, so "10" and "11" come before "2" and array slot 2 holds entry 10.
// Each entry's red value is its own number, which lets the uploaded colour show which entry landed
// in a slot.
TEST_F(PaletteTest, ScanAndKeyUniformsFollowByteOrder) {
  std::string text = "{";
  // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
  GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
  for (int i = 0; i < 12; ++i)
    text += (i ? "," : "") + ("\"" + std::to_string(i) + "\": [" + std::to_string(i) + ", 0, 0, 1, 0.5]");
  GCC12_FALSE_ALARM_END
  Write("Twelve", text + "}");
  auto palette = Palettes::GetOrLoadPalette("Twelve");
  ASSERT_TRUE(palette);

  Assets::Shaders::Shader shader("/dev/null", "/dev/null");
  gl.ClearCalls();
  palette->ApplyToShader(&shader, true);
  const std::vector<int> order{0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9};
  const auto colors = gl.FindUniform("scanColor[0]");
  ASSERT_EQ(colors.size(), 1u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto color = gl.FindUniform("scanColor[" + std::to_string(i) + "]");
    const auto leniency = gl.FindUniform("scanLeniency[" + std::to_string(i) + "]");
    ASSERT_EQ(color.size(), 1u) << i;
    ASSERT_EQ(leniency.size(), 1u) << i;
    EXPECT_EQ(color[0]->floats, (std::vector<float>{static_cast<float>(order[i]), 0, 0, 1})) << i;
    EXPECT_EQ(leniency[0]->floats, std::vector<float>{0.5f}) << i;
  }
  // A scan upload must leave the key uniforms alone.
  EXPECT_TRUE(gl.FindUniform("keyColor[0]").empty());

  gl.ClearCalls();
  palette->ApplyToShader(&shader, false);
  EXPECT_EQ(gl.Count("Uniform4f"), 12u);
  // Key colours are sent without their leniency, although every entry here has one.
  EXPECT_EQ(gl.Count("Uniform1f"), 0u);
  EXPECT_EQ(gl.FindUniform("keyColor[2]")[0]->floats[0], 10.0f);

  gl.ClearCalls();
  palette->ApplyToShader(nullptr, true);  // no program: nothing
  EXPECT_TRUE(gl.calls.empty());
}

// A failed lookup is cached too: GetOrLoadPalette returns nothing while FindPalette still has the
// record.
TEST_F(PaletteTest, MissingOrEmptyPalettesCountAsNotFoundAndAreReadOnce) {
  Write("Empty", "{}");
  Write("Default", R"({"0": [1, 1, 1, 1]})");
  for (const char* name : {"NoSuchPalette", "Empty"}) {
    EXPECT_FALSE(Palettes::GetOrLoadPalette(name)) << name;
    ASSERT_TRUE(Palettes::FindPalette(name)) << name;  // cached all the same
  }
  const std::size_t cached = Palettes::GetPaletteCache().size();
  // A file that appears later is not read again: the first answer stands.
  Write("NoSuchPalette", R"({"0": [1, 0, 0, 1]})");
  EXPECT_FALSE(Palettes::GetOrLoadPalette("NoSuchPalette"));
  EXPECT_EQ(Palettes::GetPaletteCache().size(), cached);

  // The callers' fallback then finds "Default".
  auto chosen = Palettes::GetOrLoadPalette("Empty");
  if (!chosen) chosen = Palettes::GetOrLoadPalette("Default");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "Default");
  // Compares the handles, not the contents: a repeated request must return the same palette.
  EXPECT_EQ(Palettes::GetOrLoadPalette("Default"), chosen);
}

TEST_F(PaletteTest, BrokenFileNamesItselfAndReadsAsNotFound) {
  Write("Broken", R"({"0": [1, 0, )");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Palettes::GetOrLoadPalette("Broken"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Broken.json"), std::string::npos) << err;
}

// A reader that recurses once per bracket could exhaust the stack at 200000 levels. The text is
// well formed, so the refusal has to come from the depth alone.
TEST_F(PaletteTest, NestingNoPaletteNeedsIsRefusedWithoutCrashing) {
  testing::internal::CaptureStderr();
  const auto entries =
      Palettes::ParsePaletteText("{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "deep.json");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(entries.empty());
  EXPECT_NE(err.find("deep.json"), std::string::npos) << err;
}

TEST_F(PaletteTest, StartupPalettesGoOnTheModelProgramScanFirst) {
  Write("ScanningPalette", R"({"00": [1, 0, 1, 1, 0.01], "01": [0, 1, 1, 1, 0.01]})");
  Write("Kickboxer1", R"({"00": [0.2, 0.2, 0.2, 1], "01": [0.9, 0.9, 0.9, 1]})");
  Assets::Shaders::Shader shader("/dev/null", "/dev/null");
  // The slots are shared by the whole process, so they are emptied before installing and again
  // after the call, leaving nothing for later tests.
  Join::EmptyAllSlots();
  InstallGameAreas();
  gl.ClearCalls();
  GetEngineSlots().game.palettes(shader);
  Join::EmptyAllSlots();
  std::vector<std::string> names;
  for (const GLCall& call : gl.calls) {
    // Finding the prefix at position 0 keeps only uniform uploads. Two entries in each palette
    // give six names: a colour and a leniency for each scan entry, then two key colours.
    if (call.name.rfind("Uniform", 0) == 0) names.push_back(call.text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"scanColor[0]", "scanLeniency[0]", "scanColor[1]", "scanLeniency[1]",
                                             "keyColor[0]", "keyColor[1]"}));
  for (const GLCall& call : gl.calls) {
    if (call.name.rfind("Uniform", 0) == 0) {
      EXPECT_EQ(call.program, shader.program);
    }
  }
}

}  // namespace
