// Input devices: frame states, the lock, the history cap, stick directions,
// bindings from the settings and polling.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "InputTestSupport.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "Platform/CompilerQuirks.h"

namespace {
// Runs from the oldest frame to the newest, since new frames are added at the back. Cell 0 belongs
// to A.
std::vector<int> StatesOfA(const InputDevice& device) {
  std::vector<int> states;
  for (const InputFrame& frame : device.history) states.push_back(frame.cells[0].state);
  return states;
}

// Call this while the TempHome is alive and before building the device, whose constructor reads
// the file.
void WriteSettings(const TempHome& home, const std::string& json) {
  WriteFileText(home.UserFolder() / "Settings.json", json);
}
}  // namespace

// The states are 1 for newly pressed, 2 for held, 0 for newly released and -1 for idle. The words
// A, A, 0, 0 therefore give 1, 2, 0, -1, each found by comparing a word with the frame before it.
TEST_F(InputTest, PushFrameDerivesHeldAndReleasedFromTheNewestFrame) {
  struct Case {
    std::vector<std::uint32_t> words;
    std::vector<int> states;
  } cases[] = {
      {{INPUT_A, INPUT_A, 0, 0}, {1, 2, 0, -1}},
      {{0, INPUT_A, 0, INPUT_A}, {-1, 1, 0, 1}},
      {{INPUT_A, INPUT_A | INPUT_B, INPUT_A}, {1, 2, 2}},
      // Bits above RESET have no action and leave every cell alone.
      {{1u << 11, 1u << 20}, {-1, -1}},
  };
  for (const auto& c : cases) {
    InputDevice device;
    for (auto word : c.words) device.ApplyInputWord(word);
    EXPECT_EQ(StatesOfA(device), c.states);
    // The actions fill cells 0 to 10, so no input word may change cell 11.
    for (const InputFrame& frame : device.history) EXPECT_EQ(frame.cells[11].state, -1);
  }
}

TEST_F(InputTest, PushFrameKeepsTheStatesOfAFirstFrameAndCopiesTheCondition) {
  InputDevice device;
  InputFrame given;
  given.cells[3].state = 2;  // the computer opponent hands in frames of its own
  // With no earlier frame to compare with, the given state 2 stays 2 and is not turned into a
  // fresh press.
  device.PushFrame(given);
  EXPECT_EQ(device.history.back().cells[3].state, 2);

  // The condition is a field of the device and is stamped on the frame as it is pushed. D stays at
  // 2 because the frame before already had it down.
  device.condition = 4;
  device.ApplyInputWord(INPUT_D);
  EXPECT_EQ(device.history.back().cells[3].state, 2);
  EXPECT_EQ(device.history.back().condition, 4);
}

TEST_F(InputTest, ALockedOrDisabledDeviceLeavesNoTrace) {
  InputDevice device;
  PushWords(device, {INPUT_A});
  SetInputLocked(true);
  // These three words are dropped whole, so the history goes straight from the first A to the A
  // after the unlock: two frames, not five.
  PushWords(device, {0, INPUT_B, 0});
  SetInputLocked(false);
  PushWords(device, {INPUT_A});
  ASSERT_EQ(device.history.size(), 2u);
  // Compared with the last frame before the lock, where A was down.
  EXPECT_EQ(device.history.back().cells[0].state, 2);
  // B was down only during the lock, so not even its release shows.
  EXPECT_EQ(device.history.back().cells[1].state, -1);

  // An id of -2 switches the device off: words pushed to it add no frames.
  device.joystickId = -2;
  PushWords(device, {INPUT_A, 0});
  EXPECT_EQ(device.history.size(), 2u);
}

TEST_F(InputTest, HistoryNeverHoldsA36thFrameAndSerialsKeepRising) {
  InputDevice device;
  // Of frames 0 to 39 the last 35 stay, so 0 to 4 are dropped and frame 5, with C newly pressed,
  // moves to the front.
  for (int i = 0; i < 40; ++i) device.ApplyInputWord(i == 5 ? INPUT_C : 0u);
  ASSERT_EQ(device.history.size(), 35u);
  EXPECT_EQ(device.history.front().cells[2].state, 1);  // frame 5 is now the oldest
  for (std::size_t i = 1; i < device.history.size(); ++i) {
    // Serials must rise by one without gaps, also after old frames have dropped out.
    EXPECT_EQ(device.history[i].serial, device.history[i - 1].serial + 1);
  }
}

