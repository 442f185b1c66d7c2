// Reading fighter data: how frames and events are rebuilt, the fallbacks,
// and the refusal of broken files.
#include <gtest/gtest.h>

#include <functional>

#include "Fight/FighterDataReader.h"
#include "FighterDataTestSupport.h"

namespace {

using namespace FighterDataTest;
using ECS::Fight::FighterDataIssues;
using ECS::Fight::FightMove;
using ECS::Fight::ReadFightMove;

// Tests take one of two ways in: Read hands a single move to the reader straight from memory and
// inspects the collected issues, while Write puts a whole document on disk for LoadCaptured, which
// checks the printed text. Checks that span several moves, or that name the file, need the second
// way.
class FighterDataReaderTest : public FighterDataTestBase {
 protected:
  std::filesystem::path Write(const std::string& fileName, const Json& document) {
    const auto path = Scratch(fileName);
    // Json here is ordered_json, so the file lists its members in the order the test added them.
    // Tests about which of two moves comes first rely on that.
    WriteFileText(path, document.dump(4) + "\n");
    return path;
  }

  // Reads one move from a frames array, collecting its issues; unless told,
  // a move that only animates.
  std::optional<FightMove> Read(const Json& frames, FighterDataIssues& issues, bool attack = false) {
    Json entry = MoveEntry(1, "A", "Any", frames);
    // MoveEntry marks its entry as an attack. Overwriting the flag keeps the missing-recovery
    // warning out of tests that expect a clean read of frames without "BeginRecovery".
    entry["IsAttack"] = attack;
    // Captured only to keep the test output quiet; the text is dropped because callers judge the
    // result by `issues`.
    testing::internal::CaptureStderr();
    auto move = ReadFightMove("Probe", entry, &issues);
    testing::internal::GetCapturedStderr();
    return move;
  }
};

// A brace list becomes a JSON object when each of its elements is a pair headed by a string,
// otherwise an array. So Sprite("TST_Ani_0101", 3) gives {"Sprite": ["TST_Ani_0101", 3]}: the
// outer list is an object and the inner one an array.
Json Sprite(const std::string& name, int count) { return {{"Sprite", {name, count}}}; }
// A tag without arguments still gets an empty array, because the reader refuses a member whose
// value is not an array.
Json Tag(const std::string& tag, const Json& arguments = Json::array()) { return {{tag, arguments}}; }

// Matches a part of the text, so a test pins only the telling words of a message. An empty list
// gives false.
bool Mentions(const std::vector<ECS::Fight::FighterDataIssue>& issues, const std::string& text) {
  for (const auto& issue : issues) {
    if (issue.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// A sprite with count n stands for n frames, and the events written after it land on the last of
// those frames once a further sprite follows. Frames refer to their events by number, counting the
// clip's lists from 1.
TEST_F(FighterDataReaderTest, FramesAndEventListsAreRebuiltAsTheFileOrdersThem) {
  struct Case {
    const char* what;
    Json frames;
    std::vector<int> eventListPerFrame;  // 0: no events
    // Counts the lists the clip holds, not those in use. In the first case it is 2 although no
    // frame refers to list 1.
    std::size_t eventLists;
    const char* warning;  // nullptr: none expected
  };
  // In the first case the runs of 3 and 2 give five frames. "Damage1" becomes list 1 with no frame
  // to carry it, and "MakeActive" becomes list 2 on frame 3, the last of the first run. In the
  // case closing with a count of 0, the run of 2 carries list 1 on its second frame and the
  // closing sprite adds a third frame, hence 0, 1, 0.
  const Case cases[] = {
      {"events before any frame stay unattached",
       Json::array({Tag("Damage1", {8}), Sprite("TST_Ani_0101", 3), Tag("MakeActive"), Sprite("TST_Ani_0102", 2)}),
       {0, 0, 2, 0, 0},
       2,
       "before the first \"Sprite\""},
      {"events after the last sprite are dropped",
       Json::array({Sprite("TST_Ani_0101", 3), Tag("MakeActive"), Sprite("TST_Ani_0102", 2), Tag("BeginRecovery")}),
       {0, 0, 1, 0, 0},
       1,
       "after the last \"Sprite\""},
      {"a closing count of 0 keeps waiting events on one more frame",
       Json::array({Sprite("TST_Ani_0101", 2), Tag("MakeActive"), Sprite("TST_Ani_0101", 0)}),
       {0, 1, 0},
       1,
       nullptr},
      {"a count of 0 without events adds nothing",
       Json::array({Sprite("TST_Ani_0101", 2), Sprite("TST_Ani_0102", 0), Sprite("TST_Ani_0103", 1)}),
       {0, 0, 0},
       0,
       nullptr},
      {"two lists on consecutive runs",
       Json::array({Sprite("TST_Ani_0101", 1), Tag("Damage1", {5}), Sprite("TST_Ani_0102", 1), Tag("MakeActive"),
                    Sprite("TST_Ani_0103", 1)}),
       {1, 2, 0},
       2,
       nullptr},
      {"only the first member of an element is read",
       Json::array({Json{{"Sprite", {"TST_Ani_0101", 2}}, {"MakeActive", Json::array()}}, Sprite("TST_Ani_0101", 1)}),
       {0, 0, 0},
       0,
       "only \"Sprite\" is read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FighterDataIssues issues;
    const auto move = Read(c.frames, issues);
    ASSERT_TRUE(move.has_value());
    // Every oddity in the table is at most a warning: the move must still be read, with no error
    // collected.
    EXPECT_TRUE(issues.errors.empty());
    const auto& clip = move->GetAnimation();
    std::vector<int> lists;
    for (const auto& frame : clip.frames) lists.push_back(frame.eventList);
    EXPECT_EQ(lists, c.eventListPerFrame);
    EXPECT_EQ(clip.eventLists.size(), c.eventLists);
    // Neither the loop flag nor the clip name is written in the frames: the clip loops by default
    // and takes the name of its move.
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.name, "Probe");
    if (c.warning) {
      EXPECT_TRUE(Mentions(issues.warnings, c.warning));
    } else {
      // A case without an expected text must give no warning of any kind, not merely lack a
      // particular one.
      EXPECT_TRUE(issues.warnings.empty());
    }
  }
}

// An attack that never begins its recovery keeps its boxes out and its
// counter window open to the end; one dropped after the last sprite counts
// as missing.
TEST_F(FighterDataReaderTest, AnAttackWithoutBeginRecoveryIsWarnedAbout) {
  struct Case {
    const char* what;
    Json frames;
    bool warned;
  };
  const Case cases[] = {
      {"recovery begins",
       Json::array({Sprite("TST_Ani_0101", 2), Tag("MakeActive"), Sprite("TST_Ani_0102", 2), Tag("BeginRecovery"),
                    Sprite("TST_Ani_0103", 3)}),
       false},
      {"no recovery", Json::array({Sprite("TST_Ani_0101", 2), Tag("MakeActive"), Sprite("TST_Ani_0102", 2)}), true},
      {"recovery dropped after the last sprite",
       Json::array({Sprite("TST_Ani_0101", 2), Tag("MakeActive"), Sprite("TST_Ani_0102", 2), Tag("BeginRecovery")}),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FighterDataIssues issues;
    ASSERT_TRUE(Read(c.frames, issues, true).has_value());
    // Only this one warning is compared. The last case also draws the warning about events after
    // the last sprite, so demanding an otherwise empty list would fail.
    EXPECT_EQ(Mentions(issues.warnings, "no \"BeginRecovery\""), c.warned);
  }
}

// The members of an object are read in file order as if they were array elements. The run of 2,
// the tag and the run of 1 give three frames, with "MakeActive" as list 1 on the second, which is
// index 1.
TEST_F(FighterDataReaderTest, FramesMayBeAnObjectWhoseNamesAreIgnored) {
  FighterDataIssues issues;
  const Json frames = {
      {"first", Sprite("TST_Ani_0101", 2)}, {"x", Tag("MakeActive")}, {"y", Sprite("TST_Ani_0101", 1)}};
  const auto move = Read(frames, issues);
  ASSERT_TRUE(move.has_value());
  ASSERT_EQ(move->GetAnimation().frames.size(), 3u);
  EXPECT_EQ(move->GetAnimation().frames[1].eventList, 1);
}

// The JSON spelling decides the type: 30 is an int and 30.0 a float, and neither is converted to
// the other. Seven arguments are written for "OnHitState" and four survive, so those after a
// skipped one would move up a place.
TEST_F(FighterDataReaderTest, ArgumentsTakeTheirKindFromJson) {
  FighterDataIssues issues;
  const auto move =
      Read(Json::array({Sprite("TST_Ani_0101", 1),
                        Tag("OnHitState", Json::array({30, 30.0, "s", true, nullptr, {1}, Json::object()})),
                        Tag("PushbackOnHit", {30.0, 10}), Sprite("TST_Ani_0101", 1)}),
           issues);
  ASSERT_TRUE(move.has_value());
  // Both tags stand between the same two sprites and therefore share one list, in the order
  // written. The reference stays valid only as long as `move` holds the clip.
  const auto& list = *move->GetAnimation().eventLists.at(0);
  ASSERT_EQ(list.size(), 2u);
  const auto& args = list[0].second;
  ASSERT_EQ(args.size(), 4u);  // null, array and object are skipped
  EXPECT_EQ(std::get<int>(args[0]), 30);
  EXPECT_FLOAT_EQ(std::get<float>(args[1]), 30.0f);
  EXPECT_EQ(std::get<std::string>(args[2]), "s");
  EXPECT_EQ(std::get<bool>(args[3]), true);
  EXPECT_EQ(list[1].first, AnimEventTag::PushbackOnHit);
  // "PushbackOnHit" needs this mix of a float and an int; the same tag with a plain 30 in first
  // place is among the refused cases further down.
  EXPECT_FLOAT_EQ(std::get<float>(list[1].second[0]), 30.0f);
  EXPECT_EQ(std::get<int>(list[1].second[1]), 10);
}

// Unknown names do not refuse the move, but the two fields fall back differently: a button to
// None, a stick to AnyNonNeutral. An absent flag reads as false and an absent cost as 0.
TEST_F(FighterDataReaderTest, MoveEntryFallbacks) {
  struct Case {
    const char* what;
    // Edits an entry built afresh for each case, so changes do not add up from one case to the
    // next.
    std::function<void(Json&)> change;
    ButtonReq button;
    StickReq stick;
    bool isAttack, cancelExclusive;
    float resource;
  };
  const Case cases[] = {
      {"unchanged entry", [](Json&) {}, ButtonReq::A, StickReq::Any, true, false, 0.0f},
      {"unknown button reads as None", [](Json& e) { e["ButtonReqs"] = "Q"; }, ButtonReq::None, StickReq::Any, true,
       false, 0.0f},
      {"lower-case motion reads as AnyNonNeutral", [](Json& e) { e["StickReqs"] = "qcf"; }, ButtonReq::A,
       StickReq::AnyNonNeutral, true, false, 0.0f},
      {"flags default to false", [](Json& e) { e.erase("IsAttack"); }, ButtonReq::A, StickReq::Any, false, false, 0.0f},
      {"exclusive and costly",
       [](Json& e) {
         e["CancelExclusive"] = true;
         // Written as an int on purpose of the check: a cost accepts any JSON number and is held
         // as a float, unlike event arguments, where an int cannot stand in for a float.
         e["ResourceReqs"] = 25;
       },
       ButtonReq::A, StickReq::Any, true, true, 25.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json entry = MoveEntry(3, "A", "Any", Json::array({Sprite("TST_Ani_0101", 1)}));
    c.change(entry);
    testing::internal::CaptureStderr();
    // Called without an issue list, which the reader must accept as well.
    const auto move = ReadFightMove("Probe", entry);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->buttonReq, c.button);
    EXPECT_EQ(move->stickReq, c.stick);
    EXPECT_EQ(move->isAttack, c.isAttack);
    EXPECT_EQ(move->cancelExclusive, c.cancelExclusive);
    EXPECT_FLOAT_EQ(move->resourceReq, c.resource);
    EXPECT_EQ(move->inputPriority, 3);
    EXPECT_EQ(move->GetName(), "Probe");
  }
}

TEST_F(FighterDataReaderTest, StatisticsAndOptionalKeys) {
  Json document = MinimalDocument();
  // An int is enough for a statistic and arrives as 60.0.
  document["Block VFX Offset X"] = 60;
  document["Block VFX Scale X"] = 250.0;  // without its Y partner: both stay 0
  const auto result = LoadCaptured(Write("Stats.fd", document).string());
  ASSERT_TRUE(result.data.has_value()) << result.err;
  const auto& data = *result.data;
  EXPECT_EQ(data.fighterId, "Tester");
  EXPECT_FLOAT_EQ(data.health, 120.0f);
  EXPECT_FLOAT_EQ(data.walkForwardSpeed, 200.0f);
  EXPECT_FLOAT_EQ(data.walkBackwardSpeed, 150.0f);
  EXPECT_FLOAT_EQ(data.stamina.maximum, 100.0f);
  // The document has no key for the current stamina; it starts at the maximum.
  EXPECT_FLOAT_EQ(data.stamina.current, 100.0f);
  EXPECT_FLOAT_EQ(data.stamina.minimum, 0.0f);
  EXPECT_FLOAT_EQ(data.stamina.generation, 0.25f);
  EXPECT_FLOAT_EQ(data.stamina.exhaustedThreshold, 10.0f);
  EXPECT_FLOAT_EQ(data.stamina.exhaustedMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(data.stamina.enhancedThreshold, 30.0f);
  EXPECT_FLOAT_EQ(data.stamina.enhancedMultiplier, 2.0f);
  EXPECT_FLOAT_EQ(data.ggDrainRate, 0.75f);
  EXPECT_FLOAT_EQ(data.blockEffectOffsetX, 60.0f);
  EXPECT_FLOAT_EQ(data.blockEffectScale.x, 0.0f);
  EXPECT_FLOAT_EQ(data.blockEffectScale.y, 0.0f);
  // Half a pair costs only a warning: the load succeeds and the lone X value of 250 is discarded.
  EXPECT_NE(result.err.find("read only as a pair"), std::string::npos);
  // The document sets none of the remaining values, so these checks pin what a freshly loaded
  // fighter starts with.
  EXPECT_EQ(data.currentMove, nullptr);
  EXPECT_EQ(data.attackData.hitType, ECS::Fight::HitType::Normal);
  EXPECT_FLOAT_EQ(data.attackData.pushbackScaling, 0.05f);
}

// Array elements have no names, so their positions serve, counted from 0: the second entry, with
// priority 2, is found as "1".
TEST_F(FighterDataReaderTest, MovesMayBeAnArrayNamedByIndexOrMissing) {
  Json document = MinimalDocument(Json::array({MoveEntry(1, "A", "Any", Json::array({Sprite("TST_Ani_0101", 1)})),
                                               MoveEntry(2, "B", "Any", Json::array({Sprite("TST_Ani_0101", 1)}))}));
  auto result = LoadCaptured(Write("Array.fd", document).string());
  ASSERT_TRUE(result.data.has_value()) << result.err;
  ASSERT_NE(result.data->moves.FindByName("0"), nullptr);
  EXPECT_EQ(result.data->moves.FindByName("1")->inputPriority, 2);

  // A file without "Moves" is a valid fighter with none, whereas a "Moves" of the wrong type is
  // refused.
  document.erase("Moves");
  result = LoadCaptured(Write("NoMoves.fd", document).string());
  ASSERT_TRUE(result.data.has_value()) << result.err;
  EXPECT_TRUE(result.data->moves.byName.empty());
}

TEST_F(FighterDataReaderTest, TakenKeysAreReportedWithTheMoveAndTheFirstIsKept) {
  const Json frames = Json::array({Sprite("TST_Ani_0101", 1)});
  // The two entries agree in priority, button and stick, so they compete for the same
  // registration. File order decides, and "Jab" stands first.
  const Json moves = {{"Jab", MoveEntry(1, "A", "Any", frames)}, {"Other Jab", MoveEntry(1, "A", "Any", frames)}};
  const auto path = Write("Taken.fd", MinimalDocument(moves)).string();
  const auto result = LoadCaptured(path);
  ASSERT_TRUE(result.data.has_value());
  // Compared in full, including the blank before the line break, so anything further printed to
  // standard output fails the test as well.
  EXPECT_EQ(result.out, "MOVEREGISTER MISMATCH \n");
  EXPECT_NE(result.err.find("move \"Other Jab\" (warning): not registered"), std::string::npos) << result.err;
  EXPECT_NE(result.data->moves.FindByName("Jab"), nullptr);
  EXPECT_EQ(result.data->moves.FindByName("Other Jab"), nullptr);
}

// Needs a whole document, since the name can be checked only against all the moves of the file.
// The option stays a warning and does not cost the fighter its load.
TEST_F(FighterDataReaderTest, CancelIntoAMoveTheFileLacksIsWarnedAbout) {
  const Json frames =
      Json::array({Sprite("TST_Ani_0101", 1), Tag("CancelOption", {"Upercut", 2}), Sprite("TST_Ani_0101", 1)});
  const auto result =
      LoadCaptured(Write("Cancel.fd", MinimalDocument({{"Jab", MoveEntry(1, "A", "Any", frames)}})).string());
  ASSERT_TRUE(result.data.has_value());
  EXPECT_NE(result.err.find("move \"Jab\" (warning): \"CancelOption\" names \"Upercut\""), std::string::npos)
      << result.err;
}

TEST_F(FighterDataReaderTest, BrokenFilesAreRefusedNamingFileAndMove) {
  struct Case {
    const char* what;
    Json element;  // placed in the frames of move "Broken"
    const char* message;
  };
  // Each element breaks one rule. 2000000000 still fits an int but exceeds the number of frames a
  // move may have, while 3000000000 is past the int maximum of 2147483647 and must be caught
  // before it is narrowed. Messages count arguments from 1, but boxes from 0.
  const Case frameCases[] = {
      {"int where a float is needed", Tag("PushbackOnHit", {30, 8}),
       "argument 1 must be a float, not an int (write 30.0)"},
      {"too few arguments", Tag("PushbackOnHit", {1.5}), "takes 2 argument(s)"},
      {"arguments where none are taken", Tag("MakeActive", {1}), "takes no arguments"},
      {"negative damage", Tag("Damage1", {-5}), "cannot be negative (-5)"},
      {"negative pushback frames", Tag("PushbackOnBlock", {1.0, -8}), "cannot be negative"},
      {"negative sprite count", Sprite("TST_Ani_0101", -1), "the count -1 cannot be used"},
      {"sprite count beyond any clip", Sprite("TST_Ani_0101", 2000000000), "the count 2000000000 cannot be used"},
      {"float hitstun", Tag("Hitstun1", {14.0}), "must be a non-negative int, not a float"},
      {"integer too large", Tag("Damage1", {3000000000LL}), "too large"},
      {"hit box past the last", Tag("AdjustAttackBox", {5, 10.0, 10.0, 0.0, 0.0}), "box 5 does not exist"},
      {"hurt box below the first", Tag("ToggleCharacterBox", {-1, true}), "box -1 does not exist"},
      {"unknown tag", Tag("Damag1", {5}), "\"Damag1\" is not a frame-event tag"},
      {"unknown hit type", Tag("HitType", {"Overhead"}), "\"Overhead\" is not a hit type"},
      {"string where a bool is needed", Tag("ToggleAttackBox", {1, "false"}), "must be a bool, not a string"},
      {"element not an object", Json(5), "must be an object with one member"},
      {"arguments not an array", Json{{"Damage1", 5}}, "the arguments must be an array"},
  };
  struct EntryCase {
    const char* what;
    std::function<void(Json&)> change;
    const char* message;
  };
  // Contrast these with the fallbacks: priority and stick have none, so leaving them out is an
  // error, while "IsAttack" may be absent but not of another type.
  const EntryCase entryCases[] = {
      {"no priority", [](Json& e) { e.erase("InputPriority"); }, "\"InputPriority\" is missing"},
      {"flag not a bool", [](Json& e) { e["IsAttack"] = 1; }, "\"IsAttack\" must be true or false"},
      {"no stick", [](Json& e) { e.erase("StickReqs"); }, "\"StickReqs\" is missing"},
      {"cost not a number", [](Json& e) { e["ResourceReqs"] = "lots"; }, "\"ResourceReqs\" must be a number"},
      {"frames not an array", [](Json& e) { e["Frames"] = 3; }, "\"Frames\" must be an array"},
  };

  // A record someone already holds must come through every refusal intact.
  const Json good = {{"Jab", MoveEntry(1, "A", "Any", Json::array({Sprite("TST_Ani_0101", 4)}))}};
  const auto held = LoadCaptured(Write("Good.fd", MinimalDocument(good)).string()).data;
  ASSERT_TRUE(held.has_value());

  // A refusal must give no data, name the place and the reason, and close with a line saying that
  // the file was not loaded. An empty `move` means the fault lies outside the moves, so no move
  // name is looked for. The lambda returns nothing, as ASSERT_NE requires, and a failed assertion
  // leaves only the lambda, so later cases still run.
  auto expectRefused = [&](const char* what, const Json& document, const std::string& move, const char* message) {
    SCOPED_TRACE(what);
    const auto path = Write("Broken.fd", document).string();
    const auto result = LoadCaptured(path);
    EXPECT_FALSE(result.data.has_value());
    // For path P and move "Broken" this looks for: Fighter data "P", move "Broken".
    const std::string where = "Fighter data \"" + path + "\"" + (move.empty() ? "" : ", move \"" + move + "\"");
    EXPECT_NE(result.err.find(where), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Fighter data \"" + path + "\" not loaded"), std::string::npos) << result.err;
    ASSERT_NE(held->moves.FindByName("Jab"), nullptr);
    EXPECT_EQ(held->moves.FindByName("Jab")->GetAnimation().frames.size(), 4u);
  };

  for (const auto& c : frameCases) {
    // The valid "Jab" stays in the document, which shows that one broken move refuses the whole
    // file instead of being left out.
    Json moves = good;
    // The element sits between two sprites, where an event list is allowed, so the element itself
    // is the only thing wrong.
    moves["Broken"] =
        MoveEntry(2, "B", "Any", Json::array({Sprite("TST_Ani_0101", 1), c.element, Sprite("TST_Ani_0101", 1)}));
    expectRefused(c.what, MinimalDocument(moves), "Broken", c.message);
  }
  for (const auto& c : entryCases) {
    Json moves = good;
    // The frames are valid here, leaving the edited key as the only fault.
    Json entry = MoveEntry(2, "B", "Any", Json::array({Sprite("TST_Ani_0101", 1)}));
    c.change(entry);
    moves["Broken"] = entry;
    expectRefused(c.what, MinimalDocument(moves), "Broken", c.message);
  }

  // Each document below starts again from a valid one, so exactly one top-level key is at fault.
  Json noHealth = MinimalDocument(good);
  noHealth.erase("Health");
  expectRefused("missing statistic", noHealth, "", "\"Health\" is missing");
  Json wordyHealth = MinimalDocument(good);
  wordyHealth["Health"] = "lots";
  expectRefused("statistic of the wrong type", wordyHealth, "", "\"Health\" must be a number");
  Json numericId = MinimalDocument(good);
  numericId["FighterID"] = 7;
  expectRefused("identifier not a string", numericId, "", "\"FighterID\" must be a string");
  Json movesNumber = MinimalDocument(good);
  movesNumber["Moves"] = 4;
  expectRefused("moves not an object", movesNumber, "", "\"Moves\" must be an object");
}

TEST_F(FighterDataReaderTest, UnparsableDocumentIsRefusedNamingTheFile) {
  const auto path = Scratch("Garbled.fd");
  // Standard JSON has no comments, so the parser must stop at the slashes.
  WriteFileText(path, "{ \"FighterID\": \"X\", // no comments\n }");
  const auto result = LoadCaptured(path.string());
  EXPECT_FALSE(result.data.has_value());
  EXPECT_NE(result.err.find("Fighter data \"" + path.string() + "\": does not parse"), std::string::npos) << result.err;
}

TEST_F(FighterDataReaderTest, LoadByNameFindsTheFileUnderTheFighterDataFolderAndIsSilentWhenAbsent) {
  const Json moves = {{"Jab", MoveEntry(1, "A", "Any", Json::array({Sprite("TST_Ani_0101", 2)}))}};
  const auto path = Write("ByName.fd", MinimalDocument(moves));
  testing::internal::CaptureStderr();
  // Loading the same name twice must give equal data, so the second load may not depend on, or be
  // changed by, the first.
  const auto first = ECS::Fight::LoadFighterData(NameFor(path));
  const auto second = ECS::Fight::LoadFighterData(NameFor(path));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first->ToJson(), second->ToJson());

  // An absent file is reported by the empty result alone. Both streams are captured because a
  // message on either would break that rule.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ECS::Fight::LoadFighterData("NoSuchFighter").has_value());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace

namespace {
// A depth of 3 gives "[[[]]]". The result is text because the nesting has to reach the parser
// unprocessed.
std::string DeeplyNested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(FighterDataReaderTest, FilesNoFighterCouldNeedAreRefusedWithoutCrashing) {
  const auto deep = Scratch("Deep.fd");
  // Code that recurses once per level could run out of stack at 200000 levels, so the limit of 64
  // has to take effect before the whole value is built.
  WriteFileText(deep, "{\"FighterID\": " + DeeplyNested(200000) + "}");
  auto result = LoadCaptured(deep.string());
  EXPECT_FALSE(result.data.has_value());
  EXPECT_NE(result.err.find("nesting deeper than 64 levels"), std::string::npos) << result.err;

  // Each run is short, but together they ask for more than any move plays.
  Json frames = Json::array();
  // 40 runs of 100 make 4000 frames, over the limit of 3600, although a single run of 100 is well
  // within it. The limit must therefore hold for the running total.
  for (int i = 0; i < 40; ++i) frames.push_back(Sprite("TST_Ani_0101", 100));
  result = LoadCaptured(Write("Long.fd", MinimalDocument({{"Endless", MoveEntry(1, "A", "Any", frames)}})).string());
  EXPECT_FALSE(result.data.has_value());
  EXPECT_NE(result.err.find("more than 3600"), std::string::npos) << result.err;

  // A folder where the file should be reads as no file.
  std::filesystem::create_directories(Scratch("Folder.fd"));
  EXPECT_FALSE(LoadCaptured(Scratch("Folder.fd").string()).data.has_value());
}
}  // namespace
