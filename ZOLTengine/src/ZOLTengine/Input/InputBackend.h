// The seam between the input devices and the keyboard/gamepad library, so
// the history and query logic can be driven by scripted frames in tests.
#pragma once

#include <array>
#include <string>

struct GLFWwindow;

// One reading of a mapped gamepad, laid out as GLFW's gamepad state.
struct GamepadReading {
  std::array<bool, 15> buttons{};
  std::array<float, 6> axes{};
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual bool IsWindowFocused(GLFWwindow* window) = 0;
  // Only ever asked about key codes the library knows (see IsKnownKeyCode).
  virtual bool IsKeyDown(GLFWwindow* window, int keyCode) = 0;
  virtual bool IsJoystickPresent(int joystickId) = 0;
  // False for an absent or unmapped pad; `out` is then all released and 0.
  virtual bool ReadGamepad(int joystickId, GamepadReading& out) = 0;
  // Hands a mapping database to the library; false when it is refused.
  virtual bool UpdateGamepadMappings(const std::string& text) = 0;
};

// The backend the devices use: GLFW unless a test installed another one.
InputBackend& GetInputBackend();
// nullptr goes back to GLFW. The caller keeps `backend` alive while in use.
void SetInputBackend(InputBackend* backend);
InputBackend& GetGlfwInputBackend();

// GLFW's named key codes: glfwGetKey raises an error on every call for a
// code outside 32..GLFW_KEY_LAST, and a code inside it without a name can
// never be pressed.
bool IsKnownKeyCode(int keyCode);
inline constexpr int GamepadButtonCount = 15;
inline constexpr int JoystickIdLast = 15;  // GLFW_JOYSTICK_LAST
