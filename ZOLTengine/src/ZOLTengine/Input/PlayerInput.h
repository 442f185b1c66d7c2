// Reading the players' input each tick, the gamepad database and debug keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct GLFWwindow;
class InputDevice;

inline constexpr const char* GamepadMappingsPath = "Assets/gamecontrollerdb.txt";

// Loads "Assets/gamecontrollerdb.txt" and rebuilds both devices.
void LoadGameControllers(GLFWwindow* window, bool secondKeyboardProfile);
// The word of player 1 or 2 (and the editor-only cheat keys).
std::uint32_t ReadPlayerInput(GLFWwindow* window, int player);
// Once per tick: the edges of every watched debug key.
void UpdateDebugKeys(GLFWwindow* window);
// The pressed edge of a watched key; a key not yet watched answers false.
bool IsDebugKeyPressed(int keyCode);
bool IsGamepadConnected();
bool& GetShowInputBufferFlag();

// One line of the input-history debug display.
struct DebugTextLine {
  std::string text;
  glm::vec2 position{};
  float scale = 0.55f;
  glm::vec3 colour{1.0f, 1.0f, 1.0f};
};
// The display's lines for a device, in queueing order (empty history: none).
std::vector<DebugTextLine> FormatInputHistoryText(const InputDevice& device);

void ResetDebugKeysForTests();
