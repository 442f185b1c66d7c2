// The data editors: the move table's advantage column, the sound
// header reader, saving fighter data, and the particle editor's test emitter.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Editor/FighterDataEditor.h"
#include "EditorTestSupport.h"
#include "Fight/FighterDataReader.h"
#include "SoundKit/SoundKit.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/ParticleEditor.h"
#include "ZOLTengine/Editor/SoundWindow.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

namespace fs = std::filesystem;

// Tests the data editors from plain functions up to drawn windows. The advantage text and the
// sound header reader are called directly. The save tests follow a fighter from its shipped file
// into the editor's one open record, through an edit in some of them, out to a file under the
// working folder, and compare the result with where it started. The window tests draw whole ImGui
// frames and then look at the entities or at the open record, because the effects of drawing and
// typing show there.
TEST(FighterDataTable, StunColumnsShowTheAdvantageWithItsSign) {
  struct Case {
    int stun, active, recovery;
    const char* text;
  };
  // The figure in brackets is stun - active - recovery: 12 - 3 - 10 = -1 and 20 - 2 - 8 = +10.
  // Zero takes a plus sign as well, as in 13 - 3 - 10.
  for (const Case& c : {Case{12, 3, 10, "12 (-1)"}, Case{13, 3, 10, "13 (+0)"}, Case{20, 2, 8, "20 (+10)"},
                        Case{0, 0, 0, "0 (+0)"}, Case{0, 4, 16, "0 (-20)"}}) {
    EXPECT_EQ(Editor::StunWithAdvantage(c.stun, c.active, c.recovery), c.text);
  }
}

TEST(SoundWindow, OnlyTheEventSectionsLinesGiveButtonsInFileOrder) {
  // Ambience and Surface lie outside the EVENTS section and give nothing. Inside it, the line
  // without a name and Broken, which has no value, are passed over, and the lone brace does not
  // end the section, so Play_Block is still found.
  std::istringstream header(R"(namespace SoundBankIds {
using AkUniqueID = unsigned int;
namespace STATES {
    static const AkUniqueID Ambience = 11U;
} // namespace STATES
namespace EVENTS {
    static const AkUniqueID Play_Jab = 1U;
    AkUniqueID = 2U;
    static const AkUniqueID Play_Hook = 3U;
    static const AkUniqueID Broken;
    {
    static const AkUniqueID Play_Block = 4U;
} // namespace EVENTS
namespace SWITCHES {
    static const AkUniqueID Surface = 22U;
} // namespace SWITCHES
}
)");
  EXPECT_EQ(Editor::ReadSoundEventNames(header), (std::vector<std::string>{"Play_Jab", "Play_Hook", "Play_Block"}));
}

TEST(SoundWindow, EveryShippedEventNameHashesToItsIdentifier) {
  // The path is relative, so the test has to run from the folder that holds Assets.
  std::ifstream header("Assets/Audio/Banks/Wwise_IDs.h");
  ASSERT_TRUE(header);
  std::stringstream text;
  text << header.rdbuf();
  const std::vector<std::string> names = Editor::ReadSoundEventNames(text);
  // Keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GT(names.size(), 10u);
  const std::string all = text.str();
  for (const std::string& name : names) {
    // Finds the number the header gives this name. The group takes the digits alone, leaving out
    // the U suffix, so that stoul gets a plain decimal.
    const std::regex line(name + " = ([0-9]+)U;");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(all, match, line)) << name;
    EXPECT_EQ(SoundKit::Engine::GetIDFromString(name), std::stoul(match[1])) << name;
  }
}

