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
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Objects/ObjectSlots.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneSlots.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/Widgets/Button.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"

namespace {

using Scenes::AdditiveScene;
using ButtonRef = Scenes::SceneSlots::ButtonRef;

// Both a null button and a button without an owner give "(none)", so the select lines in the log
// can be built for an empty selection too.
std::string OwnerName(const ButtonRef& button) {
  const auto owner = button ? button->GetOwner() : nullptr;
  return owner ? owner->GetName() : "(none)";
}

// The fixture fills the engine's slots with lambdas over its own members. An overlay call reads
// scene, mode, selected and training through them, and what it does comes back as changed members
// and as lines in log. The tests check the order of steps by the last log line, so a lambda that
// notes something new can change what log.back() returns.
class OverlayTest : public TempAssetsTest {
 protected:
  // The base sets up the temporary assets first, since CopyAsset writes into them. QuadTest.obj is
  // the model that each object from WriteButtonObject names.
  void SetUp() override {
    TempAssetsTest::SetUp();
    CopyAsset("Models/QuadTest.obj");
    auto& slots = Scenes::GetSceneSlots();
    // The lambda reads the member at each call, so a test can move to another scene halfway by
    // assigning scene.
    ProvideForTest(GetEngineSlots().app.sceneName, [this] { return scene; });
    ProvideForTest(slots.ui.mode, [this] { return mode; });
    ProvideForTest(slots.ui.setSharedMode, [this](bool shared) {
      mode.sharedMode = shared;
      Note("shared " + std::to_string(shared));
    });
    // Player 0 or 1 changes one entry and 2 changes both: who 1 with flag true sets
    // horizontalLayout[1] alone, who 2 sets [0] and [1].
    ProvideForTest(slots.ui.setHorizontalLayout, [this](int who, bool flag) {
      for (int p = 0; p < 2; ++p) {
        if (who == p || who == 2) mode.horizontalLayout[p] = flag;
      }
    });
    ProvideForTest(slots.ui.selectedButton, [this] { return selected; });
    // The choice is stored as well as noted, so the selectedButton slot answers with it from then
    // on, as the overlay code would see in the game.
    ProvideForTest(slots.ui.selectButton, [this](const ButtonRef& button, int who) {
      selected = button;
      Note("select " + OwnerName(button) + " " + std::to_string(who));
    });
    ProvideForTest(slots.ui.setActiveMenu,
                   [this](const std::string& menu, int who) { Note("menu " + menu + " " + std::to_string(who)); });
    ProvideForTest(slots.ui.deactivateMenu, [this](const std::string& menu) { Note("inactive " + menu); });
    ProvideForTest(slots.ui.releaseSelectionLock, [this] { Note("lock released"); });
    ProvideForTest(slots.subscribeMenuEvents, [this](AdditiveScene& overlay) { Note("listeners " + overlay.name); });
    ProvideForTest(slots.setPaused, [this](bool paused) { Note("paused " + std::to_string(paused)); });
    ProvideForTest(slots.trainingMode, [this] { return training; });
    // Leaves the frame in which the fixture was built. Tests that open their first overlay
    // unforced without advancing the counter themselves depend on this step.
    AdvanceFrameCounter();
  }

  // An overlay of `objects` (each a button object) and a background.
  void WriteOverlay(const std::string& name, const std::vector<std::string>& objects, const std::string& extra = "") {
    std::string list;
    for (const auto& object : objects) {
      // The comma goes before each name but the first, so {"A", "B"} becomes "A","B" and an empty
      // vector leaves an empty array.
      list += (list.empty() ? "\"" : ",\"") + object + "\"";
      WriteButtonObject(object);
    }
    Write("Assets/Objects/Plate.json", "{}");
    // The extra text is pasted in front of "Objects", so it must be empty or a run of members that
    // ends with a comma.
    Write("Assets/Scenes/AdditiveScenes/" + name + ".json",
          "{" + extra + "\"Objects\":[" + list + "],\"Background\":\"Plate\"}");
  }
  void WriteButtonObject(const std::string& object) {
    // The root member repeats the file's name. Each button has the menu "Test", so a line such as
    // "menu PauseMenu 2" in the log cannot come from the button's own entry.
    Write("Assets/Objects/" + object + ".json",
          "{\"" + object + R"(":{"Transform":{"Position X":0,"Position Y":0,"Rotation":0,"Scale X":1,"Scale Y":1},)" +
              R"("Render Model":{"Model Path":"QuadTest","Offset":{"Position X":0,"Position Y":0,"Rotation":0,)" +
              R"("Scale X":1,"Scale Y":1},"Tex Path":"None"},)" +
              R"("Button":{"Press Event":"Pressed","Selected Texture":"None","Menu":"Test"}}})");
  }

