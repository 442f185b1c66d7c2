// Text: glyph loading, layout rules and the text pass, on the recording GL table.
#include <cstring>
#include <string>
#include <vector>

#include "Support/RenderTestSupport.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using namespace ECS::Render::Text;

namespace {

// Glyphs of round numbers: 'A' 10 wide, 20 rows, bearing (1, 15), advance 12;
// 'B' 6 wide, advance 8; the tab advances 5; the newline has 30 rows, top 25.
GlyphMap SyntheticGlyphs() {
  GlyphMap g;
  g['A'] = {101, {10, 20}, {1, 15}, 12 * 64};
  g['B'] = {102, {6, 20}, {0, 15}, 8 * 64};
  g['\t'] = {0, {0, 0}, {0, 0}, 5 * 64 + 63};  // the fraction of a pixel is dropped
  g['\n'] = {0, {0, 30}, {0, 25}, 0};
  return g;
}

float Left(const GlyphQuad& q) { return q.vertices[4]; }   // (x, y) of the second vertex
float Bottom(const GlyphQuad& q) { return q.vertices[5]; }

TEST(TextLayout, QuadsFollowBearingsAndAdvances) {
  GlyphMap glyphs = SyntheticGlyphs();
  const auto quads = LayoutTextString("AB", glyphs, {100.0f, 50.0f}, 2.0f, 0, {0.0f, 0.0f});
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture, 101u);
  EXPECT_EQ(Left(quads[0]), 102.0f);          // 100 + 1 * 2
  EXPECT_EQ(Bottom(quads[0]), 40.0f);         // 50 - (20 - 15) * 2
  EXPECT_EQ(quads[0].vertices[0], 102.0f);    // top-left: (x, y + h, 0, 0)
  EXPECT_EQ(quads[0].vertices[1], 80.0f);
  EXPECT_EQ(quads[0].vertices[20], 122.0f);   // top-right x = x + w
  EXPECT_EQ(Left(quads[1]), 124.0f);          // after one advance of 12 * 2
}

TEST(TextLayout, JustificationShiftsEachLineByItsOwnWidth) {
  struct Case {
    int justification;
    float firstLine, secondLine;  // left edge of each line's first quad
  };
  // Line 1 "AA" ends at 24, line 2 "A" at 12 (from x = 0).
  for (const Case& c : {Case{0, 1.0f, 1.0f}, Case{1, -11.0f, -5.0f}, Case{2, -23.0f, -11.0f}, Case{7, 1.0f, 1.0f}}) {
    GlyphMap glyphs = SyntheticGlyphs();
    const auto quads = LayoutTextString("AA\nA", glyphs, {0.0f, 0.0f}, 1.0f, c.justification, {0.0f, 4.0f});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(Left(quads[0]), c.firstLine) << c.justification;
    EXPECT_EQ(Left(quads[2]), c.secondLine) << c.justification;
    // The new line drops by the newline glyph's rows + spacing.y + top bearing.
    EXPECT_EQ(Bottom(quads[2]), Bottom(quads[0]) - (30.0f + 4.0f + 25.0f)) << c.justification;
  }
}

TEST(TextLayout, TabsStopEveryThreeTabAdvancesFromTheLineStart) {
  struct Case {
    std::string text;
    float bLeft;
  };
  // Tab stops every 15 from x = 10: a tab at the line start moves one full stop.
  for (const Case& c : {Case{"\tB", 25.0f}, Case{"A\tB", 25.0f}, Case{"AA\tB", 40.0f}, Case{"A\t\tB", 40.0f},
                        Case{"A\nA\tB", 25.0f}}) {
    GlyphMap glyphs = SyntheticGlyphs();
    const auto quads = LayoutTextString(c.text, glyphs, {10.0f, 0.0f}, 1.0f, 0, {0.0f, 0.0f});
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(Left(quads.back()), c.bLeft) << c.text;
  }
}

TEST(TextLayout, UnknownCharactersGetAnEmptyGlyph) {
  GlyphMap glyphs = SyntheticGlyphs();
  const std::string text = std::string("A") + static_cast<char>(0xC3) + "zA";
  const auto quads = LayoutTextString(text, glyphs, {0.0f, 0.0f}, 1.0f, 0, {0.0f, 0.0f});
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(Left(quads[3]), 13.0f);  // no advance for the two unknown characters
  EXPECT_TRUE(glyphs.count('z'));
  EXPECT_TRUE(glyphs.count(static_cast<char>(0xC3)));
  EXPECT_EQ(glyphs['z'].texture, 0u);
}

class TextRendererTest : public RecordedRenderTest {
 protected:
  void SetUp() override {
    RecordedRenderTest::SetUp();
    ResetFontsForTests();
  }
  void TearDown() override {
    ResetFontsForTests();
    RecordedRenderTest::TearDown();
  }
  Assets::Shaders::Shader shader{"/dev/null", "/dev/null"};
};

