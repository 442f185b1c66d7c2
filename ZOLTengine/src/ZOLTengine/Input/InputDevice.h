// One player's input source and the history of its ticks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "ZOLTengine/Input/MoveRequirements.h"

struct GLFWwindow;

// The input word: one bit per action.
enum InputAction : std::uint32_t {
  INPUT_A = 1,
  INPUT_B = 2,
  INPUT_C = 4,
  INPUT_D = 8,
  INPUT_UP = 16,
  INPUT_DOWN = 32,
  INPUT_LEFT = 64,
  INPUT_RIGHT = 128,
  INPUT_SELECT = 256,
  INPUT_PAUSE = 512,
  INPUT_RESET = 1024,
};

inline constexpr int InputActionCount = 11;  // "TotalActions"
inline constexpr int InputCellCount = 12;
inline constexpr std::size_t InputHistoryLimit = 35;

// The settings names of the actions, in bit order, then "TotalActions".
inline constexpr std::array<const char*, InputActionCount + 1> InputActionNames = {
    "A", "B", "C", "D", "UP", "DOWN", "LEFT", "RIGHT", "SELECT", "PAUSE", "RESET", "TotalActions"};

// The history cell of one action bit; -1 for anything that is not one.
int InputCellIndex(std::uint32_t action);

// -1 up, 1 pressed, 2 held, 0 released.
struct InputCell {
  std::int8_t state = -1;
  std::uint8_t consumed = 0;
};

struct InputFrame {
  std::array<InputCell, InputCellCount> cells{};
  std::uint16_t condition = 0;
  // Running number given when the frame enters a history, unique across
  // devices and rebuilds; 0 for a frame that was never pushed.
  std::uint64_t serial = 0;
};

// A cell named by its frame's serial and its index. History frames are
// dropped as new ones arrive, so a cell found in one tick may be kept for
// later ticks only as a handle and looked up again (InputDevice::FindCell).
struct InputCellHandle {
  std::uint64_t serial = 0;
  int cell = -1;
  explicit operator bool() const { return serial != 0 && cell >= 0; }
  bool operator==(const InputCellHandle&) const = default;
};

// The stick thresholds, read from the settings once at program start.
struct StickSettings {
  float outerDeadzone = 0.3f;
  float innerDeadzone = 0.2f;
  float horiDiagDeadzone = 22.5f;
  float vertDiagDeadzone = 22.5f;
};
StickSettings& GetStickSettings();

// Direction bits of a left stick at (x, y), up positive.
std::uint32_t StickToWord(float x, float y, float outerDeadzone, float diagonalDeadzone);
// The stick's angle from the right in degrees, 0 to 180, for a length > 0.
float StickAngleDegrees(float x, float length);

class InputDevice {
 public:
  InputDevice() = default;
  // Builds a device from the settings keys of `profile` ("Saved", "P2Board").
  explicit InputDevice(const std::string& profile);

  // Device A for player 1 and B for player 2 (exchanged while the side swap
  // is set). Any other number gives an empty stand-in that is never read.
  static InputDevice& Get(int player);
  // As Get, but nullptr for a number that is not a player.
  static InputDevice* Find(int player);
  static InputDevice& GetDeviceA();
  static InputDevice& GetDeviceB();
  static bool& GetSideSwapFlag();

  // The word for this moment, from keys, gamepad buttons and the left stick.
  std::uint32_t Poll(GLFWwindow* window);
  // Turns a word into a frame and pushes it (nothing while input is locked
  // or the device is disabled).
  void ApplyInputWord(std::uint32_t word);
  // Appends a frame, deriving held and released states from the newest one.
  void PushFrame(InputFrame frame);
  void ClearHistory() { history.clear(); }

  // --- History queries --------------------------------------------------
  // Without a frame: the newest unconsumed qualifying cell within the input
  // buffer window (nothing until the history holds a full window). With a
  // frame of this history: that frame's cell when its state qualifies,
  // consumed or not. Cells are valid until the next frame is pushed.
  InputCell* FindPress(std::uint32_t action, InputFrame* frame = nullptr);
  InputCell* FindHold(std::uint32_t action, InputFrame* frame = nullptr);
  InputCell* FindRelease(std::uint32_t action, InputFrame* frame = nullptr);
  InputCell* FindBufferedDown(std::uint32_t action);

  bool CheckButtonReq(const InputRequirement& requirement, InputFrame* frame, InputCell*& out);
  bool CheckMoveInput(const InputRequirement& requirement, bool mirrored, InputCell*& out, InputFrame* frame = nullptr);
  // The age (0 = newest) of the newest of the last `count` frames that
  // matches, or -1 (also when the matching press was already consumed).
  int FindMoveInput(const InputRequirement& requirement, bool mirrored, InputCell*& out, int count);

  // Handles for keeping a cell beyond the tick.
  InputCellHandle HandleOf(const InputCell* cell) const;
  InputCell* FindCell(const InputCellHandle& handle);

  std::string profile;
  int joystickId = -1;  // -2: disabled (driven by the computer opponent)
  std::uint16_t condition = 0;
  std::map<std::uint32_t, int> keyBindings;  // action bit -> key code
  std::map<std::uint32_t, int> padBindings;  // action bit -> gamepad button
  std::deque<InputFrame> history;            // oldest first, at most 35

 private:
  InputCell* SearchWindow(int cellIndex, bool (*qualifies)(std::int8_t));
  InputCell* Search(std::uint32_t action, InputFrame* frame, bool (*qualifies)(std::int8_t));
};

bool IsInputLocked();
void SetInputLocked(bool locked);

// Puts devices, flags, watched keys, the window and the stick values back
// to their start-up state.
void ResetInputForTests();