  // at() throws for an unknown name, so the overlay must be written before LoadAdditiveScenes runs
  // and the map must hold it by then.
  AdditiveScene& Overlay(const std::string& name) { return SceneManager::GetAdditiveScenes().at(name); }
  void Note(const std::string& line) { log.push_back(line); }
  // Compares whole lines: "select StartButton 2" is not found by "select StartButton".
  bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  std::string scene = "Fight";
  Scenes::UiMode mode;
  ButtonRef selected;
  bool training = false;
  std::vector<std::string> log;
};

TEST_F(OverlayTest, AtMostOneUnforcedOpeningOrClosingPerFrameOverAllOverlays) {
  WriteOverlay("PauseMenu", {"ResumeButton"});
  WriteOverlay("Settings", {"SettingsResumeButton"});
  SceneManager::LoadAdditiveScenes();
  // SetUp has already advanced the counter, so it has to go back before the refusal in frame 0 can
  // be seen.
  ResetFrameCounterForTests();

  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("PauseMenu")) << "frame 0 is the guard's start value";
  EXPECT_FALSE(Overlay("PauseMenu").entities.empty()) << "the refused opening still loaded the overlay";

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("PauseMenu"));
  // Unforced, this call would close the open overlay if the guard let it through, so staying open
  // proves the refusal.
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
  // Forced, so that the frame guard cannot be the reason why nothing opens; the unknown name has
  // to be ignored without an exception.
  SceneManager::OpenAdditiveScene("NoSuchOverlay", 2, true);
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("NoSuchOverlay"));
}

TEST_F(OverlayTest, EachOverlayMakesItsMenuActiveAndSelectsItsFirstButton) {
  // Pairs each overlay with the menu it must activate. The two names differ for SideSelection,
  // TrainingSettingsMenu and Settings, so one cannot be derived from the other.
  const std::pair<const char*, const char*> table[] = {{"PauseMenu", "PauseMenu"},
                                                       {"HowToPlay", "HowToPlay"},
                                                       {"QuitConfirm", "QuitConfirm"},
                                                       {"RestartMatchConfirm", "RestartMatchConfirm"},
                                                       {"MainMenuConfirm", "MainMenuConfirm"},
                                                       {"CharacterSelectConfirm", "CharacterSelectConfirm"},
                                                       {"SideSelection", "SideSelect"},
                                                       {"TrainingMenu", "TrainingMenu"},
                                                       {"TrainingSettingsMenu", "TrainingSettings"},
                                                       {"Settings", "SettingsMenu"}};
  for (const auto& [overlay, menu] : table) {
    const std::string first = Scenes::MenuOfOverlay(overlay).firstButtonObject;
    // The expected button comes second in the list, so code that simply selected the overlay's
    // first object would fail here.
    WriteOverlay(overlay, {"OtherButton", first});
  }
  WriteOverlay("VSScreen", {"LeftCharacter"});
  SceneManager::LoadAdditiveScenes();
  for (const auto& [overlay, menu] : table) {
    SCOPED_TRACE(overlay);
    log.clear();
    // Opening and closing each need a frame of their own, since both go through the same unforced
    // call.
    AdvanceFrameCounter();
    SceneManager::OpenAdditiveScene(overlay, 2, false);
    ASSERT_TRUE(SceneManager::IsAdditiveSceneOpen(overlay));
    EXPECT_TRUE(Has(std::string("listeners ") + overlay));
    EXPECT_TRUE(Has(std::string("menu ") + menu + " 2"));
    EXPECT_TRUE(Has("select " + std::string(Scenes::MenuOfOverlay(overlay).firstButtonObject) + " 2"));
    for (const auto& entity : Overlay(overlay).entities) EXPECT_TRUE(entity->IsActive());
    AdvanceFrameCounter();
    SceneManager::OpenAdditiveScene(overlay, 2, false);
    EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen(overlay));
    for (const auto& entity : Overlay(overlay).entities) EXPECT_FALSE(entity->IsActive());
    EXPECT_TRUE(Has("lock released")) << "closing ends any scrolling under the overlay";
  }
  log.clear();
  // Forced because the loop's last closing has already used up the current frame.
  SceneManager::OpenAdditiveScene("VSScreen", 2, true);
  EXPECT_TRUE(SceneManager::IsAdditiveSceneOpen("VSScreen"));
  // rfind with position 0 matches only at the start of the line, which makes it a prefix test.
  for (const auto& line : log)
    EXPECT_EQ(line.rfind("menu ", 0), std::string::npos) << "an overlay without rules: " << line;
}

