// The object loader on a temporary Assets tree: the chain order, the finder,
// the entries it reads and what it does with broken files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fight/Fighter.h"
#include "Objects/ObjectsArea.h"
#include "Support/TempAssets.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectFiles.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/Transitions/Transition.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/ScreenSpace.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"
#include "ZOLTengine/UI/Widgets/Spinner.h"

namespace {

using Json = nlohmann::ordered_json;
using ECS::Render::RenderModels::RenderModel;
using ECS::Transforms::Transform2D;

// A complete transform body at position (1, 2). RenderEntry uses it again as the "Offset" of a
// model, so both the transform and the model offset are expected at (1, 2) in
// ReadEntriesTakeTheirFields; changing the numbers here changes both checks.
const char* const Place = R"({"Position X":1,"Position Y":2,"Rotation":0,"Scale X":1,"Scale Y":1})";

// A test writes an object file below the temporary root, runs it through Load and then looks at
// three places: the components on the entity, the captured error text and the global managers that
// hold menus and transitions. For order checks, RecordEverySlot and NoteComponents together build
// one log from two sources: entries handed to a slot reader, and components the loader adds
// itself. GoogleTest builds a new fixture for each test, so the log and its counters start empty.
class ObjectLoaderTest : public TempAssetsTest {
 protected:
  void SetUp() override {
    TempAssetsTest::SetUp();
    // RenderEntry names this model, and ReadEntriesTakeTheirFields asserts that its mesh is there
    // after the load.
    CopyAsset("Models/QuadTest.obj");
  }

  // Writes Assets/Objects/<folder><name>.json holding {"<name>": <body>}.
  void WriteObject(const std::string& name, const std::string& body, const std::string& folder = "") {
    // The name serves twice, as file name and as root member, because the loader wants both to
    // agree. Folder and body are pasted in as they are: the folder has to bring its own trailing
    // slash, and the body has to be valid JSON. WriteObject("Box", "{}", "b/") writes
    // Assets/Objects/b/Box.json holding {"Box":{}}.
    Write("Assets/Objects/" + folder + name + ".json", "{\"" + name + "\":" + body + "}");
  }

  // Loads into an entity that starts under another name, so a later GetName() equal to the
  // object's name shows that the load renamed it. The error stream is captured even when err is
  // null, which keeps expected messages out of the test output. GoogleTest allows one stderr
  // capture at a time, so a caller must not have its own open; a stdout capture around this call
  // is fine.
  std::shared_ptr<ECS::ZOLTEntity> Load(const std::string& name, std::string* err = nullptr) {
    auto entity = ECS::EntityManager::Get().CreateEntity("DataDisplayP1");
    testing::internal::CaptureStderr();
    Objects::LoadObject(entity, name);
    const std::string text = testing::internal::GetCapturedStderr();
    if (err) *err = text;
    return entity;
  }

  // Every slot of the loader's table records the entry kind it was given,
  // behind the names of the components the loader itself added before it.
  void RecordEverySlot() {
    auto& slots = GetEngineSlots();
    // The strings go into the log as they stand and are compared with Objects::ObjectChain, so
    // they have to match the chain's spelling exactly.
    const std::pair<Join::Slot<Objects::EntryReader>*, const char*> all[] = {
        {&slots.objects.fighterData, "FighterData"},
        {&slots.fightBehaviors.hitPopup, "HitPopup"},
        {&slots.training.trainingSettings, "TrainingSettings"},
        {&slots.fightBehaviors.shadow, "Shadow"}};
    for (const auto& [slot, key] : all) {
      // The reader keeps its own copy of the key, but it holds the fixture by pointer and may run
      // only while the test is alive. It adds no component, so the entry shows up in the log
      // through its key alone.
      ProvideForTest(*slot, [this, key = std::string(key)](const std::shared_ptr<ECS::ZOLTEntity>& entity, const Json&,
                                                           const std::string& file) {
        // Components come first: whatever the loader added since the last note was applied before
        // this entry. With the two steps swapped, a "Text" applied before "Shadow" would be logged
        // after it.
        NoteComponents(*entity);
        log.push_back(key);
        lastFile = file;
      });
    }
  }

