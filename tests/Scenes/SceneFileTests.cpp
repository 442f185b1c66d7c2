// Scene files: their objects in order, the background last, and what a
// broken or missing file still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TempAssets.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneFiles.h"

namespace {

// Writes small scene and object files into a temporary asset tree, loads them and compares what
// arrives with what the files list. The scene tests go through LoadedNames, which loads one scene,
// notes the entity names in the manager's order and then empties the shared entity manager, so no
// load sees the entities of the one before. The last test reads the overlay folder instead and
// looks at the records made from it.
class SceneFileTest : public TempAssetsTest {
 protected:
  std::vector<std::string> LoadedNames(const std::string& scene, std::string* err = nullptr) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Scenes::LoadScene(scene);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // Both streams are joined, so a caller finds a message whichever of the two it was printed on.
    if (err) *err = out + errors;
    std::vector<std::string> names;
    for (const auto& entity : ECS::EntityManager::Get().GetEntities()) names.push_back(entity->GetName());
    ECS::EntityManager::Get().Clear();
    return names;
  }
};

TEST_F(SceneFileTest, ObjectsLoadInOrderAndTheBackgroundLast) {
  for (const char* name : {"A", "B", "Back"}) Write(std::string("Assets/Objects/") + name + ".json", "{}");
  Write("Assets/Scenes/Stage.json", R"({"Background":"Back","Objects":["B","A","B"]})");
  // "B" is listed twice and gives two entities of the same name. The background comes last
  // although the file names it first.
  EXPECT_EQ(LoadedNames("Stage"), (std::vector<std::string>{"B", "A", "B", "Back"}));
}

struct BrokenScene {
  const char* what;
  std::string file;  // empty: no file
  std::vector<std::string> loaded;
  std::string message;
};

TEST_F(SceneFileTest, BrokenScenesLoadWhatIsValidAndNameTheFile) {
  for (const std::string name : {"A", "Back"}) Write("Assets/Objects/" + name + ".json", "{\"" + name + "\":{}}");
  // Only the faulty part is dropped where the JSON can be read: the list ["A",7] still loads "A",
  // then "Back". A file that does not parse loads nothing, not even the "A" before the stray
  // comma.
  const BrokenScene cases[] = {
      {"no file", "", {}, "Failed to open: Assets/Scenes/Stage.json\n"},
      {"no objects list", R"({"Background":"Back"})", {"Back"}, ""},
      {"no background", R"({"Objects":["A"]})", {"A"}, "File Assets/Scenes/Stage.json: \"Background\" is missing"},
      {"a name that is no string",
       R"({"Objects":["A",7],"Background":"Back"})",
       {"A", "Back"},
       "an entry of \"Objects\" is not a name (7)"},
      {"objects that are no list", R"({"Objects":"A","Background":"Back"})", {"Back"}, "\"Objects\" is not a list"},
      {"does not parse", R"({"Objects":["A"],})", {}, "File Assets/Scenes/Stage.json does not parse"},
      {"no JSON object", R"(["A"])", {}, "holds no JSON object"},
      {"byte-order mark", "\xEF\xBB\xBF{\"Background\":\"Back\"}", {"Back"}, ""},
  };
  for (const BrokenScene& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the file of the previous case would still be there for a case that writes none.
    // The object files lie in another folder and stay.
    std::filesystem::remove_all(root / "Assets/Scenes");
    if (!c.file.empty()) Write("Assets/Scenes/Stage.json", c.file);
    std::string err;
    EXPECT_EQ(LoadedNames("Stage", &err), c.loaded);
    if (c.message.empty()) {
      // An empty message demands silence on both streams, not just the absence of a certain text.
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
  }
}

TEST_F(SceneFileTest, OverlayRecordsComeFromTheFolderByFileStem) {
  SceneManager::LoadAdditiveScenes();
  EXPECT_TRUE(SceneManager::GetAdditiveScenes().empty()) << "a missing folder gives no overlays";

  Write("Assets/Scenes/AdditiveScenes/PauseMenu.json", "{}");
  // Same stem as the menu above but another extension: three files must give two records.
  Write("Assets/Scenes/AdditiveScenes/PauseMenu.txt", "{}");
  Write("Assets/Scenes/AdditiveScenes/VSScreen.json", "{}");
  SceneManager::LoadAdditiveScenes();
  const auto& overlays = SceneManager::GetAdditiveScenes();
  ASSERT_EQ(overlays.size(), 2u);
  const auto& pause = overlays.at("PauseMenu");
  EXPECT_EQ(pause.name, "PauseMenu");
  EXPECT_FALSE(pause.open);
  EXPECT_TRUE(pause.entities.empty()) << "files are read on the first opening";
  EXPECT_TRUE(pause.globalMenu);
  EXPECT_EQ(pause.openedFor, 2);
}

}  // namespace
