// The link to one remote peer: the synchronisation round trips, sending the
// local player's inputs until acknowledged, receiving the remote player's in
// order, quality reports with the ping, and the interruption and disconnect
// timers. Everything a datagram carries is checked before it is used, and
// the peer's session is learnt only from its answer to our challenge.
#pragma once

#include <cstdint>
#include <deque>

#include "Messages.h"
#include "Rollback/Rollback.h"
#include "Rollback/Transport.h"

namespace Rollback {

struct ProtocolEvent {
  enum class Kind { Connected, Synchronizing, Synchronized, Input, Interrupted, Resumed, Disconnected };
  Kind kind = Kind::Connected;
  int count = 0, total = 0;  // Synchronizing
  int frame = 0;             // Input
  std::uint8_t input[MaxInputSize] = {};
  int timeout = 0;  // Interrupted: milliseconds left before the disconnect
};

class Protocol {
 public:
  static constexpr int SyncRoundtrips = 5;
  static constexpr std::uint32_t SyncRetryMs = 300;
  static constexpr std::uint32_t ResendMs = 50;
  static constexpr std::uint32_t KeepAliveMs = 200;
  static constexpr std::uint32_t QualityReportMs = 1000;
  // Remote inputs further than this past the local frame are refused.
  static constexpr int InputWindowFrames = 64;
  static constexpr int PendingCapacity = 128;
  // The longest round trip counted: an echo of a report sent hours ago, or a
  // forged one, must not turn the frame advantage worked out from the ping
  // into nonsense (or overflow it).
  static constexpr std::uint32_t MaxPingMs = 60000;

  Protocol(Transport& transport, const PeerAddress& peer, int remotePlayer, int inputSize, std::uint32_t nonce,
           std::uint32_t now);

  const PeerAddress& Address() const { return peer_; }
  int RemotePlayer() const { return remotePlayer_; }
  void SetLocalPlayer(int player) { localPlayer_ = player; }
  void SetDisconnectTimeout(int ms) { disconnectTimeout_ = ms; }
  void SetDisconnectNotifyStart(int ms) { notifyStart_ = ms; }

  bool Synchronized() const { return state_ == State::Running; }
  bool Disconnected() const { return state_ == State::Disconnected; }

  // A datagram from this peer's address; false when it was dropped.
  bool OnDatagram(const std::uint8_t* data, int length, std::uint32_t now);
  // Retries, resends, keep-alives, quality reports and timeouts.
  void OnLoop(std::uint32_t now);
  // Queues the local player's input of `frame` (frames in order) and sends
  // every input the peer has not acknowledged.
  void SendInput(int frame, const std::uint8_t* bytes, std::uint32_t now);
  void SetLocalFrame(int frame) { localFrame_ = frame; }
  // Stops all traffic with the peer and reports the disconnect.
  void Disconnect();

  bool PopEvent(ProtocolEvent* out);

  // How far we are ahead of the peer, and how far it last said it is ahead.
  int LocalAdvantage() const;
  int RemoteAdvantage() const { return remoteAdvantage_; }
  void GetStats(NetworkStats* stats, std::uint32_t now) const;
  std::uint64_t BytesSent() const { return bytesSent_; }
  int Dropped() const { return dropped_; }
  // Datagrams from the peer's address dropped before it answered our challenge.
  int DroppedBeforeSync() const { return droppedBeforeSync_; }

 private:
  enum class State { Syncing, Running, Disconnected };

  void Send(Message& message, std::uint32_t now);
  void SendPendingInputs(std::uint32_t now);
  void SendSyncRequest(std::uint32_t now);
  bool FromPeer(const Message& message) const;
  bool Handle(const Message& message, std::uint32_t now);
  bool HandleInput(const Message& message);
  bool HandleAck(int ackFrame);
  void Push(ProtocolEvent event) { events_.push_back(event); }

  Transport& transport_;
  PeerAddress peer_;
  int remotePlayer_;
  int localPlayer_ = 0;
  int inputSize_;
  std::uint32_t nonce_;
  std::uint32_t peerNonce_ = 0;  // 0 until the peer has answered our challenge
  std::uint16_t sequence_ = 0;
  State state_ = State::Syncing;

  // Synchronisation.
  int syncRemaining_ = SyncRoundtrips;
  std::uint32_t syncRandom_ = 0;
  bool syncSent_ = false;
  std::uint32_t lastSyncSend_ = 0;

  // Local inputs from firstUnacked_ to lastAdded_.
  std::uint8_t pending_[PendingCapacity][MaxInputSize] = {};
  int firstUnacked_ = 0;
  int lastAdded_ = -1;
  int lastReceived_ = -1;  // the remote player's inputs received in order
  int localFrame_ = 0;

  std::uint32_t startTime_;
  std::uint32_t lastSend_ = 0;
  std::uint32_t lastInputSend_ = 0;
  std::uint32_t lastReceive_;
  std::uint32_t lastQualityReport_;
  int disconnectTimeout_ = 0;
  int notifyStart_ = 0;
  bool interrupted_ = false;

  int ping_ = 0;
  int remoteAdvantage_ = 0;
  std::uint64_t bytesSent_ = 0;
  int dropped_ = 0;
  int droppedBeforeSync_ = 0;
  std::deque<ProtocolEvent> events_;
};

}  // namespace Rollback
