// Online play's switches: the networking flag, the sync-test flag and the
// session, and the slots through which the main loop reaches them.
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

// Idle time for the rollback library; nothing happens without a session.
void Idle(int milliseconds);

// Provides online.syncTest, online.idle and online.active.
void InstallNetplayArea();

}  // namespace Netplay
