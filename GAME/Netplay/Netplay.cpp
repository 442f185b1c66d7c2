// Online play's switches and engine hooks.
#include "Netplay/Netplay.h"

#include "Rollback/Rollback.h"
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

void Idle(int milliseconds) {
  if (g_session) Rollback::Idle(g_session, milliseconds);
}

void InstallNetplayArea() {
  auto& online = GetEngineSlots().online;
  online.syncTest.Provide("Netplay", IsSyncTest);
  online.idle.Provide("Netplay", Idle);
  // The online tick comes with the rollback step; until a session can start,
  // every tick is a local one.
  online.active.Provide("Netplay", [] { return g_session != nullptr || g_syncTest; });
}

}  // namespace Netplay