  // Appends the chain key of each component added since the last note.
  void NoteComponents(const ECS::ZOLTEntity& entity) {
    // The cursor lives in the fixture, so repeated calls log each component once. This relies on
    // components being appended and on one entity being followed per test; a second entity with
    // components would be read from the old position.
    for (; noted < entity.components.size(); ++noted) {
      const auto& c = entity.components[noted];
      if (std::dynamic_pointer_cast<Transform2D>(c)) log.push_back("Transform");
      if (std::dynamic_pointer_cast<ECS::Physics::PhysicsObject2D>(c)) log.push_back("Physics");
      // Both entries make the same component type, so only the order tells them apart: the first
      // model counts as "Render Model", a later one as "SubRender Model".
      if (std::dynamic_pointer_cast<RenderModel>(c)) log.push_back(++models == 1 ? "Render Model" : "SubRender Model");
      if (std::dynamic_pointer_cast<ECS::Render::Animation::Animator2D>(c)) log.push_back("Animator2D");
      if (std::dynamic_pointer_cast<ECS::Collisions::Collider>(c)) log.push_back("Collider");
      if (std::dynamic_pointer_cast<Particles::ParticleEmitter>(c)) log.push_back("ParticleEmitter");
      // Scroller is tried before Button, so a component that passes both casts is logged once,
      // under the more specific key.
      if (std::dynamic_pointer_cast<UI::Scroller>(c)) {
        log.push_back("Scroller");
      } else if (std::dynamic_pointer_cast<UI::Button>(c)) {
        log.push_back("Button");
      }
      if (std::dynamic_pointer_cast<UI::Spinner>(c)) log.push_back("Spinner");
      // The first tree is the one the start transition adds; the exit
      // transition runs on the same tree.
      if (std::dynamic_pointer_cast<ECS::Behaviors::BehaviorTree>(c) && ++trees == 1) {
        log.push_back("Start Transition");
        log.push_back("Exit Transition");
      }
      if (std::dynamic_pointer_cast<UI::ScreenSpace>(c)) log.push_back("Screen Space");
      if (std::dynamic_pointer_cast<ECS::Render::Text::TextRenderer>(c)) log.push_back("Text");
      if (std::dynamic_pointer_cast<ECS::TimerBehaviorComponent::TimerBehavior>(c)) log.push_back("Timer");
    }
  }

  // The menus the buttons joined, as "menu:button".
  static std::vector<std::string> Menus() {
    std::vector<std::string> filed;
    // The result follows the order of the menus container, then the order in which each menu holds
    // its buttons.
    for (const auto& [name, menu] : UIManager::Get().menus) {
      for (const auto& button : menu->buttons) filed.push_back(name + ":" + button->GetName());
    }
    return filed;
  }

  // Chain keys in the order they were applied, from slot readers and components alike.
  std::vector<std::string> log;
  // The path given to the slot reader that ran last; it stays empty when no recorded slot was
  // called.
  std::string lastFile;
  // Index of the first component that NoteComponents has not looked at yet.
  std::size_t noted = 0;
  int models = 0;
  int trees = 0;
};

// The texture name is pasted between quotes without escaping. The layer of 3 is checked in
// ReadEntriesTakeTheirFields.
std::string RenderEntry(const std::string& texture = "Plain") {
  return std::string(R"({"Model Path":"QuadTest","Offset":)") + Place + R"(,"Tex Path":")" + texture +
         R"(","Z Layer":3})";
}

// "Center" may occur only once in this text: ReadEntriesTakeTheirFields finds its first occurrence
// and replaces it to try other justifications.
const char* const TextEntry =
    R"({"Text":"Hi","Font":"NoFont","Position X":0,"Position Y":0,"Spacing X":0,"Spacing Y":0,"Scale":1,)"
    R"("Color R":1,"Color G":1,"Color B":1,"Justification":"Center"})";

