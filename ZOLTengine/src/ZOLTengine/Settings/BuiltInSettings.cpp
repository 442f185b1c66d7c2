// The built-in settings: a copy of the shipped "Assets/DefaultSettings.json"
// (a test keeps the two the same).
#include "ZOLTengine/Settings/BuiltInSettings.h"

namespace {
// Defaults() falls back on this text when the shipped file cannot be read, does not parse or is
// not an object, so a key changed in one must be changed in the other. As a raw string it needs no
// escapes, and it is parsed as strict JSON: no comments and no trailing commas.
constexpr const char* BuiltInText = R"json({
  "Resolution Width": 1280,
  "Resolution Height": 720,
  "Fullscreen": false,
  "Windowed": true,
  "Volume": 50,
  "INPUT_MACRO_CHECK_MAX": 15,
  "STICK_HORI_DIAGDEADZONE": 22.5,
  "STICK_INNER_DEADZONE": 0.2,
  "STICK_OUTER_DEADZONE": 0.3,
  "STICK_VERT_DIAGDEADZONE": 22.5,
  "After Image Shader": true,
  "Particle Z Layers": {
    "LightAttack": 1,
    "MediumAttack": 1,
    "HeavyAttack": 1,
    "GritGuard P1": 2,
    "GritGuard P2": 2
  },
  "Saved_A": 74,
  "Saved_B": 75,
  "Saved_C": 76,
  "Saved_D": 73,
  "Saved_UP": 87,
  "Saved_DOWN": 83,
  "Saved_LEFT": 65,
  "Saved_RIGHT": 68,
  "Saved_SELECT": 32,
  "Saved_PAUSE": 256,
  "Saved_RESET": 82,
  "P2Board_A": 321,
  "P2Board_B": 322,
  "P2Board_C": 323,
  "P2Board_D": 325,
  "P2Board_UP": 265,
  "P2Board_DOWN": 264,
  "P2Board_LEFT": 263,
  "P2Board_RIGHT": 262,
  "P2Board_SELECT": 335,
  "P2Board_PAUSE": 259,
  "P2Board_RESET": 320,
  "Gamepad_A": 2,
  "Gamepad_B": 3,
  "Gamepad_C": 5,
  "Gamepad_D": 1,
  "Gamepad_UP": 11,
  "Gamepad_DOWN": 13,
  "Gamepad_LEFT": 14,
  "Gamepad_RIGHT": 12,
  "Gamepad_SELECT": 0,
  "Gamepad_PAUSE": 7,
  "Gamepad_RESET": 6
})json";
}  // namespace

// Parses anew on each call, so a caller may change or move the result. Malformed text throws here,
// and ParseCountForTests does not count this parse.
nlohmann::ordered_json BuiltInSettings() { return nlohmann::ordered_json::parse(BuiltInText); }
