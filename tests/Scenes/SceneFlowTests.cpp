// The menus' wiring on the shipped game: every listener a scene's set-up or
// an overlay adds, heard in its scenes and overlays and nowhere else, with
// what it does; and the versus screen, which closes when the fight begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Flow/GameFlow.h"
#include "GameAreas.h"
#include "Scripts/ScriptClock.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineRun.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace {

using Names = std::vector<std::string>;

class SceneFlowTest : public WorldTest {
 protected:
  void TearDown() override {
    Scripts::SetScriptClock(nullptr);
    SceneManager::ResetForTests();
    SceneManager::ResetAdditiveScenesForTests();
    TransitionManager::Get().ResetForTests();
    UIManager::Get().ResetForTests();
    GameFlow::Get().ResetForTests();
    WorldTest::TearDown();
  }

  // The shipped game started afresh and `scene` entered, as from start-up.
  void Start(const std::string& scene, bool training = false) {
    ResetWorld();
    SceneManager::ResetForTests();
    SceneManager::ResetAdditiveScenesForTests();
    TransitionManager::Get().ResetForTests();
    // Each look at the transitions' clock finds one more step gathered.
    TransitionManager::Get().now = [t = TransitionManager::Clock::time_point{}]() mutable {
      return t += std::chrono::nanoseconds(TransitionManager::StepNanoseconds);
    };
    UIManager::Get().ResetForTests();
    GameFlow::Get().ResetForTests();
    InstallGameAreas();
    Scripts::SetScriptClock([] { return 0.0; });
    StartScenes(GetWindow());
    GameFlow& flow = GameFlow::Get();
    flow.character[0] = "Kickboxer";
    flow.character[1] = "Boxer";
    if (scene == "Fight") {
      flow.side[0] = 1;
      flow.side[1] = 2;
    }
    flow.training = training;
    AdvanceFrameCounter();
    testing::internal::CaptureStderr();
    SceneManager::RequestScene(scene);
    CarryOut();
    testing::internal::GetCapturedStderr();
    AdvanceFrameCounter();
  }
  // The render passes that carry a requested change out.
  static void CarryOut() {
    for (int pass = 0; pass < 1000 && SceneManager::IsChangePending(); ++pass) SceneManager::Update();
  }
  static Names OpenOverlays() {
    Names open;
    for (const auto& [name, overlay] : SceneManager::GetAdditiveScenes()) {
      if (overlay.open) open.push_back(name);
    }
    return open;
  }
  static std::string ActiveMenu() {
    const auto& menu = UIManager::Get().activeMenu[0];
    return menu && menu->active ? menu->name : "(none)";
  }
  // Whether the first player's selected button is one of the active menu's.
  static bool SelectionInActiveMenu() {
    const auto& ui = UIManager::Get();
    const auto& menu = ui.activeMenu[0];
    if (!menu || !ui.slots[0].button) return false;
    return std::find(menu->buttons.begin(), menu->buttons.end(), ui.slots[0].button) != menu->buttons.end();
  }

  RecordingGL gl;
};

bool Nothing() { return true; }
bool TrainingOff() { return !GameFlow::Get().training; }
bool TrainingOn() { return GameFlow::Get().training; }
bool Unpaused() { return !SceneManager::IsPaused(); }
bool Quitting() { return SceneManager::IsQuitting(); }
bool NotQuitting() { return !SceneManager::IsQuitting(); }
bool LeftForFirst() { return GameFlow::Get().side[0] == 1 && GameFlow::Get().side[1] == 0; }
bool RightForSecond() { return GameFlow::Get().side[1] == 2 && GameFlow::Get().side[0] == 0; }
bool NoSide() { return GameFlow::Get().side[0] == 0 && GameFlow::Get().side[1] == 0; }
bool MarksCleared() { return !GameFlow::Get().roundWins[0][0]; }

struct Heard {
  const char* scene;
  bool training;  // the training flag while the event is heard
  Names opened;   // overlays opened first, one frame each
  const char* event;
  // What follows: the scene asked for ("" none; nullptr not looked at),
  // every overlay open, and the first player's active menu (nullptr not
  // looked at; its selection must then be one of its buttons).
  const char* requested;
  Names open;
  const char* menu;
  bool (*also)() = Nothing;
  PlayerHandle player = PlayerOne;
};