// Writes the entries in reverse, loads them and expects the log to equal the loader's own chain.
// Following the file's order instead would give a different log.
TEST_F(ObjectLoaderTest, EntriesApplyInTheChainOrderWhateverTheirOrderInTheFile) {
  // Every entry of the chain, listed last to first.
  std::string body = "{";
  // Each value is raw JSON for that entry. Some are plain numbers or booleans, because the
  // recorded slot readers ignore the body and "Screen Space" takes a bare true.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"Transform", Place},
      {"Physics", R"({"Mass":2})"},
      {"Render Model", RenderEntry()},
      {"SubRender Model", RenderEntry()},
      {"Animator2D", "0"},
      {"FighterData", R"({"Move Set":"Boxer"})"},
      {"ParticleEmitter", R"({"ID0":"Block"})"},
      {"Button", R"({"Press Event":"Pressed","Selected Texture":"Plain","Menu":"Buttons"})"},
      {"Collider", R"({"Offset X":0,"Offset Y":0,"Size X":1,"Size Y":1,"Is Trigger":true,"Type":"Corner"})"},
      {"Spinner", R"({"Speed":5})"},
      {"Start Transition", R"({"Type":"Grow","Speed":0.1})"},
      {"Exit Transition", R"({"Type":"Fade","Fade In":true,"Scene Wait":true,"Speed":0.05})"},
      {"Screen Space", "true"},
      {"Text", TextEntry},
      {"HitPopup", "{}"},
      {"Timer", R"({"Time":60.9,"EventName":"TimeOver"})"},
      {"TrainingSettings", "0"},
      {"Scroller", R"({"Press Event":"Scrolled","Selected Texture":"Plain","Menu":"Scrollers","Options":["A","B"]})"},
      {"Shadow", R"({"Player Number":1})"}};
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // Only the first entry written goes without a leading comma, and that is the last one in the
    // list, "Shadow".
    body += (it == entries.rbegin() ? "\"" : ",\"") + it->first + "\":" + it->second;
  }
  // The closing brace of the object is added here. Two nested folders make the load depend on the
  // recursive search as well.
  WriteObject("Everything", body + "}", "Deep/Er/");
  // The slots have to be filled before the load, as the readers are called during it.
  RecordEverySlot();

  auto entity = Load("Everything");
  // Picks up the components added after the last slot reader ran; without this call the log could
  // lack the end of the chain.
  NoteComponents(*entity);
  // Compares length as well as order, so a key added to the chain fails here until this test has
  // an entry for it.
  EXPECT_EQ(log, std::vector<std::string>(std::begin(Objects::ObjectChain), std::end(Objects::ObjectChain)));
  EXPECT_EQ(Menus(), (std::vector<std::string>{"Buttons:Button", "Scrollers:Scroller"}));
  const auto& transitions = TransitionManager::Get().transitions;
  // The log writes both transition keys on the strength of a single behavior tree. These checks
  // are what shows that two transitions exist, with the start transition ahead of the exit one.
  ASSERT_EQ(transitions.size(), 2u);
  EXPECT_TRUE(transitions[0]->isStartTransition);
  EXPECT_FALSE(transitions[1]->isStartTransition);
  EXPECT_TRUE(transitions[1]->sceneWait);
  EXPECT_EQ(lastFile, "Assets/Objects/Deep/Er/Everything.json");
  EXPECT_EQ(entity->GetName(), "Everything") << "the entity takes the object's name";
  EXPECT_EQ(entity->GetComponent<ECS::Render::Animation::Animator2D>()->target, entity->GetComponent<RenderModel>(0))
      << "with both render models the animator drives the first";
}

TEST_F(ObjectLoaderTest, TheFinderWalksSubfoldersInNameOrderAndAMissingFolderIsEmpty) {
  // This has to run before the first WriteObject, which creates the folder. Without a match the
  // finder returns nothing, while ObjectFilePath still answers with the path directly under
  // Assets/Objects.
  EXPECT_FALSE(Objects::FindObjectFile("Box")) << "no objects folder at all";
  EXPECT_EQ(Objects::ObjectFilePath("Box"), "Assets/Objects/Box.json");

  WriteObject("Box", "{}", "b/");
  WriteObject("Box", "{}", "a/Inner/");
  WriteObject("box", "{}");
  // "0" sorts before "a", so a finder that accepted directories would return this one. As it is
  // passed over, a/Inner/Box.json wins over b/Box.json.
  std::filesystem::create_directories(root / "Assets/Objects/0/Box.json");  // a folder, not a file
  EXPECT_EQ(Objects::FindObjectFile("Box"), "Assets/Objects/a/Inner/Box.json");
  EXPECT_EQ(Objects::FindObjectFile("box"), "Assets/Objects/box.json") << "names match case and all";
  // A name that is only the beginning of a file name does not match, and neither does an empty
  // one.
  EXPECT_FALSE(Objects::FindObjectFile("Bo"));
  EXPECT_FALSE(Objects::FindObjectFile(""));
}

