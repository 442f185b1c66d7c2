// The GLFW implementation of the input backend, and the backend selection.
#include <GLFW/glfw3.h>

#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Render/Window.h"

// Answers the input devices' questions through GLFW, unless SetInputBackend has installed a
// replacement. GetInputBackend makes that choice on every call, so a swap takes effect at the next
// lookup. Key codes and joystick ids are range-checked before they reach GLFW. The assertions stop
// the build if the header's constants, written there without including GLFW, drift from the
// library's.
static_assert(GamepadButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);
static_assert(JoystickIdLast == GLFW_JOYSTICK_LAST);

namespace {
class GlfwInputBackend final : public InputBackend {
 public:
  bool IsWindowFocused(GLFWwindow* window) override { return HasWindowFocus(window); }

  bool IsKeyDown(GLFWwindow* window, int keyCode) override {
    return window && IsKnownKeyCode(keyCode) && glfwGetKey(window, keyCode) == GLFW_PRESS;
  }

  bool IsJoystickPresent(int joystickId) override {
    return ValidJoystick(joystickId) && glfwJoystickPresent(joystickId) == GLFW_TRUE;
  }

  bool ReadGamepad(int joystickId, GamepadReading& out) override {
    // Cleared before the first early return, so a failed read never leaves buttons from an earlier
    // one held.
    out = GamepadReading{};
    if (!ValidJoystick(joystickId)) return false;
    GLFWgamepadstate state{};
    // Fails both for an absent pad and for a joystick that has no gamepad mapping.
    if (glfwGetGamepadState(joystickId, &state) != GLFW_TRUE) return false;
    for (int i = 0; i < GamepadButtonCount; ++i) out.buttons[i] = state.buttons[i] == GLFW_PRESS;
    for (int i = 0; i < 6; ++i) out.axes[i] = state.axes[i];
    return true;
  }

  bool UpdateGamepadMappings(const std::string& text) override {
    return glfwUpdateGamepadMappings(text.c_str()) == GLFW_TRUE;
  }

 private:
  static bool ValidJoystick(int id) { return id >= GLFW_JOYSTICK_1 && id <= GLFW_JOYSTICK_LAST; }
};

// Not owned: it is never deleted here, and null selects the GLFW backend.
InputBackend* g_override = nullptr;
}  // namespace

InputBackend& GetGlfwInputBackend() {
  static GlfwInputBackend backend;
  return backend;
}

InputBackend& GetInputBackend() { return g_override ? *g_override : GetGlfwInputBackend(); }

void SetInputBackend(InputBackend* backend) { g_override = backend; }

bool IsKnownKeyCode(int k) {
  // The ranges leave out the gaps between named keys: 40 lies between apostrophe (39) and comma
  // (44), so it is refused although it is inside 32..GLFW_KEY_LAST.
  return k == GLFW_KEY_SPACE || k == GLFW_KEY_APOSTROPHE || (k >= GLFW_KEY_COMMA && k <= GLFW_KEY_9) ||
         k == GLFW_KEY_SEMICOLON || k == GLFW_KEY_EQUAL || (k >= GLFW_KEY_A && k <= GLFW_KEY_RIGHT_BRACKET) ||
         k == GLFW_KEY_GRAVE_ACCENT || k == GLFW_KEY_WORLD_1 || k == GLFW_KEY_WORLD_2 ||
         (k >= GLFW_KEY_ESCAPE && k <= GLFW_KEY_END) || (k >= GLFW_KEY_CAPS_LOCK && k <= GLFW_KEY_PAUSE) ||
         (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F25) || (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_EQUAL) ||
         (k >= GLFW_KEY_LEFT_SHIFT && k <= GLFW_KEY_LAST);
}
