// Session entry points. Sessions and sync tests are not available in this
// build: starting one reports Unsupported, and every call on a missing
// session reports InvalidSession, so the game stays in local play.
#include <cstdarg>

#include "Rollback/Rollback.h"

namespace Rollback {

class Session {};

ErrorCode StartSession(Session** session, const Callbacks&, const char*, int, int, std::uint16_t) {
  if (session) *session = nullptr;
  return ErrorCode::Unsupported;
}

ErrorCode StartSyncTest(Session** session, const Callbacks&, const char*, int, int, int) {
  if (session) *session = nullptr;
  return ErrorCode::Unsupported;
}

ErrorCode CloseSession(Session* session) { return session ? ErrorCode::Ok : ErrorCode::InvalidSession; }

ErrorCode SetDisconnectTimeout(Session* session, int) { return session ? ErrorCode::Ok : ErrorCode::InvalidSession; }
ErrorCode SetDisconnectNotifyStart(Session* session, int) {
  return session ? ErrorCode::Ok : ErrorCode::InvalidSession;
}

ErrorCode AddPlayer(Session* session, const Player&, PlayerHandle* handle) {
  if (handle) *handle = InvalidHandle;
  return session ? ErrorCode::Unsupported : ErrorCode::InvalidSession;
}

ErrorCode SetFrameDelay(Session* session, PlayerHandle, int) {
  return session ? ErrorCode::Ok : ErrorCode::InvalidSession;
}

void Log(Session*, const char*, ...) {}

ErrorCode AddLocalInput(Session* session, PlayerHandle, const void*, int) {
  return session ? ErrorCode::Unsupported : ErrorCode::InvalidSession;
}

ErrorCode SynchronizeInput(Session* session, void*, int, int* disconnectFlags) {
  if (disconnectFlags) *disconnectFlags = 0;
  return session ? ErrorCode::Unsupported : ErrorCode::InvalidSession;
}

ErrorCode AdvanceFrame(Session* session) { return session ? ErrorCode::Ok : ErrorCode::InvalidSession; }

ErrorCode Idle(Session* session, int) { return session ? ErrorCode::Ok : ErrorCode::InvalidSession; }

ErrorCode GetNetworkStats(Session* session, PlayerHandle, NetworkStats* stats) {
  if (stats) *stats = NetworkStats{};
  return session ? ErrorCode::Ok : ErrorCode::InvalidSession;
}

}  // namespace Rollback
