// The public entry points: starting a session or sync test and forwarding
// every call to its backend. A missing session answers InvalidSession.
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "Backend.h"
#include "Log.h"
#include "Messages.h"
#include "P2PBackend.h"
#include "Rollback/Rollback.h"
#include "Rollback/Transport.h"
#include "SyncTestBackend.h"

namespace Rollback {
namespace {

// Checks the arguments of the start calls, builds the matching backend inside a Session, and
// passes each later call on to that backend. The start calls clear the caller's pointer before any
// other check, so a failed start leaves null there, and the forwarding calls answer null with
// InvalidSession. A session must be started first and closed last. This range check is shared by
// all three start calls and accepts both limits themselves.
bool ShapeValid(int numPlayers, int inputSize) {
  return numPlayers >= 1 && numPlayers <= MaxPlayers && inputSize >= 1 && inputSize <= MaxInputSize;
}

}  // namespace

// Takes ownership of the transport, which is destroyed on a refused request too. A null clock
// makes the backend use the system's steady clock.
ErrorCode StartSessionOn(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                         std::unique_ptr<Transport> transport, Clock clock) {
  if (!session) return ErrorCode::InvalidRequest;
  *session = nullptr;
  if (!ShapeValid(numPlayers, inputSize) || !transport) return ErrorCode::InvalidRequest;
  // The port has to be read here, before the transport is moved into the backend.
  WriteLog("Peer-to-peer session of %s for %d players on port %u\n", game ? game : "", numPlayers,
           static_cast<unsigned>(transport->LocalPort()));
  *session = new Session(std::make_unique<P2PBackend>(callbacks, numPlayers, inputSize, std::move(transport), clock));
  return ErrorCode::Ok;
}

ErrorCode StartSession(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                       std::uint16_t localPort) {
  if (!session) return ErrorCode::InvalidRequest;
  *session = nullptr;
  // Tested before the port is opened, so a bad request never touches the network.
  if (!ShapeValid(numPlayers, inputSize)) return ErrorCode::InvalidRequest;
  int error = 0;
  auto transport = OpenUdpTransport(localPort, &error);
  if (!transport) {
    WriteLog("Cannot open UDP port %u: %s\n", static_cast<unsigned>(localPort), std::strerror(error));
    return ErrorCode::Failure;
  }
  // Repeats the shape check, harmlessly, and fills in the session pointer.
  return StartSessionOn(session, callbacks, game, numPlayers, inputSize, std::move(transport), nullptr);
}

ErrorCode StartSyncTest(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                        int checkDistance) {
  if (!session) return ErrorCode::InvalidRequest;
  *session = nullptr;
  // The distance must be at least 1 and below the number of saved frames, since a state further
  // back would already have been replaced.
  if (!ShapeValid(numPlayers, inputSize) || checkDistance < 1 || checkDistance >= Sync::SavedFrames) {
    return ErrorCode::InvalidRequest;
  }
  WriteLog("Sync test of %s for %d players, checking %d frames back\n", game ? game : "", numPlayers, checkDistance);
  *session = new Session(std::make_unique<SyncTestBackend>(callbacks, numPlayers, inputSize, checkDistance));
  return ErrorCode::Ok;
}

ErrorCode CloseSession(Session* session) {
  if (!session) return ErrorCode::InvalidSession;
  // The caller's own pointer is not cleared and must not be used again.
  delete session;
  return ErrorCode::Ok;
}

ErrorCode SetDisconnectTimeout(Session* session, int milliseconds) {
  return session ? session->backend->SetDisconnectTimeout(milliseconds) : ErrorCode::InvalidSession;
}

ErrorCode SetDisconnectNotifyStart(Session* session, int milliseconds) {
  return session ? session->backend->SetDisconnectNotifyStart(milliseconds) : ErrorCode::InvalidSession;
}

ErrorCode AddPlayer(Session* session, const Player& player, PlayerHandle* handle) {
  if (!session) {
    // Clears the handle as the peer-to-peer backend does on failure, so the caller never reads an
    // old one.
    if (handle) *handle = InvalidHandle;
    return ErrorCode::InvalidSession;
  }
  return session->backend->AddPlayer(player, handle);
}

ErrorCode SetFrameDelay(Session* session, PlayerHandle player, int frames) {
  return session ? session->backend->SetFrameDelay(player, frames) : ErrorCode::InvalidSession;
}

void Log(Session* session, const char* format, ...) {
  // The session only decides whether to write; the text goes to the common log.
  if (!session || !format) return;
  std::va_list args;
  va_start(args, format);
  WriteLogV(format, args);
  va_end(args);
}

ErrorCode AddLocalInput(Session* session, PlayerHandle player, const void* values, int size) {
  return session ? session->backend->AddLocalInput(player, values, size) : ErrorCode::InvalidSession;
}

ErrorCode SynchronizeInput(Session* session, void* values, int size, int* disconnectFlags) {
  if (!session) {
    // Flags are zeroed even without a session, so the game does not act on those of an earlier
    // frame.
    if (disconnectFlags) *disconnectFlags = 0;
    return ErrorCode::InvalidSession;
  }
  return session->backend->SynchronizeInput(values, size, disconnectFlags);
}

ErrorCode AdvanceFrame(Session* session) {
  return session ? session->backend->AdvanceFrame() : ErrorCode::InvalidSession;
}

ErrorCode Idle(Session* session, int milliseconds) {
  return session ? session->backend->Idle(milliseconds) : ErrorCode::InvalidSession;
}

ErrorCode GetNetworkStats(Session* session, PlayerHandle player, NetworkStats* stats) {
  if (!session) {
    // Gives zeroed figures instead of leaving old ones in place.
    if (stats) *stats = NetworkStats{};
    return ErrorCode::InvalidSession;
  }
  return session->backend->GetNetworkStats(player, stats);
}

}  // namespace Rollback