// One damaged or unusual file with the outcome expected from it. The message may be just a part of
// the full error text, and hasTransform also fixes the component count, at one or zero.
struct BrokenCase {
  const char* what;
  std::string file;     // the whole object file; empty: no file
  std::string message;  // expected on the error stream ("" : nothing)
  bool hasTransform;    // the valid part that is still loaded, and all of it
};

// Runs each file through the same steps. Damage to the file as a whole leaves the entity without
// components, while damage inside one entry costs that entry and keeps the transform beside it. In
// the force case the valid "Mass" does not save "Physics": the entry is dropped as a whole.
TEST_F(ObjectLoaderTest, BrokenFilesAreReportedByNameAndWhatIsValidIsLoaded) {
  const std::string transform = std::string("\"Transform\":") + Place;
  const BrokenCase cases[] = {
      {"missing file", "", "Error: Failed to find object Box\n", false},
      {"trailing comma", "{\"Box\":{" + transform + ",}}", "File Assets/Objects/Box.json does not parse", false},
      {"not JSON at all", "Box", "does not parse", false},
      {"root member of another name", "{\"Crate\":{" + transform + "}}",
       "Object file Assets/Objects/Box.json has no \"Box\" entry; object Box gets no components.\n", false},
      {"an empty object, as a damaged file", "{}", "Assets/Objects/Box.json has no \"Box\" entry", false},
      {"byte-order mark", "\xEF\xBB\xBF{\"Box\":{" + transform + "}}", "", true},
      {"transform without rotation", R"({"Box":{"Transform":{"Position X":1,"Position Y":2,"Scale X":1,"Scale Y":1}}})",
       "Object file Assets/Objects/Box.json: \"Transform\" needs \"Rotation\" as a number; the entry is skipped.",
       false},
      {"a broken entry leaves the others", "{\"Box\":{" + transform + R"(,"Collider":{"Offset X":"left"}}})",
       "\"Collider\" needs \"Offset X\" as a number", true},
      {"a transform that is no object", R"({"Box":{"Transform":[1,2,0,1,1]}})",
       "Object file Assets/Objects/Box.json: \"Transform\" needs \"Position X\" as a number", false},
      {"a mass that is a string", "{\"Box\":{" + transform + R"(,"Physics":{"Mass":"heavy"}}})",
       "Object file Assets/Objects/Box.json: \"Physics\" needs \"Mass\" as a number; the entry is skipped.", true},
      {"a force without its magnitude",
       "{\"Box\":{" + transform + R"(,"Physics":{"Mass":1,"Forces":1,"Force 0":{"Norm Dir X":1,"Norm Dir Y":0,)" +
           R"("Offset X":0,"Offset Y":0}}}})",
       "Object file Assets/Objects/Box.json: \"Physics/Force 0\" needs \"Magnitude\" as a number", true},
      {"fewer forces than counted", "{\"Box\":{" + transform + R"(,"Physics":{"Mass":1,"Forces":1}}})",
       "\"Physics\" needs \"Force 0\" as an object", true},
      {"a trigger flag that is a number",
       "{\"Box\":{" + transform +
           R"(,"Collider":{"Offset X":0,"Offset Y":0,"Size X":1,"Size Y":1,"Is Trigger":1,"Type":"Corner"}}})",
       "Object file Assets/Objects/Box.json: \"Collider\" needs \"Is Trigger\" as true or false", true},
      {"a box kind that is no string",
       "{\"Box\":{" + transform +
           R"(,"Collider":{"Offset X":0,"Offset Y":0,"Size X":1,"Size Y":1,"Is Trigger":true,"Type":4}}})",
       "\"Collider\" needs \"Type\" as a string", true},
      {"render model with a broken offset",
       "{\"Box\":{" + transform + R"(,"Render Model":{"Model Path":"QuadTest",)" +
           R"("Offset":{"Position X":0},"Tex Path":"T"}}})",
       "\"Render Model/Offset\" needs \"Position Y\"", true},
      {"an entry nobody reads yet", "{\"Box\":{" + transform + R"(,"HitPopup":{}}})",
       "Object file Assets/Objects/Box.json: nothing reads \"HitPopup\" entries; the entry is skipped.\n", true},
      {"screen space that is no boolean", "{\"Box\":{" + transform + R"(,"Screen Space":"yes"}})",
       "\"Screen Space\" must be true or false", true},
      {"an object that is no JSON object", R"({"Box":[1,2]})", "\"Box\" is not a JSON object", false},
      {"a file that is no JSON object", R"([{"Box":{}}])", "holds no JSON object", false},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before; otherwise the missing-file case could find a leftover
    // Box.json and a failure would depend on the order of the table.
    std::filesystem::remove_all(root / "Assets/Objects");
    if (!c.file.empty()) Write("Assets/Objects/Box.json", c.file);
    std::string err;
    auto entity = Load("Box", &err);
    // The entity takes the object's name even when nothing could be loaded.
    EXPECT_EQ(entity->GetName(), "Box");
    // An empty message needs a check of its own: find("") succeeds on any text, so the search
    // below would accept an unexpected error.
    if (c.message.empty()) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Compares both directions, so a transform that appears where none is expected fails too.
    EXPECT_EQ(entity->GetComponent<Transform2D>() != nullptr, c.hasTransform);
    // A broken entry adds nothing.
    EXPECT_EQ(entity->components.size(), c.hasTransform ? 1u : 0u);
  }
}

