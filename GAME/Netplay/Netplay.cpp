// Online play's switches and its join to the engine.
#include "Netplay/Netplay.h"

#include "Fight/FightSeams.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Netplay/SessionCallbacks.h"
#include "ZOLTengine/Core/EngineHooks.h"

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

void InstallEngineHooks() {
  auto& hooks = GetEngineHooks();
  hooks.isSyncTest = [] { return IsSyncTest(); };
  hooks.netplayIdle = [](int ms) { Idle(ms); };
  hooks.isOnlineTick = [] { return GetNetplayState().sessionFlag || IsSyncTest(); };
  hooks.onlineTick = [](GLFWwindow* window) { OnlineTick(window); };
  ECS::Fight::GetFightSeams().syncRollbackState = [] { SyncRollbackState(GetRollbackState()); };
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
