// Online play's switches and its join to the engine.
#include "Netplay/Netplay.h"

#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Netplay/SessionCallbacks.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"

namespace Netplay {
namespace {
// Keeps online play's flags and its session pointer in one AreaState record that the accessors
// below read and write. The main loop does not call them by name: InstallNetplayArea hands them to
// the engine's slots, beside the tick from the rollback step. With a null session Idle returns
// without touching the library.
struct Switches {
  bool networkingEnabled = false;
  bool syncTest = false;
  Rollback::Session* session = nullptr;
};

// The world reset puts back the whole of online play, not only the switches.
Switches& State() {
  return AreaState<Switches>("Online play", [](Switches&) { ResetNetplayForTests(); });
}
}  // namespace

bool IsNetworkingEnabled() { return State().networkingEnabled; }
void DisableNetworking() { State().networkingEnabled = false; }

bool IsSyncTest() { return State().syncTest; }
void SetSyncTest(bool syncTest) { State().syncTest = syncTest; }

Rollback::Session* GetSession() { return State().session; }
void SetSession(Rollback::Session* session) { State().session = session; }

void Idle(int milliseconds) {
  if (State().session) GetRollbackApi().idle(State().session, milliseconds);
}

void InstallNetplayArea() {
  auto& online = GetEngineSlots().online;
  online.syncTest.Provide("Netplay", IsSyncTest);
  online.idle.Provide("Netplay", Idle);
  // Joins two records: the session flag of the netplay state and the sync-test switch kept here.
  // Either one is enough.
  online.active.Provide("Netplay", [] { return GetNetplayState().sessionFlag || IsSyncTest(); });
  online.tick.Provide("Netplay", OnlineTick);
}

void SetNetworkingEnabledForTests(bool enabled) { State().networkingEnabled = enabled; }

void ResetNetplayForTests() {
  State().networkingEnabled = false;
  State().syncTest = false;
  State().session = nullptr;
  // These records live outside Switches, so clearing the switches alone would leave the old frame
  // and players behind.
  GetRollbackState() = RollbackState{};
  GetNetplayState() = NetplayState{};
  ResetRollbackApi();
  ResetRollbackStepForTests();
  SetSleepForTests(nullptr);
}

}  // namespace Netplay