TEST_F(ObjectLoaderTest, ScreenSpaceWithoutTransformStopsTheChain) {
  RecordEverySlot();
  // Starts with a comma and closes the whole object, so it can be put behind a first entry that
  // opens the object.
  const std::string rest = std::string(",\"Text\":") + TextEntry + R"(,"Shadow":{"Player Number":1}})";
  WriteObject("Lost", std::string(R"({"Screen Space":true)") + rest);
  std::string err;
  auto lost = Load("Lost", &err);
  // An exact comparison: this one line is the entire error output.
  EXPECT_EQ(err, "Screen space must come after transform component.\n");
  EXPECT_TRUE(lost->components.empty());
  // The empty log shows that the reader for "Shadow" was not called either. The chain ended at
  // "Screen Space" instead of skipping that entry.
  EXPECT_TRUE(log.empty());

  WriteObject("Fine", std::string(R"({"Screen Space":false)") + rest);
  auto fine = Load("Fine", &err);
  // "Text" was already logged when the "Shadow" reader ran, so this adds only what came after it,
  // here nothing.
  NoteComponents(*fine);
  EXPECT_EQ(log, (std::vector<std::string>{"Text", "Shadow"})) << "false adds nothing and the chain goes on";
}

TEST_F(ObjectLoaderTest, ReadEntriesTakeTheirFields) {
  // Three forces are written while "Forces" says 2, so the count and not the members present
  // decides how many are read. "Force 1" leaves out its duration to show the default.
  WriteObject("Body",
              std::string("{\"Transform\":") + Place + R"(,"Physics":{"Mass":3,"Forces":2,)" +
                  R"("Force 0":{"Norm Dir X":1,"Norm Dir Y":0,"Offset X":0,"Offset Y":0,"Magnitude":2,"Duration":5},)" +
                  R"("Force 1":{"Norm Dir X":0,"Norm Dir Y":1,"Offset X":0,"Offset Y":0,"Magnitude":4},)" +
                  R"("Force 2":{"Norm Dir X":0,"Norm Dir Y":1,"Offset X":0,"Offset Y":0,"Magnitude":8}},)" +
                  R"("Render Model":)" + RenderEntry() + "}");
  auto body = Load("Body");
  const auto transform = body->GetComponent<Transform2D>();
  ASSERT_TRUE(transform);
  EXPECT_EQ(transform->position, glm::vec2(1, 2));
  const auto physics = body->GetComponent<ECS::Physics::PhysicsObject2D>();
  ASSERT_TRUE(physics);
  EXPECT_EQ(physics->mass, 3.0f);
  ASSERT_EQ(physics->forces.size(), 2u) << "\"Forces\" 2 reads Force 0 and Force 1 only";
  EXPECT_EQ(physics->forces[0].duration, 5);
  // The frames left start at the full duration, 5 here.
  EXPECT_EQ(physics->forces[0].framesLeft, 5);
  EXPECT_EQ(physics->forces[1].duration, 0) << "a missing duration is 0";
  EXPECT_EQ(physics->forces[1].magnitude, 4.0f);
  const auto model = body->GetComponent<RenderModel>();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->zLayer, 3);
  ASSERT_TRUE(model->mesh);
  EXPECT_EQ(model->offsetTransform->position, glm::vec2(1, 2));

  // The match is case-sensitive: "center" gives 0, the same value as "Left", and not the 1 of
  // "Center".
  for (const auto& [justification, expected] :
       std::vector<std::pair<std::string, int>>{{"Center", 1}, {"Right", 2}, {"Left", 0}, {"center", 0}}) {
    std::string entry = TextEntry;
    // Replaces the six letters of "Center" with a word of any length; the quotes around it stay in
    // place.
    entry.replace(entry.find("Center"), 6, justification);
    WriteObject("Label", "{\"Text\":" + entry + "}");
    const auto text = Load("Label")->GetComponent<ECS::Render::Text::TextRenderer>();
    ASSERT_TRUE(text) << justification;
    EXPECT_EQ(text->justification, expected) << justification;
    EXPECT_EQ(text->text, "Hi");
  }

  WriteObject("Clock", std::string("{\"Text\":") + TextEntry +
                           R"(,"Timer":{"Time":60.9,"EventName":"TimeOver","Initial State":"Paused"}})");
  const auto timer = Load("Clock")->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>();
  ASSERT_TRUE(timer);
  EXPECT_FLOAT_EQ(timer->time, 60.9f);
  EXPECT_EQ(timer->eventName, "TimeOver");
  ASSERT_TRUE(timer->behavior);
}