TEST_F(SceneFlowTest, EachMenuEventIsHeardInItsScenesAndOverlaysAndDoesItsOneThing) {
  const char* const Fight = "Fight";
  const char* const Menu = "MainMenu";
  const char* const Select = "CharacterSelection";
  const Heard cases[] = {
      // The scene set-up's listeners.
      {Menu, false, {}, "GoToMainMenu", "MainMenu", {}, nullptr},
      {"CreditsScene", false, {}, "GoToMainMenu", "MainMenu", {}, nullptr},
      {Fight, false, {"PauseMenu"}, "GoToMainMenu", "MainMenu", {"PauseMenu"}, nullptr},
      {Menu, true, {}, "StartGame", "", {"SideSelection"}, "SideSelect", TrainingOff},
      {Menu, false, {}, "LoadTraining", "", {"SideSelection"}, "SideSelect", TrainingOn},
      {Menu, false, {}, "CharacterSelect", "CharacterSelection", {}, nullptr},
      {Menu, false, {}, "LoadCredits", "CreditsScene", {}, nullptr},
      {Select, false, {}, "StartGame", "", {}, nullptr},
      {"Player1Won", false, {}, "LoadTraining", "", {}, nullptr, TrainingOff},
      {"CreditsScene", false, {}, "CharacterSelect", "", {}, nullptr},
      {Select, false, {}, "LoadCredits", "", {}, nullptr},
      {"Player1Won", false, {}, "GoToCharacterSelect", "CharacterSelection", {}, nullptr},
      {"Player2Won", false, {}, "RestartMatch", "Fight", {}, nullptr, MarksCleared},
      {Menu, false, {}, "GoToCharacterSelect", "", {}, nullptr},
      {Menu, false, {}, "RestartMatch", "", {}, nullptr},
      {Menu, false, {}, "QuitGame", "", {"QuitConfirm"}, "QuitConfirm"},
      {Select, false, {}, "QuitGame", "", {"QuitConfirm"}, "QuitConfirm"},
      {Fight, false, {"PauseMenu"}, "QuitGame", "", {"PauseMenu", "QuitConfirm"}, "QuitConfirm"},
      {Menu, false, {}, "ToggleHowToPlay", "", {"HowToPlay"}, "HowToPlay"},
      {Menu, false, {"HowToPlay"}, "ToggleHowToPlay", "", {}, "MainMenu"},
      {Menu, false, {}, "OpenSettings", "", {"Settings"}, "SettingsMenu"},
      {Fight, false, {"PauseMenu"}, "OpenSettings", "", {"PauseMenu", "Settings"}, "SettingsMenu"},

      // The pause and training menus'.
      {Fight, false, {"PauseMenu"}, "Resume", "", {}, nullptr, Unpaused},
      {Fight, true, {"TrainingMenu"}, "Resume", "", {}, nullptr, Unpaused},
      {Menu, false, {"PauseMenu"}, "Resume", "", {"PauseMenu"}, nullptr},
      {Fight, false, {"PauseMenu"}, "TrainingResume", "", {}, nullptr, Unpaused},
      {Fight, false, {"PauseMenu"}, "GoToCharacterSelect", "CharacterSelection", {"PauseMenu"}, nullptr},
      {Fight, false, {"PauseMenu"}, "RestartMatch", "Fight", {"PauseMenu"}, nullptr, MarksCleared},
      {Fight, false, {}, "RestartMatch", "", {}, nullptr},
      {Fight, false, {"PauseMenu"}, "OpenRestart", "", {"PauseMenu", "RestartMatchConfirm"}, "RestartMatchConfirm"},
      {Fight, false, {"PauseMenu"}, "OpenMainMenuConfirm", "", {"MainMenuConfirm", "PauseMenu"}, "MainMenuConfirm"},
      {Fight,
       true,
       {"TrainingMenu"},
       "OpenCharacterSelectConfirm",
       "",
       {"CharacterSelectConfirm", "TrainingMenu"},
       "CharacterSelectConfirm"},
      {Fight, true, {"TrainingMenu"}, "OpenTrainingSettings", "", {"TrainingSettingsMenu"}, "TrainingSettings"},
      {Fight, true, {"TrainingSettingsMenu"}, "TSResume", "", {"TrainingMenu"}, "TrainingMenu"},
      {Fight, true, {"TrainingMenu"}, "TSResume", "", {"TrainingMenu"}, nullptr},

      // The settings overlay's: it closes over the main menu and, with the
      // pause menu, both close on the one "Resume".
      {Menu, false, {"Settings"}, "Resume", "", {}, "MainMenu"},
      {Fight, false, {"PauseMenu", "Settings"}, "Resume", "", {}, nullptr, Unpaused},

      // The dialogs': "Yes" quits; "No" gives the menu below back.
      {Menu, false, {"QuitConfirm"}, "FinalQuitGame", nullptr, {}, nullptr, Quitting},
      {Select, false, {}, "FinalQuitGame", "", {}, nullptr, NotQuitting},
      {Menu, false, {"QuitConfirm"}, "CloseQuitConfirm", "", {}, "MainMenu"},
      {Fight, false, {"PauseMenu", "QuitConfirm"}, "CloseQuitConfirm", "", {"PauseMenu"}, "PauseMenu"},
      {Fight, true, {"TrainingMenu", "QuitConfirm"}, "CloseQuitConfirm", "", {"TrainingMenu"}, "TrainingMenu"},
      {Menu, false, {}, "CloseQuitConfirm", "", {}, "MainMenu"},
      {Fight, false, {"PauseMenu", "RestartMatchConfirm"}, "CloseResetConfirm", "", {"PauseMenu"}, "PauseMenu"},
      {Fight, true, {"TrainingMenu", "RestartMatchConfirm"}, "CloseResetConfirm", "", {"TrainingMenu"}, "TrainingMenu"},
      {Fight, false, {"PauseMenu", "MainMenuConfirm"}, "CloseMainMenuConfirm", "", {"PauseMenu"}, "PauseMenu"},
      {Fight,
       true,
       {"TrainingMenu", "CharacterSelectConfirm"},
       "CloseCharacterSelectConfirm",
       "",
       {"TrainingMenu"},
       "TrainingMenu"},
      {Fight,
       false,
       {"PauseMenu", "CharacterSelectConfirm"},
       "CloseMainMenuConfirm",
       "",
       {"CharacterSelectConfirm", "PauseMenu"},
       "CharacterSelectConfirm"},

      // The side selection's: the pressing player takes the side.
      {Menu, false, {"SideSelection"}, "LeftSideSelected", "", {"SideSelection"}, nullptr, LeftForFirst},
      {Menu, false, {"SideSelection"}, "RightSideSelected", "", {"SideSelection"}, nullptr, RightForSecond, PlayerTwo},
      {Menu, false, {}, "LeftSideSelected", "", {}, nullptr, NoSide},
  };
  for (const Heard& c : cases) {
    std::string opened;
    for (const auto& name : c.opened) opened += " " + name;
    SCOPED_TRACE(std::string(c.event) + " in " + c.scene + (c.training ? " (training)" : "") + " over" + opened);
    Start(c.scene, c.training);
    ASSERT_EQ(SceneManager::GetCurrentScene().name, c.scene);
    testing::internal::CaptureStderr();
    for (const auto& name : c.opened) {
      SceneManager::OpenAdditiveScene(name, 2, false);
      AdvanceFrameCounter();
    }
    GameFlow::Get().training = c.training;
    GameFlow::Get().roundWins[0][0] = true;
    Event::EventWithPayload(c.event, 0, c.player).Send();
    const std::string err = testing::internal::GetCapturedStderr();

    if (c.requested) {
      EXPECT_EQ(SceneManager::IsChangePending() ? SceneManager::GetPendingSceneName() : "", c.requested);
    }
    Names expected = c.open;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OpenOverlays(), expected);
    if (c.menu) {
      EXPECT_EQ(ActiveMenu(), c.menu);
      EXPECT_TRUE(SelectionInActiveMenu()) << "the selection stays in the menu the player is in";
    }
    EXPECT_TRUE(c.also());
    EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
  }
}

