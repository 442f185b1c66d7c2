// Two peers in one process: a seeded lossy and delaying link over loopback
// UDP, a simulated clock, and a deterministic toy game whose whole state is
// saved, with the checks a rollback must pass built into its callbacks.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Rollback/Rollback.h"
#include "Rollback/Transport.h"

namespace PeerTest {

// The simulated millisecond clock both sessions read.
std::uint32_t Now();
void AdvanceClock(std::uint32_t milliseconds);

// Holds each datagram for `delay` ms of the simulated clock and drops the
// given percentage of them (decided by the seeded game generator).
class LossyTransport final : public Rollback::Transport {
 public:
  LossyTransport(std::unique_ptr<Rollback::Transport> inner, int lossPercent, std::uint32_t delay)
      : inner_(std::move(inner)), lossPercent_(lossPercent), delay_(delay) {}
  bool Send(const Rollback::PeerAddress& to, const std::uint8_t* data, std::size_t length) override;
  int Receive(Rollback::PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) override;
  std::uint16_t LocalPort() const override { return inner_->LocalPort(); }

  // Sends at once from this socket, past the loss and delay.
  void SendRaw(const Rollback::PeerAddress& to, const std::vector<std::uint8_t>& bytes);
  std::uint64_t bytesOffered = 0;  // datagram payloads the session sent
  std::uint64_t datagramsOffered = 0;
  std::vector<std::uint8_t> lastDatagram;
  bool silent = false;  // drops everything, as a peer that has gone away

 private:
  struct Held {
    std::uint32_t due;
    Rollback::PeerAddress to;
    std::vector<std::uint8_t> data;
  };
  void Flush();
  std::unique_ptr<Rollback::Transport> inner_;
  int lossPercent_;
  std::uint32_t delay_;
  std::deque<Held> held_;
};

struct ToyState {
  std::int32_t frame = 0;
  std::uint32_t hash = 2166136261u;
  std::int32_t position[2] = {0, 0};
};

// The scripted word of player 1 or 2 at a frame: it changes every few
// frames, so predictions are often wrong.
std::uint32_t ScriptedWord(int player, int frame);

struct Peer {
  Rollback::Session* session = nullptr;
  LossyTransport* transport = nullptr;
  int localPlayer = 0;
  ToyState state;
  std::vector<std::uint64_t> usedInputs;  // per frame, player 1 in the high half
  std::vector<int> events;
  int loads = 0;
  int resimulated = 0;
  int rollbackFaults = 0;  // a load not at the first wrong frame, or a wrong replay count
  bool inRollback = false;
  int rollbackFrom = 0, loadedFrame = 0, advancesSinceLoad = 0;
  bool Running() const;
};

extern Peer g_peers[2];

// Starts both sessions on ephemeral loopback ports with the given link
// quality, with player 1 on peer 0 and player 2 on peer 1.
void StartPeers(int lossPercent, std::uint32_t delay);
void StopPeers();
// Idles both peers (and ticks the clock) until both run; false on timeout.
bool SynchronizePeers(std::uint32_t limitMs);
// One pass of peer `p`: idle, then one frame when the session takes input.
// Returns the library's answer to the input (Ok when a frame was run).
Rollback::ErrorCode Pass(int p, bool advance);

}  // namespace PeerTest