// Directions within 22.5 degrees of an axis count as straight, the rest as diagonal. So 20 is
// plain right and 30 is up-right, while 80 is only 10 away from vertical and reads as up.
TEST_F(InputTest, StickDirectionsAtADiagonalDeadZoneOf22Point5) {
  struct Case {
    float degrees;
    std::uint32_t word;
  } cases[] = {
      {0, INPUT_RIGHT},
      {20, INPUT_RIGHT},
      {30, INPUT_RIGHT | INPUT_UP},
      {45, INPUT_RIGHT | INPUT_UP},
      {80, INPUT_UP},
      {90, INPUT_UP},
      {135, INPUT_LEFT | INPUT_UP},
      {180, INPUT_LEFT},
      {225, INPUT_LEFT | INPUT_DOWN},
      {270, INPUT_DOWN},
      {300, INPUT_RIGHT | INPUT_DOWN},
      {340, INPUT_RIGHT},
  };
  for (const auto& c : cases) {
    const double radians = c.degrees * 3.14159265358979323846 / 180.0;
    const float x = static_cast<float>(std::cos(radians));
    // Here a positive y means up; Poll has to turn the sign of the GLFW axis before it gets this
    // far.
    const float y = static_cast<float>(std::sin(radians));
    EXPECT_EQ(StickToWord(x, y, 0.3f, 22.5f), c.word) << c.degrees << " degrees";
  }
}

TEST_F(InputTest, StickAtExactlyTheOuterDeadZoneAddsNothing) {
  EXPECT_EQ(StickToWord(0.3f, 0.0f, 0.3f, 22.5f), 0u);
  EXPECT_EQ(StickToWord(0.0f, -0.3f, 0.3f, 22.5f), 0u);
  // The next float above 0.3 is enough to give a direction, so the length must be strictly greater
  // than the dead zone.
  EXPECT_EQ(StickToWord(std::nextafter(0.3f, 1.0f), 0.0f, 0.3f, 22.5f), INPUT_RIGHT);
  // With a dead zone of zero a centred stick still gives nothing, because 0 is not greater than 0.
  EXPECT_EQ(StickToWord(0.0f, 0.0f, 0.0f, 22.5f), 0u);
}

