// Overlay menus: the once-per-frame rule, the menu and first button each
// overlay selects, what opening saves and closing restores, and the pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/TempAssets.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"

namespace {

using Scenes::AdditiveScene;
using ButtonRef = std::shared_ptr<UI::Button>;

// A null button and a button without an owner both give "(none)", so the tests can compare names
// without checking for null first. A loaded entity carries its object's name, which is why the
// expected values are object names.
std::string OwnerName(const ButtonRef& button) {
  const auto owner = button ? button->GetOwner() : nullptr;
  return owner ? owner->GetName() : "(none)";
}

// Each test writes its own small overlays and buttons into the temporary assets, loads them
// through SceneManager and then reads the outcome from UIManager. Both managers are reached
// through static calls, so the state a test starts from is set up here and not in the managers.
class OverlayTest : public TempAssetsTest {
 protected:
  void SetUp() override {
    TempAssetsTest::SetUp();
    CopyAsset("Models/QuadTest.obj");
    // Closing settings or how-to-play falls back on the main menu only in the scene named
    // "MainMenu". Any other name keeps those rules out of a test; the test that checks them sets
    // the name itself.
    SceneManager::GetCurrentScene().name = "Fight";  // named only, not loaded
    // The lambda reads the member at each call, so a test can switch training on halfway without
    // providing the value again.
    ProvideForTest(GetEngineSlots().flow.trainingMode, [this] { return training; });
    // The menus the overlays make active, as the scenes' buttons would file them.
    for (const char* menu :
         {"PauseMenu", "HowToPlay", "QuitConfirm", "RestartMatchConfirm", "MainMenuConfirm", "CharacterSelectConfirm",
          "SideSelect", "TrainingMenu", "TrainingSettings", "SettingsMenu", "MainMenu"}) {
      // The key and the menu's own name have to be the same string: ActiveMenu reports the name,
      // while the pause test finds its menus by key.
      Ui().menus[menu] = std::make_shared<UIManager::Menu>(UIManager::Menu{menu, {}, false});
    }
    // Frame 0 counts as already used by the once-per-frame guard. Without this step the first
    // unforced opening of a test would be refused.
    AdvanceFrameCounter();
  }

  // An overlay of `objects` (each a button object) and a background.
  void WriteOverlay(const std::string& name, const std::vector<std::string>& objects, const std::string& extra = "") {
    // The comma goes before every name but the first, so the names A and B give "A","B" and an
    // empty list gives an empty array.
    std::string list;
    for (const auto& object : objects) {
      list += (list.empty() ? "\"" : ",\"") + object + "\"";
      WriteButtonObject(object);
    }
    Write("Assets/Objects/Plate.json", "{}");
    // The extra text is placed in front of "Objects", so it must end with its own comma, as in
    // "Priority":4, and may be left out.
    Write("Assets/Scenes/AdditiveScenes/" + name + ".json",
          "{" + extra + "\"Objects\":[" + list + "],\"Background\":\"Plate\"}");
  }
  // The root member must have the same name as the file. Every button is filed under the menu
  // "Test", so what an overlay selects does not depend on the "Menu" entry of its button.
  void WriteButtonObject(const std::string& object) {
    Write("Assets/Objects/" + object + ".json",
          "{\"" + object + R"(":{"Transform":{"Position X":0,"Position Y":0,"Rotation":0,"Scale X":1,"Scale Y":1},)" +
              R"("Render Model":{"Model Path":"QuadTest","Offset":{"Position X":0,"Position Y":0,"Rotation":0,)" +
              R"("Scale X":1,"Scale Y":1},"Tex Path":"None"},)" +
              R"("Button":{"Press Event":"Pressed","Selected Texture":"None","Menu":"Test"}}})");
  }

  void TearDown() override {
    // The scene manager's state is static and outlives the fixture; open overlays or a pause would
    // otherwise reach the next test.
    SceneManager::ResetForTests();
    TempAssetsTest::TearDown();
  }

  // Gives the live overlay, not a copy. An unknown name throws from at() instead of adding an
  // empty overlay to the map.
  AdditiveScene& Overlay(const std::string& name) { return SceneManager::GetAdditiveScenes().at(name); }
  static UIManager& Ui() { return UIManager::Get(); }
  // The menu active for both players; "(none)" when they differ or none is.
  static std::string ActiveMenu() {
    // Two null menus compare equal, so the first one is tested before its name is read.
    const auto& active = Ui().activeMenu;
    return active[0] && active[0] == active[1] ? active[0]->name : "(none)";
  }
  // The owner of the button both players have selected; "(none)" otherwise.
  static std::string Selected() {
    const auto& slots = Ui().slots;
    // Two empty slots compare equal too, but OwnerName turns the null button into "(none)".
    return slots[0].button == slots[1].button ? OwnerName(slots[0].button) : "(none)";
  }

