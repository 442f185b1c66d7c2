// The UI manager's tick: which menu events each player's presses send, with
// the selection lock, the layouts and the pause key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/WorldReset.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/MenuTypes.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

// Feeds input words to the two players' devices, runs the manager's tick and compares the events
// that came out, written as short strings such as "UIScroll 2 P1". The listeners for five event
// names append to one list, so the order of sending is compared as well. The manager and the scene
// manager are singletons and are reset before each test. A separate suite checks the mapping
// between a volume and the five options of the audio scroller.
class UIManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    UIManager::Get().ResetForTests();
    SceneManager::ResetForTests();
    SceneManager::ResetAdditiveScenesForTests();
    for (const char* name : {"UISelectionChange", "UIScroll", "ButtonPress", "UIGoBack", "GoToMainMenu"}) {
      EventSender::Get().AddListener(
          name, [this](const Event& e) { sent.push_back(Describe(e)); }, true);
    }
  }
  void TearDown() override {
    UIManager::Get().ResetForTests();
    WorldTest::TearDown();
  }

  static std::string Describe(const Event& e) {
    // A pointer any_cast gives null for a payload of another type instead of throwing, so the
    // forms can be tried in turn. Handles count from 0, so handle 1 is written as P2.
    if (const auto* pair = std::any_cast<UI::SelectionPayload>(&e.payload))
      return e.name + " " + std::to_string(pair->first) + " P" + std::to_string(pair->second + 1);
    if (const auto* player = std::any_cast<PlayerHandle>(&e.payload))
      return e.name + " P" + std::to_string(*player + 1);
    return e.name;
  }
  // One tick with `first` and `second` newly pressed after a quiet window.
  void Press(std::uint32_t first, std::uint32_t second) {
    // Both devices are filled before the single Update, so the two players' presses fall into the
    // same tick. The empty words make a button count as newly pressed even if the call before
    // pressed it too.
    for (int player = 1; player <= 2; ++player) {
      auto& device = InputDevice::Get(player);
      for (int i = 0; i < 15; ++i) device.ApplyInputWord(0);
      device.ApplyInputWord(player == 1 ? first : second);
    }
    UIManager::Get().Update();
  }

  std::vector<std::string> sent;
};

TEST_F(UIManagerTest, PressesBecomeMenuEvents) {
  struct Case {
    const char* name;
    std::uint32_t first, second;
    bool locked, horizontal;
    std::vector<std::string> events;
  };
  // The number in an event is its direction: 0 up, 1 down, 2 left, 3 right. A horizontal layout
  // turns right into 0 and left into 1, and then sends no scroll. The lock stops the first
  // player's moves and leaves the second player's alone.
  const Case cases[] = {
      {"up", INPUT_UP, 0, false, false, {"UISelectionChange 0 P1"}},
      {"down", INPUT_DOWN, 0, false, false, {"UISelectionChange 1 P1"}},
      {"left scrolls", INPUT_LEFT, 0, false, false, {"UIScroll 2 P1"}},
      {"right scrolls", INPUT_RIGHT, 0, false, false, {"UIScroll 3 P1"}},
      {"the lock swallows up", INPUT_UP, 0, true, false, {}},
      {"the lock leaves scrolling", INPUT_LEFT, 0, true, false, {"UIScroll 2 P1"}},
      {"horizontal right moves, no scroll", INPUT_RIGHT, 0, false, true, {"UISelectionChange 0 P1"}},
      {"horizontal left moves back", INPUT_LEFT, 0, false, true, {"UISelectionChange 1 P1"}},
      {"select", INPUT_SELECT, 0, false, false, {"ButtonPress P1"}},
      {"second player up, not locked", 0, INPUT_UP, true, false, {"UISelectionChange 0 P2"}},
      {"second player never scrolls", 0, INPUT_LEFT, false, false, {}},
      {"second player select", 0, INPUT_SELECT, false, false, {"ButtonPress P2"}},
      {"go back, both players", INPUT_D, INPUT_D, false, false, {"UIGoBack P1", "UIGoBack P2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    auto& ui = UIManager::Get();
    // Lock and layout are written for each row, because the manager keeps them from one row to the
    // next.
    ui.selectionLocked = c.locked;
    ui.SetHorizontalLayout(2, c.horizontal);
    Press(c.first, c.second);
    EXPECT_EQ(sent, c.events);
  }
}

TEST_F(UIManagerTest, GoingBackIsHeldOnlyDuringAFight) {
  // The flag stays set for the whole test; only the scene's name changes between the two presses.
  UIManager::goBackBlocked = true;
  SceneManager::GetCurrentScene().name = "Fight";
  Press(INPUT_D, 0);
  EXPECT_TRUE(sent.empty());
  // A flag left behind by a fight must not take the way back from the menus.
  SceneManager::GetCurrentScene().name = "CharacterSelection";
  Press(INPUT_D, 0);
  EXPECT_EQ(sent, std::vector<std::string>{"UIGoBack P1"});
}

TEST_F(UIManagerTest, GoingBackInTheCharacterSelectionUndoesThePressingPlayersChoice) {
  std::vector<int> backs;
  ProvideForTest(GetEngineSlots().flow.goBack, [&backs](int player) { backs.push_back(player); });
  SceneManager::GetCurrentScene().name = "CharacterSelection";
  // Called directly, without input. The handles must arrive unchanged and in call order, so player
  // two gives 1 first.
  for (PlayerHandle player : {PlayerTwo, PlayerOne}) UIManager::Get().OnGoBack(player);
  EXPECT_EQ(backs, (std::vector<int>{1, 0}));
}

TEST_F(UIManagerTest, HoldingPauseActsOnceUntilItIsReleased) {
  Press(INPUT_PAUSE, 0);
  EXPECT_TRUE(UIManager::pauseHeld);
  auto& device = InputDevice::Get(1);
  // This word repeats the button without a release between, so the pause is still held. Only the
  // empty word further down ends it.
  device.ApplyInputWord(INPUT_PAUSE);
  UIManager::Get().Update();
  EXPECT_TRUE(UIManager::pauseHeld);
  device.ApplyInputWord(0);
  UIManager::Get().Update();
  EXPECT_FALSE(UIManager::pauseHeld);
}

}  // namespace

namespace {

TEST(VolumeLevels, TheAudioScrollerAndTheVolumeMapBothWays) {
  // The level is the volume in quarters, rounded up: 25 is still level 1, and 26 is already level
  // 2. Volumes below 0 give level 0, and those above 100 give level 4.
  const std::pair<int, int> volumeToLevel[] = {{-5, 0}, {0, 0},  {1, 1},  {25, 1},  {26, 2}, {50, 2},
                                               {75, 3}, {76, 4}, {99, 4}, {100, 4}, {150, 4}};
  for (const auto& [volume, level] : volumeToLevel) EXPECT_EQ(LevelForVolume(volume), level) << volume;
  // The top level stands for 99, not 100, and still maps back to level 4.
  const int levelToVolume[] = {0, 25, 50, 75, 99};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(VolumeForLevel(level), levelToVolume[level]);
    // Opening the settings shows the option of the volume and applies it again.
    EXPECT_EQ(LevelForVolume(VolumeForLevel(level)), level);
  }
  // A level past the last option, here 7, gives volume 0.
  EXPECT_EQ(VolumeForLevel(7), 0);
}

}  // namespace
