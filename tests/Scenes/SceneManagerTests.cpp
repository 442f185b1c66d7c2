// Scene changes: the fades, spinner and sounds of each pair of scenes, the
// newest request winning, and the quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TempAssets.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

// Drives scene changes through SceneManager with tiny scene files and observes them from outside:
// by the entities that exist, the sound lines in the captured stderr and a counter behind the
// flow's reset slot. A change starts with RequestScene and is carried out by calling Update until
// none is pending. Scene, overlay, transition and UI state is shared between tests, so SetUp
// resets it before each one.
class SceneChangeTest : public TempAssetsTest {
 protected:
  void SetUp() override {
    TempAssetsTest::SetUp();
    SceneManager::ResetForTests();
    SceneManager::ResetAdditiveScenesForTests();
    TransitionManager::Get().ResetForTests();
    UIManager::Get().ResetForTests();
    ProvideForTest(GetEngineSlots().flow.reset, [this] { ++flowResets; });
    ProvideForTest(GetEngineSlots().flow.trainingMode, [] { return false; });
    // The scenes hold nothing but a background named "Plate", so any fade or spinner found later
    // was made by the change and not by a scene file.
    for (const char* name : {"MainMenu", "CharacterSelection", "Fight", "Player1Won", "CreditsScene", "PreMainMenu"})
      Write(std::string("Assets/Scenes/") + name + ".json", R"({"Objects":[],"Background":"Plate"})");
    Write("Assets/Objects/Plate.json", R"({"Plate":{}})");
  }
  void TearDown() override {
    SceneManager::ResetForTests();
    TempAssetsTest::TearDown();
  }

  // Makes `name` the current scene.
  void Enter(const std::string& name) {
    // Google Test allows one capture of stderr at a time, so Enter must be called before a test
    // starts its own. The log of this change is thrown away.
    testing::internal::CaptureStderr();
    SceneManager::RequestScene(name);
    while (SceneManager::IsChangePending()) SceneManager::Update();
    testing::internal::GetCapturedStderr();
  }
  static bool Exists(const char* name) { return ECS::EntityManager::Get().FindByName(name) != nullptr; }
  // The log prints the id as a signed number, so an id of 4294967295 is looked for as -1. The line
  // end in the pattern keeps id 12 from matching a line for 123.
  static bool Posted(const std::string& log, std::uint32_t sound) {
    return log.find("ID: " + std::to_string(static_cast<std::int32_t>(sound)) + "\n") != std::string::npos;
  }

  int flowResets = 0;
};

