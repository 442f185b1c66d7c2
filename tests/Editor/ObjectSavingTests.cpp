// Saving an entity's transform and Z layer into its object file, on a
// scratch tree of object files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EditorTestSupport.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempHome.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Editor/ObjectSaving.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Writes small object files into a scratch folder, saves a matching entity over them and compares
// the resulting files, mostly as text, so that member order and indentation count too.
// ObjectDocument is the file before a save, Crate the entity with the new values and Expected the
// text after it. Paths are relative to the working folder. The executable path handed to
// SaveObjectFile decides whether a second copy three folders up is written as well, so one test
// process can play both a plain install and a build folder.
const fs::path PlainExecutable = "/opt/torvane/bin/Torvane";
const fs::path BuildExecutable = "/src/Torvane/bin/Debug-windows-x86_64/Torvane/Torvane";

class ObjectSavingTest : public EditorTest {
 protected:
  // An object file whose groups are in an order of their own, with members
  // the save must leave alone.
  static Json ObjectDocument(const std::string& name) {
    // ordered_json keeps members in the order they were read, which the text comparisons rely on.
    // "Position Y" and "Scale X" are missing on purpose, so a save has to add them, and "Extra" is
    // a member it does not know.
    return Json::parse(R"({")" + name + R"(": {
      "Collider": {"Type": "OtherType", "Width": 10.0},
      "Transform": {"Scale Y": 1.0, "Position X": 0.0, "Extra": "kept", "Rotation": 0.0},
      "Render Model": {"Model Path": "QuadTest", "Z Layer": 3, "Tex Path": "UI_Crate"}
    }})");
  }

  // Indents by 4 where a save indents by 2, so a file that was rewritten differs in text from an
  // untouched one even if its values are the same.
  static void Write(const fs::path& file, const Json& document) {
    fs::create_directories(file.parent_path());
    WriteFileText(file, document.dump(4));
  }

  static std::shared_ptr<ECS::ZOLTEntity> Crate(const std::string& name) {
    auto entity = ECS::EntityManager::Get().CreateEntity(name);
    auto transform = entity->AddComponent<ECS::Transforms::Transform2D>();
    // 0.1 and -1/3 have no exact binary form, so a number written with too few digits would come
    // back as a different float. Every value also differs from the one in ObjectDocument.
    transform->position = {0.1f, -1.0f / 3.0f};
    transform->rotation = 12.5f;
    transform->scale = {2.0f, 0.7f, 1.0f};
    entity->AddComponent<ECS::Render::RenderModels::RenderModel>()->zLayer = 7;
    return entity;
  }

  // What the save must make of ObjectDocument: the six values set (missing
  // ones appended to their group), the rest as it was.
  static std::string Expected(const std::string& name) {
    Json document = ObjectDocument(name);
    Json& transform = document[name]["Transform"];
    // Assigning to a member that exists keeps its place; a new one goes to the end. The group
    // therefore ends up as Scale Y, Position X, Extra, Rotation, Position Y, Scale X, and the
    // order of these lines fixes the order of the two added ones.
    transform["Position X"] = Editor::FileNumber(0.1f);
    transform["Position Y"] = Editor::FileNumber(-1.0f / 3.0f);
    transform["Rotation"] = Editor::FileNumber(12.5f);
    transform["Scale X"] = Editor::FileNumber(2.0f);
    transform["Scale Y"] = Editor::FileNumber(0.7f);
    document[name]["Render Model"]["Z Layer"] = 7;
    return document.dump(2);
  }

  // GoogleTest builds a new fixture object for each test, so each starts in its own empty folder.
  // As a member it is in place before SetUp and lasts until after TearDown.
  ScratchFolder scratch;
};

