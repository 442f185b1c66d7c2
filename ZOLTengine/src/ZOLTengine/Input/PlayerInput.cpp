// The per-tick input reading: gamepad database, device rebuild, debug keys,
// cheat keys and the input-history debug display.
#include "ZOLTengine/Input/PlayerInput.h"

#include <iostream>

#include "Platform/CompilerQuirks.h"
#include "Platform/InputFile.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"

namespace {
// Turns polled keys and pads into each player's input word, and keeps the edge state of debug
// keys. LoadGameControllers prepares the devices first; after that ReadPlayerInput polls one
// device per call and sends the cheat events for player 1. Debug keys are watched on demand: the
// first IsDebugKeyPressed for a key registers it, and UpdateDebugKeys then works out its edges
// once per tick. The history display is built from device A whenever debug items are requested and
// its flag is set.
struct WatchedKey {
  int keyCode = 0;
  bool down = false;
  bool pressed = false;
  bool released = false;
};

struct DebugKeys {
  std::vector<WatchedKey> watchedKeys;  // registration order
  bool showInputBuffer = false;
  // The listeners' generation the debug-items listener was added in; 0 is
  // never (the sender counts from 1).
  std::uint64_t debugItemsListenedIn = 0;
};

DebugKeys& Keys() { return AreaState<DebugKeys>("Debug keys"); }

struct CheatKey {
  int keyCode;
  Bus::EventDef<void> event;
};
constexpr CheatKey CheatKeys[] = {
    {'1', EventNames::CheatWin1},           {'2', EventNames::CheatWin2},        {'3', EventNames::CheatRestoreHealth1},
    {'4', EventNames::CheatRestoreHealth2}, {'5', EventNames::CheatLoseHealth1}, {'6', EventNames::CheatLoseHealth2},
};

bool CheatKeysAllowed() { return Editor::EditorManager::IsVisible() && !*Editor::EditorManager::GetWindowFlag(0); }

void QueueInputHistoryText() {
  const InputDevice& device = InputDevice::GetDeviceA();
  if (!Keys().showInputBuffer || device.history.empty()) return;
  for (const DebugTextLine& line : FormatInputHistoryText(device)) {
    ECS::Render::Text::QueueDebugText(line.text, line.position, line.scale, line.colour);
  }
}

char CellCode(const InputCell& cell) {
  // Consumed wins over the state, so a used press shows as "!" and not as "1".
  if (cell.consumed) return '!';
  switch (cell.state) {
    case 1: return '1';
    case 2: return '2';
    case 0: return '3';
    default: return '-';
  }
}
}  // namespace

bool& GetShowInputBufferFlag() { return Keys().showInputBuffer; }

void LoadGameControllers(GLFWwindow*, bool secondKeyboardProfile) {
  InputBackend& backend = GetInputBackend();
  // Read like every other content file: a pipe in its place would hold the
  // start-up for ever.
  const Platform::InputFile mappings = Platform::ReadInputFile(GamepadMappingsPath);
  if (!mappings.Ok() || !backend.UpdateGamepadMappings(mappings.text)) {
    if (!mappings.Ok()) std::cerr << "\"" << GamepadMappingsPath << "\" " << mappings.Problem() << ".\n";
    std::cerr << "Failed to load game controller mappings." << std::endl;
  }

  // Assigned in place: whoever holds a device keeps a live one.
  InputDevice& a = InputDevice::GetDeviceA();
  a = InputDevice("Saved");
  a.joystickId = 0;
  InputDevice& b = InputDevice::GetDeviceB();
  b = InputDevice(secondKeyboardProfile ? "P2Board" : "Saved");
  b.joystickId = 1;
  GetStickSettings();  // read with the bindings, so its messages come at start-up

  // An online session start loads the controllers again; one listener only.
  if (Keys().debugItemsListenedIn != EventSender::Get().Generation()) {
    Bus::ListenPermanently(EventNames::GetDebugItems, QueueInputHistoryText);
    Keys().debugItemsListenedIn = EventSender::Get().Generation();
  }
}

std::uint32_t ReadPlayerInput(GLFWwindow* window, int player) {
  const std::uint32_t word = InputDevice::Get(player).Poll(window);
  // Tied to player 1 so that a tick reading both players sends each cheat once.
  if (player == 1 && CheatKeysAllowed()) {
    for (const CheatKey& cheat : CheatKeys) {
      // The first pass only registers the digit and answers false.
      if (IsDebugKeyPressed(cheat.keyCode)) Send(cheat.event);
    }
  }
  return word;
}

void UpdateDebugKeys(GLFWwindow* window) {
  InputBackend& backend = GetInputBackend();
  for (WatchedKey& key : Keys().watchedKeys) {
    if (IsKnownKeyCode(key.keyCode) && backend.IsKeyDown(window, key.keyCode)) {
      key.pressed = !key.down;
      key.down = true;
      key.released = false;
    } else {
      key.pressed = false;
      key.released = key.down;
      key.down = false;
    }
  }
}

bool IsDebugKeyPressed(int keyCode) {
  for (const WatchedKey& key : Keys().watchedKeys) {
    if (key.keyCode == keyCode) return key.pressed;
  }
  Keys().watchedKeys.push_back(WatchedKey{keyCode});
  return false;
}

bool IsGamepadConnected() { return GetInputBackend().IsJoystickPresent(0); }

std::vector<DebugTextLine> FormatInputHistoryText(const InputDevice& device) {
  std::vector<DebugTextLine> lines;
  if (device.history.empty()) return lines;
  const glm::vec3 white(1.0f, 1.0f, 1.0f);
  const glm::vec3 consumedTint(1.0f, 0.5f, 0.5f);
  lines.push_back({"##: ABCD | UDLR | SS", {-950.0f, 500.0f}, 0.55f, white});

  const int size = static_cast<int>(device.history.size());
  // The oldest frame is left out of the listing.
  for (int n = size - 1; n >= 1; --n) {
    const InputFrame& frame = device.history[static_cast<std::size_t>(n)];
    // Label 0 is the newest frame; with 35 frames the labels run to 33.
    const int label = size - 1 - n;
    // GCC 12 false alarm: -Wrestrict on a literal put before a temporary string.
    GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
    std::string text = label < 10 ? "_" + std::to_string(label) : std::to_string(label);
    GCC12_FALSE_ALARM_END
    text += ": ";
    bool anyConsumed = false;
    for (int i = 0; i < 8; ++i) {
      if (i == 4) text += " | ";
      const InputCell& cell = frame.cells[static_cast<std::size_t>(i)];
      text += CellCode(cell);
      anyConsumed = anyConsumed || cell.consumed;
    }
    text += " | " + std::to_string(frame.condition) + std::to_string(frame.condition);
    // The height follows the position in the history, not the label: of 35 frames, the newest (n =
    // 34) sits lowest at -435 and n = 1 at 472.5.
    const glm::vec2 position(-950.0f, 500.0f - 27.5f * static_cast<float>(n));
    if (anyConsumed) lines.push_back({text, position, 0.55f, consumedTint});
    lines.push_back({text, position, 0.55f, white});
  }
  return lines;
}

void ResetDebugKeysForTests() { Keys().watchedKeys.clear(); }