TEST_F(OverlayTest, OpeningSavesTheUiModesAndClosingRestoresThem) {
  // Each value differs from the state set up below: shared mode starts true against false here,
  // and player 0's layout starts false against true.
  WriteOverlay("Settings", {"SettingsResumeButton"}, R"("Horizontal Layout":true,"Global Menu":false,"Priority":4,)");
  SceneManager::LoadAdditiveScenes();
  WriteButtonObject("StartButton");
  auto before = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(before, "StartButton");
  selected = before->GetComponent<UI::Button>();
  mode.sharedMode = true;
  // Only player 1 starts horizontal. Unequal entries show that closing restores them one by one; a
  // single saved flag written to both would fail.
  mode.horizontalLayout[1] = true;

  SceneManager::OpenAdditiveScene("Settings", 2, false);
  const auto& settings = Overlay("Settings");
  EXPECT_EQ(settings.priority, 4);
  EXPECT_FALSE(mode.sharedMode) << "\"Global Menu\" false";
  EXPECT_TRUE(mode.horizontalLayout[0] && mode.horizontalLayout[1]);

  // A scroller left scrolling under the overlay.
  testing::internal::CaptureStderr();
  // The written overlay does not list this entity, so closing has to reach the scroller by some
  // way other than the overlay's own entities.
  auto scroller = ECS::EntityManager::Get().CreateEntity("SettingsAudio")->AddComponent<UI::Scroller>();
  testing::internal::GetCapturedStderr();
  scroller->scrolling = true;

  // Undoes what opening set, so the true expected for player 1 afterwards can only come from the
  // saved value.
  mode.horizontalLayout[0] = mode.horizontalLayout[1] = false;
  AdvanceFrameCounter();
  log.clear();
  SceneManager::CloseAdditiveScene("Settings");
  EXPECT_FALSE(scroller->scrolling);
  EXPECT_TRUE(Has("lock released"));
  EXPECT_TRUE(mode.sharedMode);
  EXPECT_FALSE(mode.horizontalLayout[0]);
  EXPECT_TRUE(mode.horizontalLayout[1]);
  EXPECT_FALSE(Has("select StartButton 2")) << "only a global menu reselects what was selected before";
  EXPECT_FALSE(Has("menu MainMenu 2")) << "outside the main menu the active menu stays";

  log.clear();
  SceneManager::CloseAdditiveScene("Settings");
  EXPECT_TRUE(log.empty()) << "closing a closed overlay does nothing";
}