TEST_F(InputTest, StickCosinePastOneReadsAsStraightNotNaN) {
  // Rounding can push a cosine just past 1, where acos returns NaN. It has to be limited to the
  // range -1 to 1 first, which gives exactly 0 degrees here.
  const float past = std::nextafter(1.0f, 2.0f);
  EXPECT_EQ(StickAngleDegrees(past, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(StickAngleDegrees(-past, 1.0f), 180.0f);
  EXPECT_FLOAT_EQ(StickAngleDegrees(0.0f, 1.0f), 90.0f);
  // Unreadable axes give no direction rather than a diagonal.
  EXPECT_EQ(StickToWord(std::nanf(""), 0.5f, 0.3f, 22.5f), 0u);
}

TEST_F(InputTest, PollAddsKeysPadButtonsAndTheLeftStick) {
  InputDevice device;
  device.joystickId = 0;
  device.keyBindings = {{INPUT_A, 74}, {INPUT_SELECT, 32}};
  device.padBindings = {{INPUT_B, 3}, {INPUT_PAUSE, 7}};
  backend.keysDown = {74};
  GamepadReading pad;
  pad.buttons[3] = true;
  pad.axes[0] = 0.0f;
  pad.axes[1] = -1.0f;  // GLFW's up is negative
  backend.pads[0] = pad;
  // A comes from key 74, B from pad button 3 and up from the axis. SELECT and PAUSE are bound too,
  // but neither their key nor their button is down.
  EXPECT_EQ(device.Poll(nullptr), INPUT_A | INPUT_B | INPUT_UP);

  // Without focus the result is zero even though the key, the button and the stick are all still
  // active.
  backend.focused = false;
  EXPECT_EQ(device.Poll(nullptr), 0u);
  backend.focused = true;
  device.joystickId = 1;  // no pad there: only the keys count
  EXPECT_EQ(device.Poll(nullptr), static_cast<std::uint32_t>(INPUT_A));
  // Unlike an id with no pad behind it, -2 silences the keys as well.
  device.joystickId = -2;
  EXPECT_EQ(device.Poll(nullptr), 0u);
}

TEST_F(InputTest, DevicesWithoutARealJoystickNeverReadAGamepad) {
  backend.pads[0] = GamepadReading{};
  // Pad ids run from 0 to 15. The others must be turned away before the backend is asked, even
  // though a pad is present at 0 and a button is bound.
  for (int id : {-1, -2, 16, 1000}) {
    InputDevice device;
    device.joystickId = id;
    device.padBindings = {{INPUT_A, 0}};
    device.Poll(nullptr);
  }
  EXPECT_EQ(backend.gamepadQueries, 0);
}

TEST_F(InputTest, BadBindingValuesAreRefusedOnceWhenReadAndNeverPolled) {
  TempHome home;
  // The key bindings are looked up under the name given to the constructor, the pad bindings under
  // "Gamepad_". Saved_DOWN is absent from this text, which makes it the missing case in the table.
  WriteSettings(home, R"({
    "Saved_A": 74.9, "Saved_B": -1, "Saved_C": 400, "Saved_D": 40, "Saved_UP": "W",
    "Saved_LEFT": 65, "Saved_RIGHT": true, "Saved_SELECT": 5000, "Saved_PAUSE": 256, "Saved_RESET": 31,
    "Gamepad_A": true, "Gamepad_B": 14, "Gamepad_C": 15, "Gamepad_D": 2.7, "Gamepad_UP": -3,
    "Gamepad_DOWN": false, "Gamepad_LEFT": 99, "Gamepad_RIGHT": "x", "Gamepad_SELECT": 0,
    "Gamepad_PAUSE": 7, "Gamepad_RESET": 6})");
  testing::internal::CaptureStderr();
  // The constructor both reads the bindings and prints the refusals, so the capture has to enclose
  // it.
  InputDevice device("Saved");
  const std::string messages = testing::internal::GetCapturedStderr();

  struct Case {
    const char* key;
    std::uint32_t action;
    // An empty value means that the action must have no entry in the map, not an entry with some
    // marker number.
    std::optional<int> bound;
    bool message;
  } cases[] = {
      {"Saved_A", INPUT_A, 74, false},             // fraction truncated
      {"Saved_B", INPUT_B, std::nullopt, false},   // negative: unbound on purpose
      {"Saved_C", INPUT_C, std::nullopt, true},    // beyond GLFW_KEY_LAST
      {"Saved_D", INPUT_D, std::nullopt, true},    // in range but no such key
      {"Saved_UP", INPUT_UP, std::nullopt, true},  // not a number
      {"Saved_DOWN", INPUT_DOWN, std::nullopt, true},  // missing
      {"Saved_LEFT", INPUT_LEFT, 65, false},
      {"Saved_RIGHT", INPUT_RIGHT, std::nullopt, true},  // true is key code 1
      {"Saved_SELECT", INPUT_SELECT, std::nullopt, true},
      {"Saved_PAUSE", INPUT_PAUSE, 256, false},
      {"Saved_RESET", INPUT_RESET, std::nullopt, true},  // below the space bar
      {"Gamepad_A", INPUT_A, 1, false},  // true is button 1
      {"Gamepad_B", INPUT_B, 14, false},
      {"Gamepad_C", INPUT_C, std::nullopt, true},
      {"Gamepad_D", INPUT_D, 2, false},
      {"Gamepad_UP", INPUT_UP, std::nullopt, false},
      {"Gamepad_DOWN", INPUT_DOWN, 0, false},
      {"Gamepad_LEFT", INPUT_LEFT, std::nullopt, true},
      {"Gamepad_RIGHT", INPUT_RIGHT, std::nullopt, true},
  };
  // The key is searched for with its quotes, so one name cannot be counted inside a longer one.
  for (const auto& c : cases) {
    const auto& bindings = std::string(c.key).rfind("Gamepad_", 0) == 0 ? device.padBindings : device.keyBindings;
    const auto it = bindings.find(c.action);
    EXPECT_EQ(it == bindings.end() ? std::nullopt : std::optional<int>(it->second), c.bound) << c.key;
    // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
    GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
    const int mentions = CountOccurrences(messages, "\"" + std::string(c.key) + "\"");
    // The count is used after this line, so the two macros must not open a scope of their own.
    GCC12_FALSE_ALARM_END
    EXPECT_EQ(mentions, c.message ? 1 : 0) << c.key << "\n" << messages;
  }
  // As many file names as line ends, so that each message tells which file to mend.
  EXPECT_EQ(CountOccurrences(messages, "Settings.json"), CountOccurrences(messages, "\n"));

  device.Poll(nullptr);
  // One query for each binding that was kept, here A, LEFT and PAUSE. A refused or negative value
  // that had slipped into the map would raise the count.
  EXPECT_EQ(backend.keyQueries, static_cast<int>(device.keyBindings.size()));
}

TEST_F(InputTest, SettingsThatDoNotParseBindTheDefaultKeysWithOneMessage) {
  TempHome home;
  // The n in column 3 could still begin "null", but the o in column 4 cannot follow it, which is
  // the position the message gives.
  WriteSettings(home, "{ not json");
  testing::internal::CaptureStderr();
  InputDevice p1("Saved");
  // A second device reads the same broken file, yet the message must appear only once for both.
  InputDevice p2("P2Board");
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_EQ(p1.keyBindings.at(INPUT_A), 74);
  EXPECT_EQ(p2.keyBindings.at(INPUT_A), 321);
  EXPECT_EQ(p2.padBindings.at(INPUT_SELECT), 0);
  // The defaults bind every action, so none is left without a key when the file is unusable.
  EXPECT_EQ(p2.keyBindings.size(), static_cast<std::size_t>(InputActionCount));
  EXPECT_EQ(CountOccurrences(messages, "\n"), 1) << messages;
  EXPECT_NE(messages.find("Settings.json\" does not parse (line 1, column 4"), std::string::npos) << messages;
}

TEST_F(InputTest, StickThresholdsComeFromTheSettings) {
  TempHome home;
  const StickSettings& s = GetStickSettings();
  EXPECT_FLOAT_EQ(s.outerDeadzone, 0.3f);
  EXPECT_FLOAT_EQ(s.innerDeadzone, 0.2f);
  EXPECT_FLOAT_EQ(s.horiDiagDeadzone, 22.5f);
  EXPECT_FLOAT_EQ(s.vertDiagDeadzone, 22.5f);
}

TEST_F(InputTest, PollUsesTheStickSettings) {
  InputDevice device;
  device.joystickId = 0;
  GamepadReading pad;
  pad.axes[0] = 0.5f;
  backend.pads[0] = pad;
  EXPECT_EQ(device.Poll(nullptr), static_cast<std::uint32_t>(INPUT_RIGHT));
  // Poll reads the settings on each call, so the change counts at once. An axis of 0.5 is no
  // longer greater than the dead zone and gives nothing.
  GetStickSettings().outerDeadzone = 0.5f;
  EXPECT_EQ(device.Poll(nullptr), 0u);
}

TEST_F(InputTest, SideSwapExchangesTheDevicesOfThePlayers) {
  // Addresses are compared, since Get must hand out the shared device itself and not a copy.
  EXPECT_EQ(&InputDevice::Get(1), &InputDevice::GetDeviceA());
  EXPECT_EQ(&InputDevice::Get(2), &InputDevice::GetDeviceB());
  InputDevice::GetSideSwapFlag() = true;
  EXPECT_EQ(&InputDevice::Get(1), &InputDevice::GetDeviceB());
  EXPECT_EQ(&InputDevice::Get(2), &InputDevice::GetDeviceA());
  for (int player : {0, 3, -1}) {
    EXPECT_EQ(InputDevice::Find(player), nullptr);
    // For a bad player number Find gives null, but Get still gives a device that can be used. What
    // is written to it must be gone at the next Get, or one bad caller would see the input of
    // another.
    InputDevice& none = InputDevice::Get(player);
    none.ApplyInputWord(INPUT_A);
    EXPECT_TRUE(InputDevice::Get(player).history.empty());
  }
}