  bool training = false;
};

// OpenAdditiveScene works as a toggle: called for an open overlay, it closes it. The last argument
// forces the call past the frame guard, and the guard is one for all overlays, not one for each.
TEST_F(OverlayTest, AtMostOneUnforcedOpeningOrClosingPerFrameOverAllOverlays) {
  WriteOverlay("PauseMenu", {"ResumeButton"});
  WriteOverlay("Settings", {"SettingsResumeButton"});
  SceneManager::LoadAdditiveScenes();
  // Takes back the advance made in SetUp, so that the counter stands at the guard's start value.
  ResetFrameCounterForTests();

  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("PauseMenu")) << "frame 0 is the guard's start value";
  EXPECT_FALSE(Overlay("PauseMenu").entities.empty()) << "the refused opening still loaded the overlay";

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("PauseMenu"));
  // If this call were let through it would close the overlay, so finding it still open shows the
  // refusal.
  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("PauseMenu")) << "a second unforced call in the frame is refused";
  SceneManager::OpenAdditiveScene("Settings", 2, false);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("Settings")) << "the rule is shared by every overlay";
  SceneManager::OpenAdditiveScene("PauseMenu", 2, true);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("PauseMenu")) << "forced, the opening of an open overlay closes it";

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("Settings", 1, false);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("Settings"));
  EXPECT_EQ(Overlay("Settings").openedFor, 1);
  // Forced, so the guard cannot be what stops it: an unknown name is ignored even then, and
  // without an exception.
  SceneManager::OpenAdditiveScene("NoSuchOverlay", 2, true);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("NoSuchOverlay"));
}

TEST_F(OverlayTest, EachOverlayMakesItsMenuActiveAndSelectsItsFirstButton) {
  // The overlay, its menu, and one event its listeners hear ("": none).
  const struct {
    const char* overlay;
    const char* menu;
    const char* heard;
  } table[] = {{"PauseMenu", "PauseMenu", "Resume"},
               {"HowToPlay", "HowToPlay", ""},
               {"QuitConfirm", "QuitConfirm", "FinalQuitGame"},
               {"RestartMatchConfirm", "RestartMatchConfirm", "CloseResetConfirm"},
               {"MainMenuConfirm", "MainMenuConfirm", "CloseMainMenuConfirm"},
               {"CharacterSelectConfirm", "CharacterSelectConfirm", "CloseCharacterSelectConfirm"},
               {"SideSelection", "SideSelect", "LeftSideSelected"},
               {"TrainingMenu", "TrainingMenu", "OpenTrainingSettings"},
               {"TrainingSettingsMenu", "TrainingSettings", "TSResume"},
               {"Settings", "SettingsMenu", "Resume"}};
  for (const auto& [overlay, menu, heard] : table) {
    // The wanted button is listed second, behind "OtherButton", so an overlay that simply took the
    // first object of its list would fail. Its name comes from the same rules the game uses, while
    // the menu names in the table are written out and checked against them.
    const std::string first = Scenes::MenuOfOverlay(overlay).firstButtonObject;
    WriteOverlay(overlay, {"OtherButton", first});
  }
  WriteOverlay("VSScreen", {"LeftCharacter"});
  SceneManager::LoadAdditiveScenes();
  for (const auto& [overlay, menu, heard] : table) {
    SCOPED_TRACE(overlay);
    // Only growth is checked, because an event can already have listeners: "Resume" stands in the
    // table for both PauseMenu and Settings.
    const std::size_t listenersBefore = *heard ? EventSender::Get().ListenerCount(heard) : 0;
    // The opening and the closing are both unforced, so each needs a frame of its own.
    AdvanceFrameCounter();
    SceneManager::OpenAdditiveScene(overlay, 2, false);
    ASSERT_TRUE(SceneManager::IsAdditiveSceneOpen(overlay));
    if (*heard) {
      EXPECT_GT(EventSender::Get().ListenerCount(heard), listenersBefore) << "its menu listeners";
    }
    EXPECT_EQ(ActiveMenu(), menu);
    EXPECT_EQ(Selected(), Scenes::MenuOfOverlay(overlay).firstButtonObject);
    for (const auto& entity : Overlay(overlay).entities) EXPECT_TRUE(entity->IsActive());
    // Set by hand while the overlay is open, so that a closing which leaves the lock alone is
    // noticed.
    Ui().selectionLocked = true;
    AdvanceFrameCounter();
    SceneManager::OpenAdditiveScene(overlay, 2, false);
    EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen(overlay));
    for (const auto& entity : Overlay(overlay).entities) EXPECT_FALSE(entity->IsActive());
    EXPECT_FALSE(Ui().selectionLocked) << "closing ends any scrolling under the overlay";
  }
  // Settings, the last row, was closed outside the main menu and left its menu active. The name is
  // therefore read here and not assumed.
  const std::string menuBefore = ActiveMenu();
  SceneManager::OpenAdditiveScene("VSScreen", 2, true);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("VSScreen"));
  EXPECT_EQ(ActiveMenu(), menuBefore) << "an overlay without rules leaves the active menu";
}

