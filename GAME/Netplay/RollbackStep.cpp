// The online tick and the frame step.
#include "Netplay/RollbackStep.h"

#include <iostream>

#include "Netplay/Netplay.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/PlayerInput.h"

namespace Netplay {
namespace {
// Sends this machine's input word to the rollback library, gets both players' words back and runs
// one frame on them. OnlineTick does the exchange, AdvanceFrame simulates, records the checksum
// and reports the frame complete, and SimulateFrame is the part that touches the game. In a
// session, if either input call fails, neither the simulation nor the frame counter moves, and
// StepState keeps the message from repeating each tick.
struct StepState {
  bool errorShown = false;  // the lost-session message, once until the next good frame
};

StepState& Step() { return AreaState<StepState>("Rollback step"); }
}  // namespace

void SimulateFrame(std::int32_t& frame, std::uint32_t player1Word, std::uint32_t player2Word, int) {
  ++frame;
  InputDevice::Get(1).ApplyInputWord(player1Word);
  InputDevice::Get(2).ApplyInputWord(player2Word);
  LocalSimulationStep();
}

void AdvanceFrame(std::uint32_t player1Word, std::uint32_t player2Word, int disconnectFlags) {
  RollbackState& rollback = GetRollbackState();
  SimulateFrame(rollback.frame, player1Word, player2Word, disconnectFlags);
  NetplayState& state = GetNetplayState();
  // Read after the simulation, so frame and checksum describe the finished frame; the copy to
  // `periodic` must follow both. Frames 90 and 180 are copied, 91 to 179 leave it alone.
  state.now.frame = rollback.frame;
  state.now.checksum = static_cast<std::int32_t>(ChecksumOf(rollback));
  if (rollback.frame % 90 == 0) state.periodic = state.now;
  GetRollbackApi().advanceFrame(GetSession());
}

void OnlineTick(GLFWwindow* window) {
  UpdateDebugKeys(window);
  NetplayState& state = GetNetplayState();
  const bool syncTest = IsSyncTest();
  std::uint32_t local = ReadPlayerInput(window, syncTest ? 1 : state.localPlayerHandle);
  // A locked input still sends a word, zero, so the exchange goes on.
  if (IsInputLocked()) local = 0;

  RollbackApi& api = GetRollbackApi();
  Rollback::ErrorCode result = api.addLocalInput(GetSession(), state.localPlayerHandle, &local, sizeof local);
  if (!state.sessionFlag) {
    // Sync-test pacing without a session: the local tick on empty input.
    InputDevice::Get(1).ApplyInputWord(0);
    InputDevice::Get(2).ApplyInputWord(0);
    AdvanceFrameCounter();
    LocalSimulationStep();
    return;
  }
  if (Rollback::Succeeded(result)) {
    std::uint32_t words[2] = {0, 0};
    int disconnectFlags = 0;
    result = api.synchronizeInput(GetSession(), words, sizeof words, &disconnectFlags);
    if (Rollback::Succeeded(result)) {
      // Outside the fight a sync test takes the second word straight from the window, in place of
      // the one the library returned.
      if (syncTest && GetCurrentSceneName() != "Fight") words[1] = ReadPlayerInput(window, 2);
      AdvanceFrame(words[0], words[1], disconnectFlags);
      AdvanceFrameCounter();
      Step().errorShown = false;
      return;
    }
  }
  if (!Step().errorShown) {
    std::cerr << "GGPO Failed with code: " << static_cast<int>(result) << "\nView log for more info.\n";
    Step().errorShown = true;
  }
}

void ResetRollbackStepForTests() { Step().errorShown = false; }

}  // namespace Netplay
