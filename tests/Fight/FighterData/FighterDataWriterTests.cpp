// Saving fighter data: the layout of the file and reading it back.
#include <gtest/gtest.h>

#include <set>

#include "Fight/FighterDataReader.h"
#include "Fight/FighterDataWriter.h"
#include "FighterDataTestSupport.h"

namespace {

using namespace FighterDataTest;
using ECS::Fight::FighterData;

// Builds a two-move fighter document in memory, writes it to the scratch folder, loads it, saves
// what was loaded and checks the outcome as text, as parsed JSON or as reloaded data. Document
// makes the source, Load turns a file into fighter data and Save turns fighter data back into
// text, so a test chains them and uses the file name to tell the passes apart. Key order can be
// checked because the JSON type in use keeps insertion order. The unwritable path test skips the
// chain and saves default data.
Json Sprite(const std::string& name, int count) { return {{"Sprite", {name, count}}}; }
Json Tag(const std::string& tag, const Json& arguments = Json::array()) { return {{tag, arguments}}; }

// False, rather than a compile error, when the frame type has no spriteName member: the name
// depends on the template parameter, so a missing member just fails the requirement.
template <typename Frame>
constexpr bool FramesKeepSpriteNames = requires(Frame frame) {
  frame.spriteName;
};

// The keys come out in file order because Json is the ordered variant. The plain nlohmann type
// sorts its keys, which would hide a wrong order in the saved file.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

class FighterDataWriterTest : public FighterDataTestBase {
 protected:
  Json Document() {
    // The arguments cover strings, whole numbers, fractions, a boolean and an empty list, so each
    // kind passes through the writer.
    Json attack = MoveEntry(
        2, "B", "AnyDown",
        Json::array({Sprite("TST_Ani_1001", 2), Tag("AttackIntensity", {"medium"}), Tag("Damage1", {11}),
                     Tag("PushbackOnHit", {1.2, 10}), Tag("PushbackScaling", {0.05}), Tag("ResetsPBScaling", {true}),
                     Tag("CancelOption", {"Idle", 2}), Sprite("TST_Ani_1002", 3),
                     Tag("AdjustAttackBox", {0, 80.0, 36.0, 160.0, 105.0}), Tag("MakeActive"),
                     Sprite("TST_Ani_1003", 4), Tag("BeginRecovery"), Sprite("TST_Ani_1003", 0)}));
    attack["ResourceReqs"] = 12.5;
    attack["CancelExclusive"] = true;
    Json idle = MoveEntry(0, "None", "Neutral", Json::array({Sprite("TST_Ani_0101", 5), Sprite("TST_Ani_0102", 5)}));
    // MoveEntry makes an attack, so the idle move has to clear the flag itself.
    idle["IsAttack"] = false;
    // Idle stands before Body Blow here on purpose: a writer that kept the source order would fail
    // the check on the order of moves.
    Json document = MinimalDocument({{"Idle", idle}, {"Body Blow", attack}});
    document["Block VFX Offset X"] = 70.0;
    document["Block VFX Scale X"] = 250.0;
    document["Block VFX Scale Y"] = 240.0;
    return document;
  }

  // A failed load is recorded with what the loader printed, and the test goes on with default
  // data. ASSERT_TRUE cannot be used here because it returns without a value.
  FighterData Load(const std::filesystem::path& path) {
    testing::internal::CaptureStderr();
    auto data = ECS::Fight::LoadFighterDataFile(path.string());
    // The capture has to end before the result is checked, as googletest allows one stderr capture
    // at a time.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.has_value()) << err;
    return data ? *data : FighterData();
  }