TEST_F(OverlayTest, OpeningSavesTheUiModesAndClosingRestoresThem) {
  WriteOverlay("Settings", {"SettingsResumeButton"}, R"("Horizontal Layout":true,"Global Menu":false,"Priority":4,)");
  SceneManager::LoadAdditiveScenes();
  WriteButtonObject("StartButton");
  auto before = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(before, "StartButton");
  // Only the first player's slot is filled, with a button that does not belong to the overlay.
  Ui().slots[0].button = before->GetComponent<UI::Button>();
  Ui().sharedMode = true;
  // The two players start with different layouts, false and true. A closing that restored one
  // value for both would fail one of the two checks below.
  Ui().horizontalLayout[1] = true;

  SceneManager::OpenAdditiveScene("Settings", 2, false);
  const auto& settings = Overlay("Settings");
  EXPECT_EQ(settings.priority, 4);
  EXPECT_FALSE(Ui().sharedMode) << "\"Global Menu\" false";
  EXPECT_TRUE(Ui().horizontalLayout[0] && Ui().horizontalLayout[1]);

  // A scroller left scrolling under the overlay.
  testing::internal::CaptureStderr();
  // The overlay written above holds only a button, so the scroller is made by hand under the name
  // the shipped settings use. It has no data from an object file, and whatever it reports when
  // added is captured to keep the test output readable.
  auto scroller = ECS::EntityManager::Get().CreateEntity("SettingsAudio")->AddComponent<UI::Scroller>();
  testing::internal::GetCapturedStderr();
  scroller->scrolling = true;

  // Both layouts are changed after the opening, so the true found after closing can only come from
  // the saved values.
  Ui().horizontalLayout[0] = Ui().horizontalLayout[1] = false;
  Ui().selectionLocked = true;
  AdvanceFrameCounter();
  SceneManager::CloseAdditiveScene("Settings");
  EXPECT_FALSE(scroller->scrolling);
  EXPECT_FALSE(Ui().selectionLocked);
  EXPECT_TRUE(Ui().sharedMode);
  EXPECT_FALSE(Ui().horizontalLayout[0]);
  EXPECT_TRUE(Ui().horizontalLayout[1]);
  EXPECT_NE(Selected(), "StartButton") << "only a global menu reselects what was selected before";
  EXPECT_EQ(ActiveMenu(), "SettingsMenu") << "outside the main menu the active menu stays";

  // Both values are the opposite of what a closing would leave, which is shared mode on and the
  // lock off. A second restore would therefore show.
  Ui().sharedMode = false;
  Ui().selectionLocked = true;
  SceneManager::CloseAdditiveScene("Settings");
  EXPECT_FALSE(Ui().sharedMode) << "closing a closed overlay does nothing";
  EXPECT_TRUE(Ui().selectionLocked) << "closing a closed overlay does nothing";
}