TEST_F(OverlayTest, ClosingRulesOfTheSettingsSideSelectionAndHowToPlayOverlays) {
  WriteOverlay("Settings", {"SettingsResumeButton"});
  WriteOverlay("SideSelection", {"LeftSideSelectionButton", "CenterSideSelectionButton"});
  WriteOverlay("HowToPlay", {"HowToPlayReturnButton"});
  WriteButtonObject("MainMenuSettingsButton");
  // Only the file is written and no overlay lists it. The entity that FindByName returns further
  // down therefore exists because opening side selection loaded it.
  WriteButtonObject("SideSelectDummySelectText");
  SceneManager::LoadAdditiveScenes();
  scene = "MainMenu";
  auto settingsButton = ECS::EntityManager::Get().CreateEntityUnnamed();
  Objects::LoadObject(settingsButton, "MainMenuSettingsButton");
  selected = settingsButton->GetComponent<UI::Button>();

  SceneManager::OpenAdditiveScene("Settings", 2, false);
  AdvanceFrameCounter();
  // Cleared between opening and closing, so the lines checked next all belong to the closing.
  log.clear();
  SceneManager::OpenAdditiveScene("Settings", 2, false);
  EXPECT_TRUE(Has("menu MainMenu 2"));
  EXPECT_EQ(log.back(), "select MainMenuSettingsButton 2") << "closing settings in the main menu ends on its button";

  training = true;
  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("SideSelection", 2, false);
  const auto dummy = ECS::EntityManager::Get().FindByName("SideSelectDummySelectText");
  ASSERT_TRUE(dummy) << "training shows the dummy's caption";
  EXPECT_TRUE(dummy->IsActive());
  // Selects each button by hand, so that closing has a selection to take back.
  for (const auto& entity : Overlay("SideSelection").entities) {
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
  // Created after the opening and not listed in the overlay, so closing has to look it up at that
  // moment to hide it.
  auto keyboard = ECS::EntityManager::Get().CreateEntity("HowToPlayKeyboard");
  AdvanceFrameCounter();
  log.clear();
  SceneManager::OpenAdditiveScene("HowToPlay", 2, false);
  EXPECT_TRUE(Has("menu MainMenu 2"));
  EXPECT_FALSE(keyboard->IsActive());
}

TEST_F(OverlayTest, ThePauseAndTrainingMenusHoldTheGameWithTheirSounds) {
  WriteOverlay("PauseMenu", {"ResumeButton"});
  WriteOverlay("TrainingMenu", {"TrainingResumeButton"});
  SceneManager::LoadAdditiveScenes();
  // Both menus go through the same steps and differ only in the opening sound.
  for (const std::string name : {"PauseMenu", "TrainingMenu"}) {
    SCOPED_TRACE(name);
    log.clear();
    AdvanceFrameCounter();
    testing::internal::CaptureStderr();
    SceneManager::OpenAdditiveScene(name, 2, false);
    const std::string opened = testing::internal::GetCapturedStderr();
    // The pause must be the last step of opening, after the menu and button are chosen;
    // std::to_string turns the bool into "1".
    EXPECT_EQ(log.back(), "paused 1");
    // The sound engine is not started here: each post is reported by its id.
    EXPECT_EQ(opened.find(std::to_string(static_cast<int>(Scenes::PauseMenuOpenSound))) != std::string::npos,
              name == "PauseMenu");
    AdvanceFrameCounter();
    testing::internal::CaptureStderr();
    SceneManager::OpenAdditiveScene(name, 2, false);
    const std::string closed = testing::internal::GetCapturedStderr();
    // Unlike the opening sound, this one is expected from both menus.
    EXPECT_NE(closed.find(std::to_string(static_cast<int>(Scenes::PauseMenuCloseSound))), std::string::npos);
    EXPECT_TRUE(Has("inactive " + name));
    EXPECT_TRUE(Has("inactive SettingsMenu"));
    EXPECT_EQ(log.back(), "paused 0");
  }

  AdvanceFrameCounter();
  SceneManager::OpenAdditiveScene("PauseMenu", 2, false);
  // Runs while the overlay is still open: the reset has to mark it closed and drop its entities,
  // yet keep its entry in the map, or Overlay() would throw below.
  SceneManager::ResetAdditiveScenesForUnload();
  EXPECT_FALSE(SceneManager::IsAdditiveSceneOpen("PauseMenu"));
  EXPECT_TRUE(Overlay("PauseMenu").entities.empty()) << "the next opening loads the overlay again";
}

}  // namespace
