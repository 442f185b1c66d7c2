// The menus' wiring on the shipped game: every listener a scene's set-up or
// an overlay adds, heard in its scenes and overlays and nowhere else, with
// what it does; and the versus screen, which closes when the fight begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Fight/FightSlots.h"
#include "Flow/GameFlow.h"
#include "GameAreas.h"
#include "Scripts/ScriptClock.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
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
    ProvideForTest(ECS::Fight::GetFightSlots().sound.post, [](std::uint32_t) {});
    Scripts::SetScriptClock([] { return 0.0; });
    auto& startup = GetEngineSlots().startup;
    startup.ui();
    startup.overlays();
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

struct Heard {
  const char* scene;
  bool training;  // the training flag while the event is heard
  Names opened;   // overlays opened first, one frame each
  const char* event;
  PlayerHandle player;
  // What follows: the scene asked for ("" none; nullptr not looked at),
  // every overlay open, and the first player's active menu (nullptr not
  // looked at; its selection must then be one of its buttons).
  const char* requested;
  Names open;
  const char* menu;
  bool (*also)();
};

bool Nothing() { return true; }
bool TrainingOff() { return !GameFlow::Get().training; }
bool TrainingOn() { return GameFlow::Get().training; }
bool Unpaused() { return !SceneManager::IsPaused(); }
bool Quitting() { return SceneManager::IsQuitting(); }
bool LeftForFirst() { return GameFlow::Get().side[0] == 1 && GameFlow::Get().side[1] == 0; }
bool RightForSecond() { return GameFlow::Get().side[1] == 2 && GameFlow::Get().side[0] == 0; }
bool MarksCleared() { return !GameFlow::Get().roundWins[0][0]; }