TEST_F(OverlayTest, ClosingRulesOfTheSettingsSideSelectionAndHowToPlayOverlays) {
  WriteOverlay("Settings", {"SettingsResumeButton"});
  WriteOverlay("SideSelection", {"LeftSideSelectionButton", "CenterSideSelectionButton"});
  WriteOverlay("HowToPlay", {"HowToPlayReturnButton"});
  WriteButtonObject("MainMenuSettingsButton");
  WriteButtonObject("SideSelectDummySelectText");
  SceneManager::LoadAdditiveScenes();
  // The closing rules look at the current scene's name, so it has to be changed before the first
  // overlay is opened and closed.
  SceneManager::GetCurrentScene().name = "MainMenu";
  auto settingsButton = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(settingsButton, "MainMenuSettingsButton");
  Ui().slots[0].button = settingsButton->GetComponent<UI::Button>();

  SceneManager::OpenAdditiveScene("Settings", 2, false);
  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("Settings", 2, false);
  EXPECT_EQ(ActiveMenu(), "MainMenu");
  EXPECT_EQ(Selected(), "MainMenuSettingsButton") << "closing settings in the main menu ends on its button";

  training = true;
  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("SideSelection", 2, false);
  // The caption is not in the overlay's list. The opening loads it by name when training is on,
  // which is why its object file was written at the start.
  const auto dummy = ECS::EntityManager::Get().FindByName("SideSelectDummySelectText");
  ASSERT_TRUE(dummy) << "training shows the dummy's caption";
  EXPECT_TRUE(dummy->IsActive());
  for (const auto& entity : Overlay("SideSelection").entities) {
    // Every button is selected, not just the active one, so a closing that cleared only the
    // current selection would fail.
    if (auto button = entity->GetComponent<UI::Button>()) button->Select(0);
  }
  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("SideSelection", 2, false);
  for (const auto& entity : Overlay("SideSelection").entities) {
    if (auto button = entity->GetComponent<UI::Button>()) {
      EXPECT_FALSE(button->IsSelectedBy(3)) << entity->GetName();
    }
  }
  EXPECT_FALSE(dummy->IsActive());

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("HowToPlay", 2, false);
  // Created after the opening and outside the overlay's list, so the closing can reach it only by
  // its name.
  auto keyboard = ECS::EntityManager::Get().CreateEntity("HowToPlayKeyboard");
  AdvanceFrameCounter();
  ASSERT_EQ(ActiveMenu(), "HowToPlay");
  SceneManager::OpenAdditiveScene("HowToPlay", 2, false);
  EXPECT_EQ(ActiveMenu(), "MainMenu");
  EXPECT_FALSE(keyboard->IsActive());
}

TEST_F(OverlayTest, ThePauseAndTrainingMenusHoldTheGameWithTheirSounds) {
  WriteOverlay("PauseMenu", {"ResumeButton"});
  WriteOverlay("TrainingMenu", {"TrainingResumeButton"});
  SceneManager::LoadAdditiveScenes();
  // Each name serves as the overlay's name and as the key of its menu, which works because the two
  // are the same for both overlays.
  for (const std::string name : {"PauseMenu", "TrainingMenu"}) {
    SCOPED_TRACE(name);
    AdvanceFrameCounter();
    testing::internal::CaptureStderr();
    SceneManager::OpenAdditiveScene(name, 2, false);
    // The two overlays differ only in the opening sound, which the pause menu alone plays. Both
    // play the closing sound.
    const std::string opened = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SceneManager::IsPaused());
    ASSERT_TRUE(Ui().menus.at(name)->active);
    // Made active by hand: closing the pause or training menu has to switch off the settings menu
    // as well as its own.
    Ui().menus.at("SettingsMenu")->active = true;
    // The sound engine is not started here: each post is reported by its id.
    EXPECT_EQ(opened.find(std::to_string(static_cast<int>(Scenes::PauseMenuOpenSound))) != std::string::npos,
              name == "PauseMenu");
    AdvanceFrameCounter();
    testing::internal::CaptureStderr();
    SceneManager::OpenAdditiveScene(name, 2, false);
    const std::string closed = testing::internal::GetCapturedStderr();
    EXPECT_NE(closed.find(std::to_string(static_cast<int>(Scenes::PauseMenuCloseSound))), std::string::npos);
    EXPECT_FALSE(Ui().menus.at(name)->active);
    EXPECT_FALSE(Ui().menus.at("SettingsMenu")->active);
    EXPECT_FALSE(SceneManager::IsPaused());
  }

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  // The reset needs no new frame after the opening. It closes the overlay and also drops its
  // entities.
  SceneManager::ResetAdditiveScenesForUnload();
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("PauseMenu"));
  EXPECT_TRUE(Overlay("PauseMenu").entities.empty()) << "the next opening loads the overlay again";
}

}  // namespace
