// The two input devices: bindings from the settings, polling, and the
// history of input frames.
#include "ZOLTengine/Input/InputDevice.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Settings/SettingsFile.h"

using nlohmann::ordered_json;

namespace {
// The input area's state. The world reset puts back the devices, the side
// swap, the lock, the stick settings and the debug keys' records with them.
struct InputState {
  InputDevice deviceA;
  InputDevice deviceB;
  bool sideSwap = false;
  bool inputLocked = false;
  // Read from the settings at start-up or on first use, never before main:
  // during static initialisation the settings reader's own state may not
  // exist yet.
  std::optional<StickSettings> stick;
};

InputState& Input() {
  return AreaState<InputState>("Input", [](InputState&) { ResetInputForTests(); });
}

// The history frames' serial numbers are never reused, not even across a
// world reset, so a handle kept from before it finds nothing.
std::uint64_t g_nextSerial = 1;

StickSettings ReadStickSettings() {
  const StickSettings defaults;
  StickSettings s;
  s.outerDeadzone = SettingsFile::ReadFloat("STICK_OUTER_DEADZONE", defaults.outerDeadzone);
  s.innerDeadzone = SettingsFile::ReadFloat("STICK_INNER_DEADZONE", defaults.innerDeadzone);
  s.horiDiagDeadzone = SettingsFile::ReadFloat("STICK_HORI_DIAGDEADZONE", defaults.horiDiagDeadzone);
  s.vertDiagDeadzone = SettingsFile::ReadFloat("STICK_VERT_DIAGDEADZONE", defaults.vertDiagDeadzone);
  return s;
}

enum class BindingKind { Key, PadButton };

// One binding value: a negative number leaves the action unbound on
// purpose; anything GLFW cannot use is refused with a message, so that a
// bad value is never polled (GLFW would complain on every tick) or used as
// a button index.
void ReadBinding(const SettingsDocument& settings, const std::string& key, std::uint32_t bit, BindingKind kind,
                 std::map<std::uint32_t, int>& out) {
  const char* what = kind == BindingKind::Key ? "key" : "gamepad button";
  const ordered_json* entry = settings.Find(key);
  if (!entry) {
    std::cerr << "Settings.json: key \"" << key << "\" is missing; the action has no " << what << ".\n";
    return;
  }
  const auto value = SettingsFile::ToInt(*entry);
  if (!value) {
    std::cerr << "Settings.json: key \"" << key << "\" is not a number; the action has no " << what << ".\n";
    return;
  }
  if (*value < 0) return;
  const bool usable = kind == BindingKind::Key ? IsKnownKeyCode(*value) : *value < GamepadButtonCount;
  if (!usable) {
    std::cerr << "Settings.json: key \"" << key << "\" is " << *value
              << (kind == BindingKind::Key ? ", not a GLFW key code" : ", not a gamepad button (0 to 14)")
              << "; the action has no " << what << ".\n";
    return;
  }
  out[bit] = *value;
}
}  // namespace

StickSettings& GetStickSettings() {
  if (!Input().stick) Input().stick = ReadStickSettings();
  return *Input().stick;
}

int InputCellIndex(std::uint32_t action) {
  if (action == 0 || (action & (action - 1)) != 0) return -1;
  for (int i = 0; i < InputActionCount; ++i) {
    if (action == (1u << i)) return i;
  }
  return -1;
}