// A line break at the very end adds no empty line, so texts that differ in that alone give equal
// lists.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line (from 1) where two texts differ; 0 when they are the same.
std::size_t FirstDifferentLine(const std::string& a, const std::string& b) {
  // The whole texts are compared first because Lines hides a missing final line break. Two such
  // texts of two lines each run the loop to i = 2 and give 3, so 0 is kept for equal texts.
  if (a == b) return 0;
  const auto x = Lines(a), y = Lines(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return i + 1;
}

class FighterDataSaveTest : public EditorTest {
 protected:
  // Holds back what the loader prints and shows its errors only if the load fails. GoogleTest
  // allows one capture per stream at a time, so a test must not call this while it is capturing
  // output itself.
  static ECS::Fight::FighterData Load(const std::string& path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto data = ECS::Fight::LoadFighterDataFile(path);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.has_value()) << path << ": " << err;
    // A failed load is already recorded as a failure above; the default record lets the caller go
    // on without reading an empty optional.
    return data ? *data : ECS::Fight::FighterData();
  }

  // Members are initialised in the order they are declared, so this takes the starting folder
  // before scratch is made. Shipped files are read through this path, while relative paths lead to
  // the test's own working folder.
  const fs::path repository = fs::current_path();
  ScratchFolder scratch;
};

TEST_F(FighterDataSaveTest, SavingAShippedFighterGivesTheSameFighterBack) {
  fs::create_directories("Assets/FighterData");
  for (const std::string name : {"Boxer", "Kickboxer"}) {
    SCOPED_TRACE(name);
    const fs::path shipped = repository / "Assets/FighterData" / (name + ".fd");
    const ECS::Fight::FighterData original = Load(shipped.string());
    Editor::OpenFighterData(original, name, shipped.string());
    // The program path passed here lies elsewhere, yet the file is expected under the working
    // folder, where the next line loads it.
    ASSERT_TRUE(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane"));
    const ECS::Fight::FighterData back = Load("Assets/FighterData/" + name + ".fd");
    EXPECT_EQ(back.ToJson(), original.ToJson()) << "the same statistics, moves, frames and events";
    using Json = nlohmann::ordered_json;
    // ordered_json keeps members in file order, so a reordered document fails here; plain json
    // sorts its keys and would hide that.
    EXPECT_EQ(Json::parse(ReadFileText("Assets/FighterData/" + name + ".fd")), Json::parse(ReadFileText(shipped)))
        << "nothing edited, the document is the one read, member for member";
    EXPECT_EQ(FirstDifferentLine(ReadFileText("Assets/FighterData/" + name + ".fd"), ReadFileText(shipped)), 0u)
        << "and the text is the one read, byte for byte";
  }
}

// The name of a move whose entry in the file has "ResourceReqs".
std::string MoveWithResourceReqs(const std::string& text) {
  const auto document = nlohmann::ordered_json::parse(text);
  // The document is const, and operator[] on a const object needs the key to exist, so the file
  // must have a "Moves" member.
  for (const auto& [name, entry] : document["Moves"].items()) {
    if (entry.contains("ResourceReqs")) return name;
  }
  // An empty name tells the caller that the fighter has no such move, and the ResourceReqs edit is
  // then skipped.
  return {};
}

TEST_F(FighterDataSaveTest, OneEditedValueChangesThatValuesLineOnly) {
  fs::create_directories("Assets/FighterData");
  std::vector<fs::path> shippedFiles;
  // The folder is listed instead of naming the fighters, so a newly added .fd file is tested too.
  for (const auto& entry : fs::directory_iterator(repository / "Assets/FighterData")) {
    if (entry.path().extension() == ".fd") shippedFiles.push_back(entry.path());
  }
  ASSERT_FALSE(shippedFiles.empty());
  using ECS::Fight::FighterData;
  // key is the member whose line must change and apply makes the change in the open record. The
  // lambdas capture nothing, so they convert to plain function pointers; the move name matters to
  // the ResourceReqs row alone.
  struct Edit {
    const char* key;
    void (*apply)(FighterData& data, const std::string& move);
  } edits[] = {
      {"Health", [](FighterData& d, const std::string&) { d.health += 5.0f; }},
      {"Maximum Stamina", [](FighterData& d, const std::string&) { d.stamina.maximum -= 10.0f; }},
      {"Stamina Generation", [](FighterData& d, const std::string&) { d.stamina.generation += 0.25f; }},
      {"WalkForwardSpeed", [](FighterData& d, const std::string&) { d.walkForwardSpeed += 1.5f; }},
      {"WalkBackwardSpeed", [](FighterData& d, const std::string&) { d.walkBackwardSpeed *= 0.5f; }},
      {"ResourceReqs", [](FighterData& d, const std::string& move) { d.moves.FindByName(move)->resourceReq += 5.0f; }},
  };
  for (const fs::path& shipped : shippedFiles) {
    const std::string name = shipped.stem().string();
    const std::string text = ReadFileText(shipped);
    const std::vector<std::string> before = Lines(text);
    const std::string move = MoveWithResourceReqs(text);
    const FighterData original = Load(shipped.string());
    for (const Edit& edit : edits) {
      SCOPED_TRACE(name + ", " + edit.key);
      if (std::string(edit.key) == "ResourceReqs" && move.empty()) continue;
      // Opened afresh from the original for each edit. Otherwise the edits would add up, and the
      // second save would already differ from the shipped text in two lines.
      Editor::OpenFighterData(original, name, shipped.string());
      edit.apply(*Editor::GetEditedFighterData(), move);
      ASSERT_TRUE(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane"));
      const std::vector<std::string> after = Lines(ReadFileText("Assets/FighterData/" + name + ".fd"));
      // The lines are compared by index, which means something only while no line was added or
      // removed.
      ASSERT_EQ(after.size(), before.size());
      std::vector<std::size_t> changed;
      for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) changed.push_back(i);
      }
      ASSERT_EQ(changed.size(), 1u) << "first change at line " << (changed.empty() ? 0 : changed[0] + 1);
      // The quotes and the colon are part of the search, so a longer key that merely contains this
      // one does not match.
      const std::string quoted = std::string("\"") + edit.key + "\": ";
      EXPECT_NE(before[changed[0]].find(quoted), std::string::npos) << before[changed[0]];
      // Up to the colon the line must be unchanged, indentation and key included; the difference
      // has to lie in the value.
      EXPECT_EQ(after[changed[0]].substr(0, after[changed[0]].find(':')),
                before[changed[0]].substr(0, before[changed[0]].find(':')));
    }
  }
}

