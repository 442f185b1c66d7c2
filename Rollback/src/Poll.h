// The session's poll: drains the transport into the peer that a datagram's
// address names, and runs every peer's timers. It never blocks.
#pragma once

#include <cstdint>
#include <functional>

#include "Rollback/Transport.h"

namespace Rollback {

class Poll {
 public:
  // A datagram from `from`; the receiver decides whether it knows the sender.
  using Receiver = std::function<void(const PeerAddress& from, const std::uint8_t* data, int length)>;
  using Timer = std::function<void(std::uint32_t now)>;

  // Datagrams read in one pump at most, so a flood cannot hold the game.
  static constexpr int MaxDatagramsPerPump = 64;

  Poll(Transport& transport, Receiver receiver, Timer timers)
      : transport_(transport), receiver_(std::move(receiver)), timers_(std::move(timers)) {}

  void Pump(std::uint32_t now);

 private:
  Transport& transport_;
  Receiver receiver_;
  Timer timers_;
};

}  // namespace Rollback
