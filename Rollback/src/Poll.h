// The session's poll: drains the transport into the peer that a datagram's
// address names, and runs every peer's timers. It never blocks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "Rollback/Transport.h"

namespace Rollback {

class Poll {
 public:
  // A datagram from `from`; the receiver decides whether it knows the sender.
  using Receiver = std::function<void(const PeerAddress& from, const std::uint8_t* data, int length)>;
  using Timer = std::function<void(std::uint32_t now)>;

  // A pump reads until the socket is empty: left waiting, a flood would
  // fill the socket's buffer and the system would drop the peer's datagrams
  // behind it. A flood faster than it can be read is cut off after this much
  // reading, so the game still gets its frame.
  static constexpr std::chrono::microseconds DrainBudget{4000};

  Poll(Transport& transport, Receiver receiver, Timer timers)
      : transport_(transport), receiver_(std::move(receiver)), timers_(std::move(timers)) {}

  void Pump(std::uint32_t now);

 private:
  Transport& transport_;
  Receiver receiver_;
  Timer timers_;
};

}  // namespace Rollback