TEST_F(FighterDataSaveTest, ASaveCutShortLeavesTheFighterAsItWas) {
  // The fighter's file in the working folder, long past what the disk takes.
  fs::create_directories("Assets/FighterData");
  const std::string shipped = ReadFileText(repository / "Assets/FighterData/Boxer.fd");
  WriteFileText("Assets/FighterData/Boxer.fd", shipped);
  // The shipped text must be well over the 4096 bytes allowed below, so that the write is stopped
  // partway.
  ASSERT_GT(shipped.size(), 8192u);
  Editor::OpenFighterData(Load("Assets/FighterData/Boxer.fd"), "Boxer");
  // Makes the text to be saved differ from the file, so a rewritten file could not pass for an
  // untouched one.
  Editor::GetEditedFighterData()->health = 200.0f;
  // The size limit is set in the child, so this process can go on writing files. The exit code is
  // turned round: 0 means the save returned false. The pattern runs from ^ to $, so the message
  // must be all that is printed.
  EXPECT_EXIT(
      {
        LimitFileSize(4096);
        std::_Exit(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane") ? 1 : 0);
      },
      testing::ExitedWithCode(0),
      "^Fighter data \"Assets/FighterData/Boxer.fd\" could not be written \\(File too large\\); it is left as it "
      "was\\.\n$");
  // The child worked in the same folder, so this reads the very file its failed save was aimed at.
  EXPECT_EQ(FirstDifferentLine(ReadFileText("Assets/FighterData/Boxer.fd"), shipped), 0u);
}

TEST_F(FighterDataSaveTest, EditsReachTheFileAndEverythingElseStays) {
  fs::create_directories("Assets/FighterData");
  const fs::path shipped = repository / "Assets/FighterData/Boxer.fd";
  ECS::Fight::FighterData original = Load(shipped.string());
  Editor::OpenFighterData(original, "Boxer", shipped.string());

  // A later load of another fighter leaves the open record alone.
  Load((repository / "Assets/FighterData/Kickboxer.fd").string());
  ECS::Fight::FighterData* edited = Editor::GetEditedFighterData();
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->fighterId, original.fighterId);

  edited->health = 175.5f;
  // Unlike 175.5 and 7.25, 0.35 has no exact binary form, so the equality check after loading also
  // needs the file to carry enough digits to give the same float back.
  edited->walkBackwardSpeed = 0.35f;
  ASSERT_FALSE(edited->moves.byName.empty());
  // Any move will do. It is taken by reference so that the edit lands in the open record, and from
  // byName, which holds the moves a save writes.
  ECS::Fight::FightMove& move = edited->moves.byName.begin()->second;
  move.resourceReq = 7.25f;
  ASSERT_TRUE(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane"));

  const ECS::Fight::FighterData back = Load("Assets/FighterData/Boxer.fd");
  EXPECT_EQ(back.health, 175.5f);
  EXPECT_EQ(back.walkBackwardSpeed, 0.35f);
  EXPECT_EQ(back.moves.FindByName(move.GetName())->resourceReq, 7.25f);
  EXPECT_EQ(back.ToJson(), edited->ToJson());
}

// Unlike the other save tests, this one does not create Assets/FighterData in the working folder,
// and the missing folder is what makes the write fail.
TEST_F(FighterDataSaveTest, AFolderThatCannotBeWrittenIsReported) {
  const fs::path shipped = repository / "Assets/FighterData/Boxer.fd";
  // Load captures the error stream itself, so it has to be finished before the capture below
  // starts.
  Editor::OpenFighterData(Load(shipped.string()), "Boxer", shipped.string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Assets/FighterData/Boxer.fd\" could not be written"),
            std::string::npos);
  Editor::CloseFighterData();
  EXPECT_FALSE(Editor::SaveEditedFighterData("/opt/torvane/bin/Torvane")) << "nothing open, nothing saved";
}

}  // namespace