// The game's installer: a fighter entry whose data cannot be loaded adds no
// fighter.
TEST_F(ObjectLoaderTest, TheGamesInstallerReadsFighterEntries) {
  // Fills the slots with the game's own readers, in place of the recording ones that other tests
  // use.
  Objects::InstallObjectsArea();
  WriteObject("Nobody", R"({"FighterData":{"Move Set":"NoSuchFighter"}})");
  // The steps of Load written out, because the entity starts under the name "Text" here.
  auto entity = ECS::EntityManager::Get().CreateEntity("Text");
  testing::internal::CaptureStderr();
  Objects::LoadObject(entity, "Nobody");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(entity->GetName(), "Nobody");
  EXPECT_FALSE(entity->GetComponent<ECS::Fight::Fighter>());
  EXPECT_NE(
      err.find("Object file Assets/Objects/Nobody.json: \"FighterData\" names the fighter data \"NoSuchFighter\", "
               "which cannot be loaded; the entry is skipped."),
      std::string::npos)
      << err;

  CopyAsset("FighterData/Kickboxer.fd");
  WriteObject("Kickboxer", R"({"FighterData":{"Move Set":"Kickboxer"}})");
  std::string quiet;
  // The captured error text is printed if the fighter is missing, as it would otherwise be lost.
  const auto fighter = Load("Kickboxer", &quiet)->GetComponent<ECS::Fight::Fighter>();
  ASSERT_TRUE(fighter) << quiet;
  EXPECT_FALSE(fighter->data.moves.byName.empty());
}

