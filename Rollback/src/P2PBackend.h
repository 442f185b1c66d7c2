// A peer-to-peer session: one local player on this machine, each remote
// player reached through its own protocol link over one shared transport.
#pragma once

#include <array>
#include <memory>

#include "Backend.h"
#include "Poll.h"
#include "Protocol.h"
#include "Rollback/Transport.h"
#include "Sync.h"
#include "TimeSync.h"

namespace Rollback {

// Holds the state of one session: the input queues and saved frames in sync_, one link per remote
// player, and the poll that feeds them. The links and the poll share the single transport, and all
// times come from one clock. The public calls return error codes and expect players to be added
// before inputs flow.
class P2PBackend final : public SessionBackend {
 public:
  P2PBackend(const Callbacks& callbacks, int numPlayers, int inputSize, std::unique_ptr<Transport> transport,
             Clock clock);

  ErrorCode AddPlayer(const Player& player, PlayerHandle* handle) override;
  ErrorCode SetFrameDelay(PlayerHandle player, int frames) override;
  ErrorCode SetDisconnectTimeout(int milliseconds) override;
  ErrorCode SetDisconnectNotifyStart(int milliseconds) override;
  ErrorCode AddLocalInput(PlayerHandle player, const void* values, int size) override;
  ErrorCode SynchronizeInput(void* values, int size, int* disconnectFlags) override;
  ErrorCode AdvanceFrame() override;
  ErrorCode Idle(int milliseconds) override;
  ErrorCode GetNetworkStats(PlayerHandle player, NetworkStats* stats) override;

 private:
  std::uint32_t Now() const { return clock_(); }
  void Receive(const PeerAddress& from, const std::uint8_t* data, int length);
  void RunTimers(std::uint32_t now);
  // Socket, timers, the peers' events, then any rollback they made necessary.
  void DoPoll();
  void DeliverEvents(int playerIndex, Protocol& peer);
  void Report(const Event& event);
  void CheckSimulation();
  bool Added(PlayerHandle handle) const;
  Protocol* AnyPeer();

  Sync sync_;
  std::unique_ptr<Transport> transport_;
  Clock clock_;
  // Refers to the transport and to callbacks that capture this, so it must be declared after
  // transport_.
  Poll poll_;
  std::uint32_t nonce_;
  // Indexed by player number minus one. An empty slot is the local player or one not added yet.
  std::array<std::unique_ptr<Protocol>, MaxPlayers> peers_{};
  std::array<bool, MaxPlayers> added_{};
  // Player number from 1; 0 means none yet.
  int localPlayer_ = 0;
  int lastSentLocalFrame_ = NullFrame;
  bool running_ = false;
  bool firstFrameSaved_ = false;
  int disconnectTimeout_ = 0;
  int notifyStart_ = 0;
  // Datagrams whose sender matches no link.
  int foreignDropped_ = 0;
  TimeSync timeSync_;
};

}  // namespace Rollback