TEST_F(TextRendererTest, TheDefaultFontLoadsAndASecondLoadMakesNoTextures) {
  InitTextRendering();
  const GlyphMap& defaults = GetDefaultGlyphs();
  ASSERT_EQ(defaults.size(), 128u) << "Assets/Fonts/BebasNeue-Regular.ttf did not load";
  EXPECT_GT(defaults.at('A').size.y, 20);
  EXPECT_GT(defaults.at('A').advance, 0u);
  EXPECT_EQ(gl.Count("GenTextures"), 128u);
  const auto unpack = gl.Find("PixelStorei");
  ASSERT_FALSE(unpack.empty());
  EXPECT_EQ(unpack[0]->ints, (std::vector<long long>{GL_UNPACK_ALIGNMENT, 1}));

  auto entity = MakeEntity("Label");
  entity->AddComponent<ECS::Transforms::Transform2D>();
  auto text = entity->AddComponent<TextRenderer>();
  gl.ClearCalls();
  text->SetFont("BebasNeue-Regular");
  text->SetScale(0.5f);
  text->SetFont("BebasNeue-Regular");
  EXPECT_EQ(gl.Count("GenTextures"), 0u) << "glyphs already made are shared, not made again";
  EXPECT_EQ(text->glyphs.at('A').texture, defaults.at('A').texture);
  EXPECT_NE(text->face, nullptr);

  // A font that cannot be opened changes nothing and is reported by name,
  // once however many texts ask for it.
  const GlyphMap before = text->glyphs;
  testing::internal::CaptureStderr();
  text->SetFont("NoSuchFont");
  text->SetScale(2.0f);
  MakeEntity("Other")->AddComponent<TextRenderer>()->SetFont("NoSuchFont");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Font \"NoSuchFont\": \"./Assets/Fonts/NoSuchFont.ttf\" cannot be opened as a font; its text is not "
            "drawn.\n");
  EXPECT_EQ(text->glyphs.size(), before.size());
  EXPECT_EQ(text->fontName, "NoSuchFont");
}

TEST_F(TextRendererTest, ASecondFontLeavesTheGlyphsAsTheyWere) {
  auto renderer = MakeEntity("Label")->AddComponent<TextRenderer>();
  renderer->glyphs = SyntheticGlyphs();
  InitTextRendering();
  renderer->SetFont("BebasNeue-Regular");
  EXPECT_EQ(renderer->glyphs.at('A').texture, 101u);
  EXPECT_EQ(renderer->glyphs.at('A').advance, 12u * 64u);
  EXPECT_EQ(renderer->glyphs.size(), 128u);  // codes it lacked are added
}

TEST_F(TextRendererTest, DrawPlacesTheTextAtItsOwnerAndSkipsInactiveOwners) {
  auto entity = MakeEntity("Label");
  entity->AddComponent<ECS::Transforms::Transform2D>()->position = {100.0f, -50.0f};
  auto text = entity->AddComponent<TextRenderer>();
  ASSERT_TRUE(text->ownerTransform);
  text->glyphs = SyntheticGlyphs();
  text->SetText("AB");
  text->SetPosition({10.0f, 5.0f});
  text->SetColor({0.25f, 0.5f, 1.0f});

  gl.ClearCalls();
  DrawTextRenderers(shader);
  ASSERT_EQ(gl.Count("DrawArrays"), 2u);
  EXPECT_EQ(gl.FindUniform("textColor")[0]->floats, (std::vector<float>{0.25f, 0.5f, 1.0f}));
  const auto uploads = gl.Find("BufferSubData");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0]->data.size(), 96u);
  float x = 0.0f;
  std::memcpy(&x, uploads[0]->data.data() + 16, sizeof(float));  // second vertex x
  EXPECT_EQ(x, 111.0f);
  const auto allocations = gl.Find("BufferData");
  ASSERT_EQ(allocations.size(), 1u);
  EXPECT_EQ(allocations[0]->ints[1], 96);

  entity->SetActive(false);
  gl.ClearCalls();
  DrawTextRenderers(shader);
  EXPECT_TRUE(gl.calls.empty());

  // An empty text draws nothing but still sets its colour.
  entity->SetActive(true);
  text->SetText("");
  gl.ClearCalls();
  DrawTextRenderers(shader);
  EXPECT_EQ(gl.Count("DrawArrays"), 0u);
  EXPECT_EQ(gl.FindUniform("textColor").size(), 1u);
}

TEST_F(TextRendererTest, DebugItemsAreKeptUntilCleared) {
  InitTextRendering();
  QueueDebugText("P1", {5.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 1.0f});
  ASSERT_EQ(GetDebugTextList().size(), 1u);
  Event(EventNames::ClearDebugItems, 0).Send();
  EXPECT_TRUE(GetDebugTextList().empty());
  gl.ClearCalls();
  Event(EventNames::DrawDebugItems, 0).Send();  // nothing queued: nothing drawn
  EXPECT_EQ(gl.Count("DrawArrays"), 0u);
}

}  // namespace