TEST_F(SceneChangeTest, EachChangeOfSceneHasItsFadesSpinnerAndSounds) {
  namespace S = SceneManager::Sounds;
  // fadeIn and resets are checked right after the request, the other three flags once the change
  // is done. Sounds in `sounds` must appear in the log of the change, those in `silent` must not;
  // a sound in neither list is not checked.
  struct Case {
    const char* from;
    const char* to;
    bool fadeIn, spinner, blackStatic, fadeOut;
    std::vector<std::uint32_t> sounds;
    std::vector<std::uint32_t> silent;
    int resets;
  };
  const Case cases[] = {
      {"", "PreMainMenu", false, true, false, false, {}, {S::MenuMusic}, 0},
      {"PreMainMenu", "MainMenu", true, true, true, true, {}, {S::MenuMusic}, 0},
      {"CharacterSelection", "MainMenu", true, true, true, true, {S::MenuMusic, S::LeaveSelection}, {}, 0},
      {"MainMenu", "CharacterSelection", true, true, true, true, {S::MenuMusic}, {}, 0},
      {"CharacterSelection", "Fight", true, false, false, false, {S::EnterFight, S::LeaveSelection}, {S::MenuMusic}, 0},
      {"Fight", "Fight", false, true, true, true, {}, {S::EnterFight}, 0},
      {"Fight", "Player1Won", false, true, true, true, {S::WinScreen}, {}, 0},
      {"Fight", "MainMenu", false, true, true, true, {S::MenuMusic}, {}, 1},
      {"MainMenu", "CreditsScene", true, true, true, true, {S::CreditsMusicStop, S::CreditsMusic}, {}, 0},
      {"CreditsScene", "MainMenu", true, true, true, true, {S::LeaveCredits}, {S::MenuMusic}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    SceneManager::ResetForTests();
    // Fades and spinners left by the previous case would otherwise be found by Exists and counted
    // for this one.
    ECS::EntityManager::Get().Clear();
    // An empty `from` skips this, so the request is made straight from the reset state.
    if (*c.from) Enter(c.from);
    // Entering the first scene may itself reset the flow, so counting starts only here.
    flowResets = 0;
    testing::internal::CaptureStderr();
    SceneManager::RequestScene(c.to);
    // Looked at before the first Update: the fade-in has to exist as soon as the scene is
    // requested.
    EXPECT_EQ(Exists("BlackFadeIn"), c.fadeIn);
    // Entering the main menu resets the game flow too; this counts the leaving.
    EXPECT_EQ(flowResets, c.resets);
    while (SceneManager::IsChangePending()) SceneManager::Update();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SceneManager::GetCurrentScene().name, c.to);
    EXPECT_EQ(Exists("LoadingSpinner"), c.spinner);
    EXPECT_EQ(Exists("BlackFadeStatic"), c.blackStatic);
    EXPECT_EQ(Exists("BlackFadeOut"), c.fadeOut);
    for (const auto sound : c.sounds) EXPECT_TRUE(Posted(log, sound)) << sound;
    for (const auto sound : c.silent) EXPECT_FALSE(Posted(log, sound)) << sound;
  }
}

TEST_F(SceneChangeTest, TheNewestRequestWinsAndTheMainMenuStartsUnpausedInSharedMode) {
  Enter("PreMainMenu");
  // Pause and shared mode are set to the opposite of what is expected below, so the checks pass
  // only if the change itself puts them right.
  SceneManager::SetPaused(true);
  UIManager::Get().sharedMode = false;
  testing::internal::CaptureStderr();
  SceneManager::RequestScene("CreditsScene");
  // Asked for before any Update ran, so the request for the credits is still pending when this one
  // replaces it.
  SceneManager::RequestScene("MainMenu");
  while (SceneManager::IsChangePending()) SceneManager::Update();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(SceneManager::GetCurrentScene().name, "MainMenu");
  EXPECT_FALSE(SceneManager::IsPaused());
  EXPECT_TRUE(UIManager::Get().sharedMode);
  EXPECT_TRUE(SceneManager::GetCurrentScene().camera);
}

TEST_F(SceneChangeTest, QuittingWhileQuittingDoesNotStartTheChangeAgain) {
  Enter("MainMenu");
  testing::internal::CaptureStderr();
  SceneManager::Quit();
  EXPECT_TRUE(SceneManager::IsQuitting());
  // The count is taken after the first call has set up its change; the second must leave it the
  // same, so it adds no further set of entities.
  const auto entities = ECS::EntityManager::Get().GetEntities().size();
  // A failure reported during the quit's own scene load calls it again.
  SceneManager::Quit();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ECS::EntityManager::Get().GetEntities().size(), entities);
}

TEST_F(SceneChangeTest, EverySceneButTheFightStartsWithGoingBackFree) {
  for (const char* scene : {"MainMenu", "CharacterSelection", "Fight", "Player1Won", "CreditsScene"}) {
    SCOPED_TRACE(scene);
    // Set again for each scene, so a false afterwards can only come from entering it. For the
    // fight the flag has to be true still.
    UIManager::goBackBlocked = true;
    Enter(scene);
    EXPECT_EQ(UIManager::goBackBlocked, std::string(scene) == "Fight");
  }
  // The flag is static and outlives this test, so it is put back by hand.
  UIManager::goBackBlocked = false;
}

}  // namespace