TEST_F(ObjectSavingTest, AFileInASubfolderGetsOnlyTheSixValuesInItsOwnOrder) {
  Write("Assets/Objects/UI/Crate.json", ObjectDocument("Crate"));
  // A neighbour that must not be touched. Its indent of 4, checked below, would show even a
  // rewrite with equal values.
  Write("Assets/Objects/Other.json", ObjectDocument("Other"));
  EXPECT_EQ(Objects::FindObjectFile("Crate"), "Assets/Objects/UI/Crate.json");

  ASSERT_TRUE(Editor::SaveObjectFile(*Crate("Crate"), PlainExecutable));

  const std::string text = ReadFileText("Assets/Objects/UI/Crate.json");
  EXPECT_EQ(text, Expected("Crate"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '}') << "no newline after the last brace";
  EXPECT_EQ(text.substr(0, 12), "{\n  \"Crate\":") << "indent 2";
  EXPECT_EQ(ReadFileText("Assets/Objects/Other.json"), ObjectDocument("Other").dump(4));

  // Read back, the values are the entity's floats exactly.
  const Json saved = Json::parse(text)["Crate"]["Transform"];
  // Expected uses FileNumber too, so the text comparison alone could not show a loss of precision.
  // Reading the numbers back as floats does.
  EXPECT_EQ(saved["Position X"].get<float>(), 0.1f);
  EXPECT_EQ(saved["Position Y"].get<float>(), -1.0f / 3.0f);
  EXPECT_EQ(saved["Scale Y"].get<float>(), 0.7f);
  EXPECT_EQ(saved["Extra"], "kept");
}

TEST_F(ObjectSavingTest, TheObjectLoaderReadsBackTheExactValues) {
  Write("Assets/Objects/Spot.json", Json::parse(R"({"Spot": {"Transform": {
      "Position X": 0.0, "Position Y": 0.0, "Rotation": 0.0, "Scale X": 1.0, "Scale Y": 1.0}}})"));
  ASSERT_TRUE(Editor::SaveObjectFile(*Crate("Spot"), PlainExecutable));

  // The same check through the game's own loader rather than the JSON library: what was saved for
  // one entity must give a second one identical floats, hence EXPECT_EQ without a tolerance.
  auto reloaded = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(reloaded, "Spot");
  auto transform = reloaded->GetComponent<ECS::Transforms::Transform2D>();
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->position.x, 0.1f);
  EXPECT_EQ(transform->position.y, -1.0f / 3.0f);
  EXPECT_EQ(transform->rotation, 12.5f);
  EXPECT_EQ(transform->scale.x, 2.0f);
  EXPECT_EQ(transform->scale.y, 0.7f);
}

TEST_F(ObjectSavingTest, AFileStraightInTheObjectFolderIsWrittenThere) {
  Write("Assets/Objects/Crate.json", ObjectDocument("Crate"));
  EXPECT_EQ(Objects::FindObjectFile("Crate"), "Assets/Objects/Crate.json");
  ASSERT_TRUE(Editor::SaveObjectFile(*Crate("Crate"), PlainExecutable));
  EXPECT_EQ(ReadFileText("Assets/Objects/Crate.json"), Expected("Crate"));
  // With a plain executable path, no copy may appear three folders above the working folder.
  EXPECT_FALSE(fs::exists("../../../Assets/Objects/Crate.json"));
}

TEST_F(ObjectSavingTest, FromABuildFolderTheSourceTreeIsReadAndBothCopiesWritten) {
  // The working folder three levels below the source tree, as when the game
  // runs from its build output.
  const fs::path source = scratch.Path();
  Write(source / "Assets/Objects/UI/Crate.json", ObjectDocument("Crate"));
  fs::create_directories(source / "a/b/c");
  // From a/b/c, the path "../../../Assets" leads to the Assets folder of the source tree.
  fs::current_path(source / "a/b/c");
  // The working copy holds only an empty "Transform". Both files must still end up as the full
  // document, which is possible only if the source tree's file is the one read.
  Write("Assets/Objects/UI/Crate.json", Json::parse(R"({"Crate": {"Transform": {}}})"));

  ASSERT_TRUE(Editor::SaveObjectFile(*Crate("Crate"), BuildExecutable));
  EXPECT_EQ(ReadFileText(source / "Assets/Objects/UI/Crate.json"), Expected("Crate"));
  EXPECT_EQ(ReadFileText("Assets/Objects/UI/Crate.json"), Expected("Crate")) << "the copy is the same document";
  // Back to the scratch root, the folder the test began in, before the fixture is torn down.
  fs::current_path(source);
}

TEST_F(ObjectSavingTest, ASaveThatFailsLeavesEachFileAsItWasAndSaysWhy) {
  // Both copies of a build-folder save, long enough that a quarter of each
  // is all a full disk takes.
  const fs::path source = scratch.Path();
  Json document = ObjectDocument("Crate");
  // Brings each file above 4000 bytes, well past the limit of 1000 set below.
  document["Crate"]["Collider"]["Notes"] = std::string(4000, 'n');
  Write(source / "Assets/Objects/UI/Crate.json", document);
  fs::create_directories(source / "a/b/c");
  fs::current_path(source / "a/b/c");
  Write("Assets/Objects/UI/Crate.json", document);
  const std::string before = ReadFileText("Assets/Objects/UI/Crate.json");
  const auto crate = Crate("Crate");

  // The save runs in a child process, so the size limit ends with it and this process can go on
  // writing. Exit code 0 stands for a save that returned false. The pattern also fixes the order:
  // the working copy fails first, and the source tree's file is still tried after it.
  EXPECT_EXIT(
      {
        LimitFileSize(1000);
        std::_Exit(Editor::SaveObjectFile(*crate, BuildExecutable) ? 1 : 0);
      },
      testing::ExitedWithCode(0),
      "^Object file \"Assets/Objects/UI/Crate.json\" could not be written \\(File too large\\); it is left as it "
      "was\\.\nError: Failed to find object Crate\n"
      "Object file \"../../../Assets/Objects/UI/Crate.json\" could not be written");
  EXPECT_EQ(ReadFileText("Assets/Objects/UI/Crate.json"), before);
  EXPECT_EQ(ReadFileText(source / "Assets/Objects/UI/Crate.json"), before);

  // A source tree file made read-only is left alone; the copy is still written.
  fs::permissions(source / "Assets/Objects/UI/Crate.json", static_cast<fs::perms>(0444));
  testing::internal::CaptureStderr();
  // One target that cannot be written is enough for false, even though the other one was written.
  EXPECT_FALSE(Editor::SaveObjectFile(*crate, BuildExecutable));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Object file \"../../../Assets/Objects/UI/Crate.json\" is read-only for this user; it is left as it "
            "was.\nError: Failed to find object Crate\n");
  EXPECT_EQ(ReadFileText(source / "Assets/Objects/UI/Crate.json"), before);
  // Only a difference is asked for here; the Z layer below, 7 instead of 3, shows that the new
  // values are what made it.
  EXPECT_NE(ReadFileText("Assets/Objects/UI/Crate.json"), before);
  EXPECT_EQ(Json::parse(ReadFileText("Assets/Objects/UI/Crate.json"))["Crate"]["Render Model"]["Z Layer"], 7);
  fs::current_path(source);
}