TEST_F(SceneFlowTest, EachMenuEventIsHeardInItsScenesAndOverlaysAndDoesItsOneThing) {
  const PlayerHandle P1 = PlayerOne;
  const Heard cases[] = {
      // The scene set-up's listeners.
      {"MainMenu", false, {}, "GoToMainMenu", P1, "MainMenu", {}, nullptr, Nothing},
      {"CreditsScene", false, {}, "GoToMainMenu", P1, "MainMenu", {}, nullptr, Nothing},
      {"Fight", false, {"PauseMenu"}, "GoToMainMenu", P1, "MainMenu", {"PauseMenu"}, nullptr, Nothing},
      {"MainMenu", true, {}, "StartGame", P1, "", {"SideSelection"}, "SideSelect", TrainingOff},
      {"MainMenu", false, {}, "LoadTraining", P1, "", {"SideSelection"}, "SideSelect", TrainingOn},
      {"MainMenu", false, {}, "CharacterSelect", P1, "CharacterSelection", {}, nullptr, Nothing},
      {"MainMenu", false, {}, "LoadCredits", P1, "CreditsScene", {}, nullptr, Nothing},
      {"CharacterSelection", false, {}, "StartGame", P1, "", {}, nullptr, Nothing},
      {"Player1Won", false, {}, "LoadTraining", P1, "", {}, nullptr, TrainingOff},
      {"CreditsScene", false, {}, "CharacterSelect", P1, "", {}, nullptr, Nothing},
      {"CharacterSelection", false, {}, "LoadCredits", P1, "", {}, nullptr, Nothing},
      {"Player1Won", false, {}, "GoToCharacterSelect", P1, "CharacterSelection", {}, nullptr, Nothing},
      {"Player2Won", false, {}, "RestartMatch", P1, "Fight", {}, nullptr, MarksCleared},
      {"MainMenu", false, {}, "GoToCharacterSelect", P1, "", {}, nullptr, Nothing},
      {"MainMenu", false, {}, "RestartMatch", P1, "", {}, nullptr, Nothing},
      {"MainMenu", false, {}, "QuitGame", P1, "", {"QuitConfirm"}, "QuitConfirm", Nothing},
      {"CharacterSelection", false, {}, "QuitGame", P1, "", {"QuitConfirm"}, "QuitConfirm", Nothing},
      {"Fight", false, {"PauseMenu"}, "QuitGame", P1, "", {"PauseMenu", "QuitConfirm"}, "QuitConfirm", Nothing},
      {"MainMenu", false, {}, "ToggleHowToPlay", P1, "", {"HowToPlay"}, "HowToPlay", Nothing},
      {"MainMenu", false, {"HowToPlay"}, "ToggleHowToPlay", P1, "", {}, "MainMenu", Nothing},
      {"MainMenu", false, {}, "OpenSettings", P1, "", {"Settings"}, "SettingsMenu", Nothing},
      {"Fight", false, {"PauseMenu"}, "OpenSettings", P1, "", {"PauseMenu", "Settings"}, "SettingsMenu", Nothing},

      // The pause and training menus'.
      {"Fight", false, {"PauseMenu"}, "Resume", P1, "", {}, nullptr, Unpaused},
      {"Fight", true, {"TrainingMenu"}, "Resume", P1, "", {}, nullptr, Unpaused},
      {"MainMenu", false, {"PauseMenu"}, "Resume", P1, "", {"PauseMenu"}, nullptr, Nothing},
      {"Fight", false, {"PauseMenu"}, "TrainingResume", P1, "", {}, nullptr, Unpaused},
      {"Fight", false, {"PauseMenu"}, "GoToCharacterSelect", P1, "CharacterSelection", {"PauseMenu"}, nullptr, Nothing},
      {"Fight", false, {"PauseMenu"}, "RestartMatch", P1, "Fight", {"PauseMenu"}, nullptr, Nothing},
      {"Fight", false, {}, "RestartMatch", P1, "", {}, nullptr, Nothing},
      {"Fight",
       false,
       {"PauseMenu"},
       "OpenRestart",
       P1,
       "",
       {"PauseMenu", "RestartMatchConfirm"},
       "RestartMatchConfirm",
       Nothing},
      {"Fight",
       false,
       {"PauseMenu"},
       "OpenMainMenuConfirm",
       P1,
       "",
       {"MainMenuConfirm", "PauseMenu"},
       "MainMenuConfirm",
       Nothing},
      {"Fight",
       true,
       {"TrainingMenu"},
       "OpenCharacterSelectConfirm",
       P1,
       "",
       {"CharacterSelectConfirm", "TrainingMenu"},
       "CharacterSelectConfirm",
       Nothing},
      {"Fight",
       true,
       {"TrainingMenu"},
       "OpenTrainingSettings",
       P1,
       "",
       {"TrainingSettingsMenu"},
       "TrainingSettings",
       Nothing},
      {"Fight", true, {"TrainingSettingsMenu"}, "TSResume", P1, "", {"TrainingMenu"}, "TrainingMenu", Nothing},
      {"Fight", true, {"TrainingMenu"}, "TSResume", P1, "", {"TrainingMenu"}, nullptr, Nothing},

      // The settings overlay's: it closes over the main menu and, with the
      // pause menu, both close on the one "Resume".
      {"MainMenu", false, {"Settings"}, "Resume", P1, "", {}, "MainMenu", Nothing},
      {"Fight", false, {"PauseMenu", "Settings"}, "Resume", P1, "", {}, nullptr, Unpaused},

      // The dialogs': "Yes" quits; "No" gives the menu below back.
      {"MainMenu", false, {"QuitConfirm"}, "FinalQuitGame", P1, nullptr, {}, nullptr, Quitting},
      {"CharacterSelection", false, {}, "FinalQuitGame", P1, "", {}, nullptr, [] { return !Quitting(); }},
      {"MainMenu", false, {"QuitConfirm"}, "CloseQuitConfirm", P1, "", {}, "MainMenu", Nothing},
      {"Fight", false, {"PauseMenu", "QuitConfirm"}, "CloseQuitConfirm", P1, "", {"PauseMenu"}, "PauseMenu", Nothing},
      {"Fight",
       true,
       {"TrainingMenu", "QuitConfirm"},
       "CloseQuitConfirm",
       P1,
       "",
       {"TrainingMenu"},
       "TrainingMenu",
       Nothing},
      {"MainMenu", false, {}, "CloseQuitConfirm", P1, "", {}, "MainMenu", Nothing},
      {"Fight",
       false,
       {"PauseMenu", "RestartMatchConfirm"},
       "CloseResetConfirm",
       P1,
       "",
       {"PauseMenu"},
       "PauseMenu",
       Nothing},
      {"Fight",
       true,
       {"TrainingMenu", "RestartMatchConfirm"},
       "CloseResetConfirm",
       P1,
       "",
       {"TrainingMenu"},
       "TrainingMenu",
       Nothing},
      {"Fight",
       false,
       {"PauseMenu", "MainMenuConfirm"},
       "CloseMainMenuConfirm",
       P1,
       "",
       {"PauseMenu"},
       "PauseMenu",
       Nothing},
      {"Fight",
       true,
       {"TrainingMenu", "CharacterSelectConfirm"},
       "CloseCharacterSelectConfirm",
       P1,
       "",
       {"TrainingMenu"},
       "TrainingMenu",
       Nothing},
      {"Fight",
       false,
       {"PauseMenu", "CharacterSelectConfirm"},
       "CloseMainMenuConfirm",
       P1,
       "",
       {"CharacterSelectConfirm", "PauseMenu"},
       "CharacterSelectConfirm",
       Nothing},

      // The side selection's: the pressing player takes the side.
      {"MainMenu",
       false,
       {"SideSelection"},
       "LeftSideSelected",
       PlayerOne,
       "",
       {"SideSelection"},
       nullptr,
       LeftForFirst},
      {"MainMenu",
       false,
       {"SideSelection"},
       "RightSideSelected",
       PlayerTwo,
       "",
       {"SideSelection"},
       nullptr,
       RightForSecond},
      {"MainMenu",
       false,
       {},
       "LeftSideSelected",
       PlayerOne,
       "",
       {},
       nullptr,
       [] { return GameFlow::Get().side[0] == 0; }},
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
