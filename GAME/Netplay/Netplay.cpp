// Online play's switches and its join to the engine.
#include "Netplay/Netplay.h"

#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Netplay/SessionCallbacks.h"
#include "ZOLTengine/Core/EngineSlots.h"

namespace Netplay {
namespace {
bool g_networkingEnabled = false;
bool g_syncTest = false;
Rollback::Session* g_session = nullptr;
}  // namespace

bool IsNetworkingEnabled() { return g_networkingEnabled; }
void DisableNetworking() { g_networkingEnabled = false; }

bool IsSyncTest() { return g_syncTest; }
void SetSyncTest(bool syncTest) { g_syncTest = syncTest; }

Rollback::Session* GetSession() { return g_session; }
void SetSession(Rollback::Session* session) { g_session = session; }

void Idle(int milliseconds) {
  if (g_session) GetRollbackApi().idle(g_session, milliseconds);
}

void InstallNetplayArea() {
  auto& online = GetEngineSlots().online;
  online.syncTest.Provide("Netplay", IsSyncTest);
  online.idle.Provide("Netplay", Idle);
  online.active.Provide("Netplay", [] { return GetNetplayState().sessionFlag || IsSyncTest(); });
  online.tick.Provide("Netplay", OnlineTick);
}

void SetNetworkingEnabledForTests(bool enabled) { g_networkingEnabled = enabled; }

void ResetNetplayForTests() {
  g_networkingEnabled = false;
  g_syncTest = false;
  g_session = nullptr;
  GetRollbackState() = RollbackState{};
  GetNetplayState() = NetplayState{};
  ResetRollbackApi();
  ResetRollbackStepForTests();
  SetSleepForTests(nullptr);
}

}  // namespace Netplay
