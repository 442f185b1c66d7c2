// The table of rollback entry points, filled with the library's own.
#include "Netplay/RollbackApi.h"

namespace Netplay {
namespace {
// Fills a table of replaceable calls with the library's functions and keeps one shared copy of it.
// Callers go through GetRollbackApi, so an entry replaced there takes effect at the next call.
RollbackApi RealLibrary() {
  RollbackApi api;
  api.startSession = &Rollback::StartSession;
  api.startSyncTest = &Rollback::StartSyncTest;
  api.closeSession = &Rollback::CloseSession;
  api.setDisconnectTimeout = &Rollback::SetDisconnectTimeout;
  api.setDisconnectNotifyStart = &Rollback::SetDisconnectNotifyStart;
  api.addPlayer = &Rollback::AddPlayer;
  api.setFrameDelay = &Rollback::SetFrameDelay;
  // The text goes in as an argument to "%s", so a percent sign in it is not read as a format.
  api.log = [](Rollback::Session* session, const std::string& text) { Rollback::Log(session, "%s", text.c_str()); };
  api.addLocalInput = &Rollback::AddLocalInput;
  api.synchronizeInput = &Rollback::SynchronizeInput;
  api.advanceFrame = &Rollback::AdvanceFrame;
  api.idle = &Rollback::Idle;
  api.getNetworkStats = &Rollback::GetNetworkStats;
  return api;
}
}  // namespace

RollbackApi& GetRollbackApi() {
  static RollbackApi api = RealLibrary();
  return api;
}

// Overwrites the shared table in place; references obtained earlier see the restored entries.
void ResetRollbackApi() { GetRollbackApi() = RealLibrary(); }

}  // namespace Netplay