// The versus screen is opened and closed within the switch into the fight.
// Its opening takes the frame's one unforced overlay change, so an overlay
// changed in the frame that asked for the fight (a colour picked in the
// character selection) must not leave it shut then and opened by the
// closing instead, over the whole fight.
TEST_F(SceneFlowTest, TheVersusScreenIsGoneWhenTheFightBeginsWhateverOpenedInTheFrameOfTheRequest) {
  for (const bool colourPickedInTheSameFrame : {false, true}) {
    SCOPED_TRACE(colourPickedInTheSameFrame ? "a colour overlay opened in the frame" : "nothing else in the frame");
    Start("CharacterSelection");
    testing::internal::CaptureStderr();
    if (colourPickedInTheSameFrame) {
      GameFlow::Get().PickCharacter(0, "Boxer");
      ASSERT_TRUE(SceneManager::IsAdditiveSceneOpen("ColorSelectionLeft"));
    }
    GameFlow::Get().side[0] = 1;
    GameFlow::Get().side[1] = 2;
    SceneManager::RequestScene("Fight");
    CarryOut();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(SceneManager::GetCurrentScene().name, "Fight");
    const auto& versus = SceneManager::GetAdditiveScenes().at("VSScreen");
    EXPECT_FALSE(versus.entities.empty()) << "the versus screen was shown";
    EXPECT_FALSE(versus.open);
    for (const auto& entity : versus.entities) EXPECT_FALSE(entity->IsActive()) << entity->GetName();
  }
}

}  // namespace