float StickAngleDegrees(float x, float length) {
  // x / length can land just outside [-1, 1] (a fused multiply-add, or a
  // length computed elsewhere), where acos gives NaN and every comparison in
  // StickToWord would fall through to a diagonal.
  const float cosine = std::clamp(x * (1.0f / length), -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

std::uint32_t StickToWord(float x, float y, float outerDeadzone, float g) {
  const float length = std::sqrt(x * x + y * y);
  if (!(length > outerDeadzone)) return 0;
  const float angle = StickAngleDegrees(x, length);
  const std::uint32_t horizontal = x > 0.0f ? INPUT_RIGHT : INPUT_LEFT;
  const std::uint32_t vertical = y > 0.0f ? INPUT_UP : INPUT_DOWN;
  if (angle <= g || angle >= 180.0f - g) return horizontal;
  if (angle >= 90.0f - g && angle <= 90.0f + g) return vertical;
  return horizontal | vertical;
}

InputDevice::InputDevice(const std::string& profileName) : profile(profileName) {
  const auto settings = SettingsFile::Current();
  for (int i = 0; i < InputActionCount; ++i) {
    ReadBinding(*settings, profile + "_" + InputActionNames[i], 1u << i, BindingKind::Key, keyBindings);
  }
  for (int i = 0; i < InputActionCount; ++i) {
    ReadBinding(*settings, std::string("Gamepad_") + InputActionNames[i], 1u << i, BindingKind::PadButton, padBindings);
  }
}

InputDevice& InputDevice::GetDeviceA() { return Input().deviceA; }
InputDevice& InputDevice::GetDeviceB() { return Input().deviceB; }
bool& InputDevice::GetSideSwapFlag() { return Input().sideSwap; }

InputDevice* InputDevice::Find(int player) {
  if (player == 1) return Input().sideSwap ? &Input().deviceB : &Input().deviceA;
  if (player == 2) return Input().sideSwap ? &Input().deviceA : &Input().deviceB;
  return nullptr;
}

InputDevice& InputDevice::Get(int player) {
  if (InputDevice* device = Find(player)) return *device;
  // Callers that ignore the answer may still write to it: hand out a clean
  // one every time so nothing carries over.
  static InputDevice none;
  none = InputDevice{};
  return none;
}

std::uint32_t InputDevice::Poll(GLFWwindow* window) {
  if (joystickId == -2) return 0;
  InputBackend& backend = GetInputBackend();
  if (!backend.IsWindowFocused(window)) return 0;

  std::uint32_t word = 0;
  for (const auto& [bit, key] : keyBindings) {
    if (IsKnownKeyCode(key) && backend.IsKeyDown(window, key)) word |= bit;
  }

  // Only real joystick ids are read: the computer opponent marks its
  // devices with -1 and -2, which GLFW would reject with an error each tick.
  GamepadReading pad{};
  const bool present = joystickId >= 0 && joystickId <= JoystickIdLast && backend.ReadGamepad(joystickId, pad);
  if (present) {
    for (const auto& [bit, button] : padBindings) {
      if (button >= 0 && button < GamepadButtonCount && pad.buttons[static_cast<std::size_t>(button)]) word |= bit;
    }
    const StickSettings& stick = GetStickSettings();
    word |= StickToWord(pad.axes[0], -pad.axes[1], stick.outerDeadzone, stick.horiDiagDeadzone);
  }
  return word;
}

void InputDevice::ApplyInputWord(std::uint32_t word) {
  if (Input().inputLocked || joystickId == -2) return;
  InputFrame frame;
  for (int i = 0; i < InputActionCount; ++i) {
    if (word & (1u << i)) frame.cells[static_cast<std::size_t>(i)].state = 1;
  }
  frame.condition = condition;
  PushFrame(frame);
}

void InputDevice::PushFrame(InputFrame frame) {
  if (!history.empty()) {
    const InputFrame& last = history.back();
    for (std::size_t i = 0; i < frame.cells.size(); ++i) {
      if (last.cells[i].state > 0) frame.cells[i].state = frame.cells[i].state > 0 ? 2 : 0;
    }
  }
  frame.serial = g_nextSerial++;
  history.push_back(frame);
  if (history.size() > InputHistoryLimit) history.pop_front();
}

InputCellHandle InputDevice::HandleOf(const InputCell* cell) const {
  if (!cell) return {};
  for (const InputFrame& frame : history) {
    const InputCell* first = frame.cells.data();
    if (cell >= first && cell < first + frame.cells.size()) {
      return {frame.serial, static_cast<int>(cell - first)};
    }
  }
  return {};
}

InputCell* InputDevice::FindCell(const InputCellHandle& handle) {
  if (!handle || handle.cell >= InputCellCount) return nullptr;
  for (InputFrame& frame : history) {
    if (frame.serial == handle.serial) return &frame.cells[static_cast<std::size_t>(handle.cell)];
  }
  return nullptr;
}

bool IsInputLocked() { return Input().inputLocked; }
void SetInputLocked(bool locked) { Input().inputLocked = locked; }

void ResetInputForTests() {
  Input() = InputState{};
  GetShowInputBufferFlag() = false;
  GetInputMacroCheckMax() = DefaultInputMacroCheckMax;
  ResetDebugKeysForTests();
}
