// The interface both session kinds (peer to peer, sync test) implement; the
// public entry points forward to it.
#pragma once

#include <memory>

#include "Rollback/Rollback.h"

namespace Rollback {

class SessionBackend {
 public:
  virtual ~SessionBackend() = default;
  virtual ErrorCode AddPlayer(const Player& player, PlayerHandle* handle) = 0;
  virtual ErrorCode SetFrameDelay(PlayerHandle player, int frames) = 0;
  virtual ErrorCode SetDisconnectTimeout(int milliseconds) = 0;
  virtual ErrorCode SetDisconnectNotifyStart(int milliseconds) = 0;
  virtual ErrorCode AddLocalInput(PlayerHandle player, const void* values, int size) = 0;
  virtual ErrorCode SynchronizeInput(void* values, int size, int* disconnectFlags) = 0;
  virtual ErrorCode AdvanceFrame() = 0;
  virtual ErrorCode Idle(int milliseconds) = 0;
  virtual ErrorCode GetNetworkStats(PlayerHandle player, NetworkStats* stats) = 0;
};

class Session {
 public:
  explicit Session(std::unique_ptr<SessionBackend> backend) : backend(std::move(backend)) {}
  std::unique_ptr<SessionBackend> backend;
};

// Checks shared by both kinds: the record's size and a player number
// between 1 and `numPlayers`.
inline ErrorCode CheckPlayerRecord(const Player& player, int numPlayers) {
  if (player.size != static_cast<int>(sizeof(Player))) return ErrorCode::InvalidRequest;
  if (player.playerNum < 1 || player.playerNum > numPlayers) return ErrorCode::PlayerOutOfRange;
  return ErrorCode::Ok;
}

}  // namespace Rollback