// The widget, transition and emitter entries: what each takes, and what an
// incomplete one still leaves.
TEST_F(ObjectLoaderTest, WidgetTransitionAndEmitterEntriesTakeTheirFields) {
  RecordEverySlot();
  // Opens the object and ends on a comma, so at least one entry has to follow before the closing
  // brace.
  const std::string base = std::string("{\"Transform\":") + Place + ",\"Render Model\":" + RenderEntry() + ",";
  // Returns the entity and hands out what was printed to stdout. Messages about a missing select
  // texture or an unknown transition type go there, whereas messages about missing fields go to
  // stderr; those cases below call Load directly.
  auto load = [&](const std::string& entries, std::string* out = nullptr) {
    WriteObject("Widget", base + entries + "}");
    testing::internal::CaptureStdout();
    auto entity = Load("Widget");
    const std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return entity;
  };

  auto button = load(R"("Button":{"Event Name":"Named","Press Event":"Pressed","Selected Texture":"S","Menu":"M",)"
                     R"("Disable Event":"Off","P2 Icon Position":{"X":-10000,"Y":5}})")
                    ->GetComponent<UI::Button>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->pressEvent.name, "Named") << "\"Event Name\" wins over \"Press Event\"";
  EXPECT_EQ(button->disableEventName, "") << "a disable event needs a disabled texture";
  EXPECT_EQ(button->GetIconPosition(0), UI::UnsetIconPosition) << "an absent icon position stays unset";
  // The second player's position is kept exactly as given, including the -10000 in X.
  EXPECT_EQ(button->GetIconPosition(1), glm::vec2(-10000, 5));
  EXPECT_EQ(Menus().back(), "M:Button");

  // Drops the menu joined by the first button, so the empty check below speaks for the second
  // button alone.
  UIManager::Get().menus.clear();
  std::string out;
  button = load(R"("Button":{"Press Event":"Pressed","Menu":"M"})", &out)->GetComponent<UI::Button>();
  ASSERT_TRUE(button);
  EXPECT_EQ(out, "Button with path Assets/Objects/Widget.json does not have a select texture set.\n");
  EXPECT_EQ(button->pressEvent.name, "Pressed") << "the button keeps its events";
  EXPECT_TRUE(Menus().empty());

  load(R"("Scroller":{"Press Event":"P","Menu":"M","Options":["A"]})", &out);
  EXPECT_EQ(out, "Scroller does not have a select texture set.\n");
  std::string err;
  WriteObject("Widget", base + R"("Scroller":{"Press Event":"P","Selected Texture":"S","Menu":"M",)" +
                            R"("Option Textures":["A"]}})");
  EXPECT_FALSE(Load("Widget", &err)->GetComponent<UI::Scroller>());
  EXPECT_NE(err.find("\"Scroller\" needs \"Option Object Name\" as a string"), std::string::npos) << err;

  // "ID0" gives an emitter, "ID1" is absent, and so "ID2" is not reached: 2 + 1 = 3 components.
  EXPECT_EQ(load(R"("ParticleEmitter":{"ID0":"Block","ID2":"Danger"})")->components.size(), 3u)
      << "transform, model and one emitter: the list ends at the first missing index";

  // A reference to the live list, so the checks below see what each later load adds.
  const auto& transitions = TransitionManager::Get().transitions;
  load(R"("Start Transition":{"Type":"Spin","Speed":1})", &out);
  EXPECT_EQ(out, "Could not find transition of type Spin\n");
  WriteObject("Widget", base + R"("Exit Transition":{"Type":"Slide","Speed":2,"GoToX":1}})");
  Load("Widget", &err);
  EXPECT_NE(err.find("\"Exit Transition\" needs \"GoToY\" as a number"), std::string::npos) << err;
  // Covers both attempts above: neither the unknown type nor the slide without "GoToY" leaves a
  // transition behind.
  EXPECT_TRUE(transitions.empty());
  load(R"("Exit Transition":{"Type":"Slide","Speed":2,"GoToX":1,"GoToY":3,"Destroy":true})");
  ASSERT_EQ(transitions.size(), 1u);
  EXPECT_TRUE(transitions[0]->destroyOwner);
  EXPECT_FALSE(transitions[0]->sceneWait);
  EXPECT_FLOAT_EQ(transitions[0]->speed, 2.0f);
}

// Widgets hear the menu's press themselves: a widget that sent it on as its
// own press event would press itself until the stack ran out.
TEST_F(ObjectLoaderTest, AWidgetWhosePressIsTheMenuPressIsRefused) {
  RecordEverySlot();
  const std::string base = std::string("{\"Transform\":") + Place + ",\"Render Model\":" + RenderEntry() + ",";
  // The two cases differ in spelling and in the member that carries the name, so the refusal has
  // to cover "buttonPress" and "ButtonPress", through "Press Event" as well as "Event Name".
  const struct {
    const char* entry;
    const char* expected;
  } cases[] = {
      {R"("Button":{"Press Event":"buttonPress","Selected Texture":"S","Menu":"M"})",
       "\"Button\" has \"Press Event\" \"buttonPress\", the press every widget hears"},
      {R"("Scroller":{"Event Name":"ButtonPress","Selected Texture":"S","Menu":"M","Options":["A"]})",
       "\"Scroller\" has \"Event Name\" \"ButtonPress\", the press every widget hears"},
  };
  for (const auto& c : cases) {
    WriteObject("Widget", base + c.entry + "}");
    std::string err;
    const auto entity = Load("Widget", &err);
    EXPECT_FALSE(entity->GetComponent<UI::Button>()) << c.entry;
    EXPECT_NE(err.find("Object file Assets/Objects/Widget.json: " + std::string(c.expected)), std::string::npos) << err;
  }
  // Checked after both cases: a refused widget must not have joined its menu either.
  EXPECT_TRUE(Menus().empty());
}

}  // namespace
