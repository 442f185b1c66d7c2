// A backend whose keys, pads and focus are set by hand: for tests of the
// input devices and of everything that reads them.
#pragma once

#include <map>
#include <set>
#include <string>

#include "ZOLTengine/Input/InputBackend.h"

class ScriptedInputBackend final : public InputBackend {
 public:
  bool focused = true;
  std::set<int> keysDown;
  std::map<int, GamepadReading> pads;  // joystick id -> reading; absent ids have no pad
  bool acceptMappings = true;
  std::string lastMappings;
  int keyQueries = 0;
  int gamepadQueries = 0;  // reads of ids outside 0..15 would be GLFW errors

  bool IsWindowFocused(GLFWwindow*) override { return focused; }
  bool IsKeyDown(GLFWwindow*, int keyCode) override {
    ++keyQueries;
    return keysDown.count(keyCode) > 0;
  }
  bool IsJoystickPresent(int joystickId) override { return pads.count(joystickId) > 0; }
  bool ReadGamepad(int joystickId, GamepadReading& out) override {
    ++gamepadQueries;
    auto it = pads.find(joystickId);
    out = it == pads.end() ? GamepadReading{} : it->second;
    return it != pads.end();
  }
  bool UpdateGamepadMappings(const std::string& text) override {
    lastMappings = text;
    return acceptMappings;
  }

  // Installs itself for its lifetime.
  ScriptedInputBackend() { SetInputBackend(this); }
  ~ScriptedInputBackend() override { SetInputBackend(nullptr); }
  ScriptedInputBackend(const ScriptedInputBackend&) = delete;
  ScriptedInputBackend& operator=(const ScriptedInputBackend&) = delete;
};