  // Saves `data` under `stem` in the scratch folder and gives back the text.
  std::string Save(const FighterData& data, const std::string& stem) {
    // The path goes in without an extension and the file is read back with one, so the writer must
    // append ".fd" itself.
    EXPECT_TRUE(data.SaveFighterData(Scratch(stem).string()));
    return ReadFileText(Scratch(stem + ".fd"));
  }
};

TEST_F(FighterDataWriterTest, SavedFileHasTheDocumentedLayout) {
  WriteFileText(Scratch("Source.fd"), Document().dump(4));
  const std::string text = Save(Load(Scratch("Source.fd")), "Saved");

  // Without this guard a text shorter than two characters would make size() - 2 wrap round, and
  // substr would throw instead of reporting a failure.
  ASSERT_GE(text.size(), 2u);
  // The 20 characters are the brace and newline (2), four spaces, the quoted key (11), colon and
  // space (2) and the opening quote (1).
  EXPECT_EQ(text.substr(0, 20), "{\n    \"FighterID\": \"");
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  EXPECT_NE(text.substr(text.size() - 3), "}\n\n");

  const Json saved = Json::parse(text);
  // Comparing the whole list catches a missing, an extra and a misplaced key alike.
  EXPECT_EQ(Keys(saved),
            (std::vector<std::string>{"FighterID", "Health", "Maximum Stamina", "Minimum Stamina", "Stamina Generation",
                                      "Exhausted Threshold", "Exhausted Multiplier", "WalkForwardSpeed",
                                      "WalkBackwardSpeed", "Enhanced Threshold", "Enhanced Multiplier", "GG Drain Rate",
                                      "Block VFX Offset X", "Block VFX Scale X", "Block VFX Scale Y", "Moves"}));
  // Moves in byte order of their names, whatever the source order.
  EXPECT_EQ(Keys(saved["Moves"]), (std::vector<std::string>{"Body Blow", "Idle"}));
  EXPECT_EQ(Keys(saved["Moves"]["Body Blow"]),
            (std::vector<std::string>{"InputPriority", "ButtonReqs", "StickReqs", "ResourceReqs", "IsAttack",
                                      "CancelExclusive", "Frames"}));
  // Floats keep a fraction so they read back as floats, and stay short.
  EXPECT_NE(text.find("\"Health\": 120.0,"), std::string::npos);
  EXPECT_NE(text.find("\"Stamina Generation\": 0.25,"), std::string::npos);
  EXPECT_NE(text.find("\"ResourceReqs\": 12.5,"), std::string::npos);
  // Each frame element on a line of its own, as the shipped files have them.
  EXPECT_NE(text.find("\"Frames\": [\n                {\"Sprite\": [\"TST_Ani_1001\", 2]},\n"
                      "                {\"AttackIntensity\": [\"medium\"]},\n"),
            std::string::npos)
      << text;
}

TEST_F(FighterDataWriterTest, SaveThenLoadGivesTheSameStatisticsAndMoves) {
  WriteFileText(Scratch("Source.fd"), Document().dump(4));
  const FighterData original = Load(Scratch("Source.fd"));
  Save(original, "Saved");
  const FighterData back = Load(Scratch("Saved.fd"));

  EXPECT_EQ(back.fighterId, original.fighterId);
  EXPECT_FLOAT_EQ(back.health, original.health);
  EXPECT_FLOAT_EQ(back.stamina.generation, original.stamina.generation);
  EXPECT_FLOAT_EQ(back.stamina.enhancedMultiplier, original.stamina.enhancedMultiplier);
  EXPECT_FLOAT_EQ(back.ggDrainRate, original.ggDrainRate);
  // These three are compared with the numbers set in Document, not with the original, so a loader
  // that dropped them on both passes would still be noticed.
  EXPECT_FLOAT_EQ(back.blockEffectOffsetX, 70.0f);
  EXPECT_FLOAT_EQ(back.blockEffectScale.x, 250.0f);
  EXPECT_FLOAT_EQ(back.blockEffectScale.y, 240.0f);
  // Equal counts, with every original name found below, mean that no move was lost or added.
  ASSERT_EQ(back.moves.byName.size(), original.moves.byName.size());

  for (const auto& [name, move] : original.moves.byName) {
    SCOPED_TRACE(name);
    const auto* read = back.moves.FindByName(name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->inputPriority, move.inputPriority);
    EXPECT_EQ(read->buttonReq, move.buttonReq);
    EXPECT_EQ(read->stickReq, move.stickReq);
    EXPECT_EQ(read->isAttack, move.isAttack);
    EXPECT_EQ(read->cancelExclusive, move.cancelExclusive);
    EXPECT_FLOAT_EQ(read->resourceReq, move.resourceReq);
    const auto& a = move.GetAnimation();
    const auto& b = read->GetAnimation();
    ASSERT_EQ(b.eventLists.size(), a.eventLists.size());
    // The lists are held by pointer, so they are dereferenced to compare the events and not the
    // addresses.
    for (std::size_t i = 0; i < a.eventLists.size(); ++i) EXPECT_EQ(*b.eventLists[i], *a.eventLists[i]);
    // A clip whose last frame carries events comes back one frame longer.
    const bool lastHasEvents = !a.frames.empty() && a.frames.back().eventList != 0;
    ASSERT_EQ(b.frames.size(), a.frames.size() + (lastHasEvents ? 1 : 0));
    // The loop runs over the original's frames, which leaves out the extra frame at the end of the
    // reloaded clip.
    for (std::size_t i = 0; i < a.frames.size(); ++i) EXPECT_EQ(b.frames[i].eventList, a.frames[i].eventList);
    EXPECT_EQ(read->summary.startup, move.summary.startup);
    EXPECT_EQ(read->summary.active, move.summary.active);
  }
}

TEST_F(FighterDataWriterTest, SecondRoundTripChangesNothing) {
  WriteFileText(Scratch("Source.fd"), Document().dump(4));
  const std::string first = Save(Load(Scratch("Source.fd")), "First");
  const std::string second = Save(Load(Scratch("First.fd")), "Second");
  const std::string third = Save(Load(Scratch("Second.fd")), "Third");
  // The first text is not compared, since reloading it can lengthen a clip by one frame. That
  // added frame must not cause another one on the next pass.
  EXPECT_EQ(third, second);
  EXPECT_NE(first.find("\"Frames\""), std::string::npos);
}

// A texture that failed to load must not cost the file its sprite name.
TEST_F(FighterDataWriterTest, SpritesWhoseTextureIsMissingKeepTheirNames) {
  // The test body is no template, so both branches are compiled whatever the condition. Neither
  // may name spriteName directly, or the build breaks for a frame type without it.
  if constexpr (!FramesKeepSpriteNames<ECS::Render::Animation::AnimationFrame>) {
    GTEST_SKIP() << "animation frames carry no requested sprite name yet";
  } else {
    WriteFileText(Scratch("Source.fd"), Document().dump(4));
    const std::string text = Save(Load(Scratch("Source.fd")), "Saved");
    std::set<std::string> names;
    const Json saved = Json::parse(text);  // held, so the loop does not walk a destroyed temporary
    for (const auto& [move, entry] : saved["Moves"].items()) {
      for (const auto& element : entry["Frames"]) {
        // Event elements have no "Sprite" key, and operator[] on a const object must not be given
        // a missing key, so contains has to come first.
        if (element.contains("Sprite")) names.insert(element["Sprite"][0].get<std::string>());
      }
    }
    EXPECT_EQ(names,
              (std::set<std::string>{"TST_Ani_0101", "TST_Ani_0102", "TST_Ani_1001", "TST_Ani_1002", "TST_Ani_1003"}));
  }
}

TEST_F(FighterDataWriterTest, UnwritablePathIsReported) {
  FighterData data;
  testing::internal::CaptureStderr();
  // The folder does not exist and the writer is not expected to create it: the call returns false
  // and also says so on stderr.
  EXPECT_FALSE(data.SaveFighterData((Scratch("no-such-folder") / "X").string()));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be written"), std::string::npos);
}

}  // namespace