namespace {

class ParticleEditorTest : public EditorTest {
 protected:
  void Frame() {
    ImGui::NewFrame();
    Editor::DrawParticleEditor(open);
    ImGui::Render();
  }
  static glm::vec2 WindowCentre() {
    // ImGui knows a window by name once it has been drawn, so Frame must have run before this is
    // called.
    const ImGuiWindow* window = ImGui::FindWindowByName("Particle Editor");
    return {window->Pos.x + window->Size.x * 0.5f, window->Pos.y + window->Size.y * 0.5f};
  }
  static std::shared_ptr<ECS::ZOLTEntity> TestEntity() {
    return ECS::EntityManager::Get().FindByName(Editor::TestEntityObject);
  }
  // Needs the test entity to exist, as neither the lookup nor the component is checked for null.
  static glm::vec2 Placed() { return TestEntity()->GetComponent<ECS::Transforms::Transform2D>()->position; }

  bool open = true;
};

TEST_F(ParticleEditorTest, TheTestEmitterFollowsTheWindowAndIsMadeAgainAfterASceneChange) {
  Frame();
  // Held weakly, as the editor holds it: the scene unload must be able to
  // take it.
  const std::weak_ptr<ECS::ZOLTEntity> first = TestEntity();
  ASSERT_FALSE(first.expired());
  Frame();
  EXPECT_EQ(TestEntity(), first.lock()) << "made on first use only";
  EXPECT_EQ(ECS::EntityManager::Get().GetEntities().size(), 1u);
  EXPECT_EQ(Placed(), WindowCentre());

  // Moves the window between frames; the emitter follows when the next frame draws the editor.
  ImGui::SetWindowPos("Particle Editor", ImVec2(300.0f, 200.0f));
  Frame();
  EXPECT_EQ(Placed(), WindowCentre());
  // Checks against the 300 set above, because a window that never moved would still agree with its
  // own centre. The position is the left edge plus half the width.
  EXPECT_EQ(Placed().x, 300.0f + ImGui::FindWindowByName("Particle Editor")->Size.x * 0.5f);

  // The scene unload takes the test entity; the next frame makes a new one.
  ECS::EntityManager::Get().Clear();
  Frame();
  // Expires only when nothing owns the entity any more, so this also shows that the editor did not
  // keep it alive past the unload.
  EXPECT_TRUE(first.expired());
  const auto second = TestEntity();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ECS::EntityManager::Get().GetEntities().size(), 1u);
}

