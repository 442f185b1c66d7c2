// Loading the controllers, reading the players, debug and cheat keys, and
// the input-history debug text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "Support/BlockingFiles.h"
#include "Support/TempHome.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"

namespace {
// Scripts what the backend reports and checks what the loading, reading and display functions make
// of it. A test sets the keys or pads that are down and calls the readers, or pushes words
// straight into a device's history. The two devices, the side-swap flag and the display flag are
// shared state reached through getters, so what one step sets, the next one sees. Tests that need
// bindings load the controllers first, inside a temporary home.
class PlayerInputTest : public InputTest {
 protected:
  void TearDown() override { InputTest::TearDown(); }
};
}  // namespace

// The second argument picks the second device's profile: true gives P2Board, false gives Saved,
// the same as the first device. Its joystick number stays 1 either way.
TEST_F(PlayerInputTest, LoadingBuildsBothDevicesFromTheirProfiles) {
  TempHome home;
  backend.acceptMappings = true;
  testing::internal::CaptureStderr();
  LoadGameControllers(nullptr, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(backend.lastMappings, ReadFileText(GamepadMappingsPath));

  const InputDevice& a = InputDevice::GetDeviceA();
  const InputDevice& b = InputDevice::GetDeviceB();
  EXPECT_EQ(a.profile, "Saved");
  EXPECT_EQ(a.joystickId, 0);
  EXPECT_EQ(b.profile, "P2Board");
  EXPECT_EQ(b.joystickId, 1);
  EXPECT_EQ(a.keyBindings.size(), 11u);
  EXPECT_EQ(b.padBindings, a.padBindings);
  EXPECT_NE(b.keyBindings, a.keyBindings);

  LoadGameControllers(nullptr, false);
  EXPECT_EQ(InputDevice::GetDeviceB().profile, "Saved");
  EXPECT_EQ(InputDevice::GetDeviceB().joystickId, 1);
}

TEST_F(PlayerInputTest, RejectedMappingsAreReportedAndLoadingGoesOn) {
  TempHome home;
  backend.acceptMappings = false;
  testing::internal::CaptureStderr();
  LoadGameControllers(nullptr, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to load game controller mappings.\n");
  EXPECT_EQ(InputDevice::GetDeviceA().keyBindings.size(), 11u);
}

// A damaged defaults file on a first run leaves the game on its built-in
// settings; with them both players still have their keys, so the title can
// be passed and a fight played.
TEST_F(PlayerInputTest, OnTheBuiltInSettingsBothPlayersHaveTheirKeys) {
  TempHome home;
  TempWorkingFolder work;
  // An array is valid JSON, but no setting can be looked up in it by name. The path is relative,
  // so the temporary working folder must be in place before this write.
  WriteFileText("Assets/DefaultSettings.json", "[]");
  testing::internal::CaptureStderr();
  LoadGameControllers(nullptr, true);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("built-in settings"), std::string::npos) << err;
  EXPECT_EQ(err.find("Settings.json: key"), std::string::npos) << "no binding is missing: " << err;

  struct Case {
    int player;
    int key;
    std::uint32_t word;
  } cases[] = {
      {1, 32, INPUT_SELECT},   // space: the title and every menu
      {1, 74, INPUT_A},        // J
      {1, 68, INPUT_RIGHT},    // D
      {2, 335, INPUT_SELECT},  // keypad enter
      {2, 262, INPUT_RIGHT},   // right arrow
  };
  // Each key is tried against both players: 3 - player names the other one, 2 for 1 and 1 for 2. A
  // zero there shows the key serves one side only.
  for (const Case& c : cases) {
    backend.keysDown = {c.key};
    EXPECT_EQ(ReadPlayerInput(nullptr, c.player), c.word) << "player " << c.player << ", key " << c.key;
    EXPECT_EQ(ReadPlayerInput(nullptr, 3 - c.player), 0u) << "player " << 3 - c.player << ", key " << c.key;
  }
  EXPECT_EQ(InputDevice::GetDeviceA().padBindings.size(), 11u);
}

// A pipe in the database's place gave a black window for ever: it is read
// like every other content file, and the controllers load without it.
TEST_F(PlayerInputTest, APipeOrADeviceInTheGamepadDatabasesPlaceIsRefusedAtOnce) {
  TempHome home;
  TempWorkingFolder work;
  std::filesystem::create_directories("Assets");
  const std::filesystem::path pipe = "Assets/pipe";
  ASSERT_TRUE(MakePipe(pipe));
  // A link target without a leading slash is resolved from the link's own folder, so "pipe" means
  // Assets/pipe. Opening a pipe for reading normally waits for a writer, and /dev/zero never
  // reaches an end, so a plain read of either would not return.
  for (const char* target : {"pipe", "/dev/zero"}) {
    // Creating a link fails when the name is taken, so the second round must remove the first
    // round's link.
    std::filesystem::remove(GamepadMappingsPath);
    std::filesystem::create_symlink(target, GamepadMappingsPath);
    backend.lastMappings = "untouched";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(EndsWithoutWaitingOn(pipe, [] { LoadGameControllers(nullptr, true); })) << target;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"Assets/gamecontrollerdb.txt\" is not a regular file.\n"
                       "Failed to load game controller mappings.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(backend.lastMappings, "untouched") << target;
    EXPECT_EQ(InputDevice::GetDeviceA().keyBindings.size(), 11u) << target;
  }
}

TEST_F(PlayerInputTest, TheDebugTextListenerIsSubscribedOnceHoweverOftenControllersLoad) {
  TempHome home;
  for (int i = 0; i < 3; ++i) LoadGameControllers(nullptr, i % 2 == 0);
  EXPECT_EQ(EventSender::Get().ListenerCount(EventNames::GetDebugItems), 1u);
}

TEST_F(PlayerInputTest, SwappedSidesReadPlayerOneFromTheSecondKeyboardProfile) {
  TempHome home;
  LoadGameControllers(nullptr, true);
  const int p2A = InputDevice::GetDeviceB().keyBindings.at(INPUT_A);
  backend.keysDown = {p2A};
  EXPECT_EQ(ReadPlayerInput(nullptr, 1), 0u);
  EXPECT_EQ(ReadPlayerInput(nullptr, 2), static_cast<std::uint32_t>(INPUT_A));
  // The getter returns a reference, so this takes effect at the next read without loading again:
  // the same held key moves from player 2 to player 1.
  InputDevice::GetSideSwapFlag() = true;
  EXPECT_EQ(InputDevice::Get(1).profile, "P2Board");
  EXPECT_EQ(ReadPlayerInput(nullptr, 1), static_cast<std::uint32_t>(INPUT_A));
  EXPECT_EQ(ReadPlayerInput(nullptr, 2), 0u);
  EXPECT_EQ(ReadPlayerInput(nullptr, 3), 0u);
}

// A key is tracked only from its first query on, so the update before that query leaves no record
// and the answer is false although the key is down. A newly watched key counts as up, which is why
// the first step, with the key still held, reports a press and the second does not.
TEST_F(PlayerInputTest, AWatchedKeyAnswersFalseOnItsFirstQuery) {
  backend.keysDown = {32};
  UpdateDebugKeys(nullptr);
  EXPECT_FALSE(IsDebugKeyPressed(32));  // now watched
  struct Step {
    bool down;
    bool pressed;
  } steps[] = {{true, true}, {true, false}, {false, false}, {true, true}};
  for (const auto& s : steps) {
    backend.keysDown = s.down ? std::set<int>{32} : std::set<int>{};
    UpdateDebugKeys(nullptr);
    EXPECT_EQ(IsDebugKeyPressed(32), s.pressed);
  }
}

TEST_F(PlayerInputTest, CheatKeysActOnlyForPlayerOneWhileTheEditorIsVisible) {
  static std::vector<std::string> heard;
  heard.clear();
  for (const char* name : {EventNames::CheatWin1.name, EventNames::CheatLoseHealth2.name}) {
    EventSender::Get().AddListener(
        name, [name](const Event&) { heard.push_back(name); }, true);
  }
  // A press needs a change from up to down, so each call first releases the keys for one update.
  // Otherwise the same key twice in a row would count as a hold.
  auto pressAndRead = [&](int key, int player) {
    backend.keysDown = {};
    UpdateDebugKeys(nullptr);
    backend.keysDown = {key};
    UpdateDebugKeys(nullptr);
    ReadPlayerInput(nullptr, player);
  };

  // The editor's flag defaults to hidden: the keys are not even watched.
  ReadPlayerInput(nullptr, 1);
  pressAndRead('1', 1);
  EXPECT_TRUE(heard.empty());

  Editor::EditorManager::SetVisibleForTests(true);
  bool& entityEditorOpen = *Editor::EditorManager::GetWindowFlag(0);
  const bool wasOpen = entityEditorOpen;
  entityEditorOpen = false;
  ReadPlayerInput(nullptr, 1);  // first queries watch the keys
  pressAndRead('1', 1);
  pressAndRead('6', 1);
  pressAndRead('1', 2);
  entityEditorOpen = true;
  pressAndRead('1', 1);
  // Of the four presses made with the editor visible, only the first two count: the third is read
  // for player 2, and the fourth comes while the entity editor window is open.
  EXPECT_EQ(heard, (std::vector<std::string>{EventNames::CheatWin1, EventNames::CheatLoseHealth2}));
  entityEditorOpen = wasOpen;
  Editor::EditorManager::SetVisibleForTests(false);
}

TEST_F(PlayerInputTest, GamepadConnectedMeansJoystickZero) {
  EXPECT_FALSE(IsGamepadConnected());
  backend.pads[1] = GamepadReading{};
  EXPECT_FALSE(IsGamepadConnected());
  backend.pads[0] = GamepadReading{};
  EXPECT_TRUE(IsGamepadConnected());
}

TEST_F(PlayerInputTest, HistoryTextListsFramesNewestFirstAndTintsConsumedOnes) {
  InputDevice device;
  device.condition = 3;
  PushWords(device, {0, INPUT_A | INPUT_RIGHT, INPUT_A});
  device.history.back().cells[0].consumed = 1;
  device.history.back().cells[8].consumed = 1;  // SELECT is not listed
  device.history[1].cells[9].consumed = 1;      // nor is PAUSE

  const auto lines = FormatInputHistoryText(device);
  struct Expected {
    const char* text;
    float y;
    float green;
  } expected[] = {
      {"##: ABCD | UDLR | SS", 500.0f, 1.0f},
      {"_0: !--- | ---3 | 33", 445.0f, 0.5f},
      {"_0: !--- | ---3 | 33", 445.0f, 1.0f},
      {"_1: 1--- | ---1 | 33", 472.5f, 1.0f},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_FLOAT_EQ(lines[i].position.x, -950.0f);
    EXPECT_FLOAT_EQ(lines[i].position.y, expected[i].y);
    EXPECT_FLOAT_EQ(lines[i].scale, 0.55f);
    EXPECT_FLOAT_EQ(lines[i].colour.g, expected[i].green);
  }

  // Ten more idle frames make thirteen, which is twelve rows numbered 0 to 11. The underscore only
  // pads numbers of one digit.
  PushAfterIdle(device, 10, {});
  EXPECT_EQ(FormatInputHistoryText(device).back().text.substr(0, 4), "11: ");
  EXPECT_TRUE(FormatInputHistoryText(InputDevice{}).empty());
}

TEST_F(PlayerInputTest, HistoryTextIsQueuedOnlyWhileTheDisplayFlagIsSet) {
  TempHome home;
  // Loading is what subscribes the listener, so it must come before the first request is sent.
  LoadGameControllers(nullptr, true);
  ECS::Render::Text::ClearDebugTextItems();
  const auto queued = [] {
    std::vector<std::string> texts;
    for (const auto& item : ECS::Render::Text::GetDebugTextList()) texts.push_back(item.text);
    return texts;
  };
  PushWords(InputDevice::GetDeviceA(), {0, INPUT_B});

  SendEventImmediately(Event(EventNames::GetDebugItems, 0));
  EXPECT_TRUE(queued().empty());
  GetShowInputBufferFlag() = true;
  SendEventImmediately(Event(EventNames::GetDebugItems, 0));
  EXPECT_EQ(queued(), (std::vector<std::string>{"##: ABCD | UDLR | SS", "_0: -1-- | ---- | 00"}));
}
