// Online play's switches: the networking flag, the sync-test flag and the
// session, and the one place where online play joins the engine.
#pragma once

namespace Rollback {
class Session;
}

namespace Netplay {

// False when the program loads; nothing in the game sets it.
bool IsNetworkingEnabled();
void DisableNetworking();

bool IsSyncTest();
void SetSyncTest(bool syncTest);

// The running session, or null (the usual case: local play).
Rollback::Session* GetSession();
// Set by the session start; nothing closes a session once it runs.
void SetSession(Rollback::Session* session);

// Idle time for the rollback library; nothing happens without a session.
void Idle(int milliseconds);

// Lets the main loop ask for the sync test, idle time and the online tick.
void InstallEngineHooks();

// Test support: networking on or off, and every online record back to
// its start-up state (the rollback library's table included).
void SetNetworkingEnabledForTests(bool enabled);
void ResetNetplayForTests();

}  // namespace Netplay
