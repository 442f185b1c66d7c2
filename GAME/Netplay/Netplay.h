// Online play's switches: the networking flag, the sync-test flag and the
// session, and the slots through which the main loop reaches online play.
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

// Provides the engine's online.syncTest, online.idle, online.active and
// online.tick (the session window's questions are provided beside the
// game's editor links).
void InstallNetplayArea();

// Test support: networking on or off, and every online record back to
// its start-up state (the rollback library's table included).
void SetNetworkingEnabledForTests(bool enabled);
void ResetNetplayForTests();

}  // namespace Netplay