// Made from its object file, the test entity has a name for the hierarchy
// window to show and to drag.
TEST_F(EditorTest, TheParticleEditorsTestEntityIsMadeFromTheEmptyObject) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  bool open = true;
  ImGui::NewFrame();
  Editor::DrawParticleEditor(open);
  ImGui::Render();
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "") << "the object file is there and loads";
  EXPECT_EQ(out, "");

  const auto entity = ECS::EntityManager::Get().FindByName(Editor::TestEntityObject);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(ECS::EntityManager::Get().GetEntities().size(), 1u);
  EXPECT_EQ(Objects::FindObjectFile("EmptyObject"), "Assets/Objects/Editor/EmptyObject.json");
  // A transform only, from the file, and the emitter the editor adds.
  std::vector<std::string> kinds;
  for (const auto& component : entity->components) {
    // typeid gives the type of the actual component when it is applied to a reference to a
    // polymorphic base.
    const ECS::Component& held = *component;
    kinds.push_back(typeid(held).name());
  }
  // The order counts too: the transform comes with the object file, and the emitter is added after
  // it.
  EXPECT_EQ(kinds, (std::vector<std::string>{typeid(ECS::Transforms::Transform2D).name(),
                                             typeid(Particles::ParticleEmitter).name()}));
  // And it follows the window.
  const ImGuiWindow* window = ImGui::FindWindowByName("Particle Editor");
  EXPECT_EQ(entity->GetComponent<ECS::Transforms::Transform2D>()->position,
            glm::vec2(window->Pos.x + window->Size.x * 0.5f, window->Pos.y + window->Size.y * 0.5f));
}

}  // namespace

namespace {

class FighterDataWindowTest : public EditorTest {
 protected:
  void Frame() {
    ImGui::NewFrame();
    Editor::DrawFighterDataEditor(open);
    ImGui::Render();
  }
  bool open = true;
};

TEST_F(FighterDataWindowTest, TheTableEditsTheFightersOwnMove) {
  testing::internal::CaptureStdout();
  auto boxer = ECS::Fight::LoadFighterData("Boxer");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(boxer.has_value());
  Editor::OpenFighterData(*boxer, "Boxer");
  ECS::Fight::FighterData& edited = *Editor::GetEditedFighterData();
  // Taken from byKey so that the move surely has a copy there; the test checks that an edit
  // reaches both copies.
  const std::string name = edited.moves.byKey.begin()->second.GetName();
  // The table has to be drawn once before its identifier can be read from the context.
  Frame();
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ASSERT_EQ(g.Tables.GetSize(), 1);
  const ImGuiID table = g.Tables.GetByIndex(0)->ID;

  // Rebuilds the field's identifier as ImGui nests it: the table's identifier seeds the hash of
  // the move's name, and that seeds the hash of the label. A changed label or another identifier
  // level in the window breaks this lookup.
  StartTyping(ImHashStr("##Reqs", 0, ImHashStr(name.c_str(), 0, table)));
  Frame();
  TypeText("7.5");
  Frame();
  Frame();

  EXPECT_EQ(edited.moves.FindByName(name)->resourceReq, 7.5f) << "the move a save writes";
  EXPECT_EQ(edited.moves.byKey.begin()->second.resourceReq, 7.5f) << "and its copy under the key";

  // The name is shown, not edited: typing into it changes nothing.
  StartTyping(ImHashStr("##name", 0, ImHashStr(name.c_str(), 0, table)));
  Frame();
  TypeText("X");
  Frame();
  Frame();
  // Had the typed X reached the record, the lookup by the old name or the name held under the key
  // would no longer agree.
  EXPECT_NE(edited.moves.FindByName(name), nullptr);
  EXPECT_EQ(edited.moves.byKey.begin()->second.GetName(), name);
}

}  // namespace