TEST_F(ObjectSavingTest, TheBuildFolderRuleLooksAtTheFolderAboveTheExecutables) {
  struct Case {
    const char* executable;
    std::vector<std::string> targets;
  };
  const std::string path = "Assets/Objects/X.json";
  // The folder that counts is the one above the executable's own. In the first two cases that is
  // "Debug-windows-x86_64" or "Release-windows-x86_64", which adds the second target. In the third
  // that name is the executable's own folder and the one above is "s", so only the plain path is
  // left. "build" does not match, and an empty path has no folders to look at.
  for (const Case& c :
       {Case{"/s/Debug-windows-x86_64/Torvane/Torvane", {path, "../../../" + path}},
        Case{"/s/Release-windows-x86_64/Torvane/Torvane", {path, "../../../" + path}},
        Case{"/s/Debug-windows-x86_64/Torvane", {path}}, Case{"/s/build/bin/Torvane", {path}}, Case{"", {path}}}) {
    EXPECT_EQ(Editor::SaveTargets(path, c.executable), c.targets) << c.executable;
  }
}

TEST_F(ObjectSavingTest, NothingIsWrittenForAMissingObjectOrAFileThatIsNotOne) {
  // Creates the folders along with the file; the next line then replaces the content with JSON
  // that breaks off in the middle.
  Write("Assets/Objects/Broken.json", Json::object());
  WriteFileText("Assets/Objects/Broken.json", "{\"Broken\": {\"Transform\": ");
  // A subfolder without files, which the search for an object has to get past.
  fs::create_directories("Assets/Objects/Lonely");

  testing::internal::CaptureStderr();
  // Nothing by that name exists, so there is no document to put values into and no file may be
  // created.
  EXPECT_FALSE(Editor::SaveObjectFile(*Crate("Nope"), PlainExecutable));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Failed to find object Nope\n");
  EXPECT_FALSE(fs::exists("Assets/Objects/Nope.json"));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(Editor::SaveObjectFile(*Crate("Broken"), PlainExecutable));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Assets/Objects/Broken.json"), std::string::npos) << err;
  // The broken text must still be there byte for byte, so that it can be repaired by hand.
  EXPECT_EQ(ReadFileText("Assets/Objects/Broken.json"), "{\"Broken\": {\"Transform\": ");
}

TEST_F(ObjectSavingTest, OnlyGroupsTheFileHasAreWritten) {
  // A "Render Model" group made from nothing would lack what loading needs.
  Write("Assets/Objects/Crate.json", Json::parse(R"({"Crate": {"Transform": {"Position X": 5.0}}})"));
  ASSERT_TRUE(Editor::SaveObjectFile(*Crate("Crate"), PlainExecutable));
  const Json saved = Json::parse(ReadFileText("Assets/Objects/Crate.json"))["Crate"];
  EXPECT_FALSE(saved.contains("Render Model"));
  // The one member it had, Position X, plus the four that were added.
  EXPECT_EQ(saved["Transform"].size(), 5u);

  // An entity without a transform leaves the file's transform as it was.
  Write("Assets/Objects/Bare.json", ObjectDocument("Bare"));
  // This entity has no components added, so the save finds nothing to change and still counts as a
  // success.
  ECS::EntityManager::Get().CreateEntity("Bare");
  ASSERT_TRUE(Editor::SaveObjectFile(*ECS::EntityManager::Get().FindByName("Bare"), PlainExecutable));
  // Compared as parsed documents rather than as text, so a change of indentation alone makes no
  // difference.
  EXPECT_EQ(Json::parse(ReadFileText("Assets/Objects/Bare.json")), ObjectDocument("Bare"));
}

}  // namespace
