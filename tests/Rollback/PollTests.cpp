// The session's poll: it empties the socket, and a socket that never
// empties cannot hold it.
#include <gtest/gtest.h>

#include <chrono>

#include "Poll.h"

namespace {
// A socket with `waiting` datagrams queued, or an endless flood when negative.
class QueuedTransport final : public Rollback::Transport {
 public:
  // A negative count stands for the flood: Receive takes one off positive counts only, so -1 stays
  // -1 and there is always another datagram.
  explicit QueuedTransport(int waiting) : waiting_(waiting) {}
  bool Send(const Rollback::PeerAddress&, const std::uint8_t*, std::size_t) override { return true; }
  int Receive(Rollback::PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) override {
    if (waiting_ == 0) return -1;
    if (waiting_ > 0) --waiting_;
    *from = Rollback::PeerAddress{0x7F000001, 9};
    buffer[0] = 0;
    return capacity > 0 ? 1 : 0;
  }
  std::uint16_t LocalPort() const override { return 0; }

 private:
  int waiting_;
};
}  // namespace

TEST(Poll, APumpEmptiesTheSocketAndAnEndlessFloodStillEndsIt) {
  // The 5000 case pins a lower bound: whatever ends a flood must still let one pump take 5000
  // queued datagrams, and the timers run once even when nothing was waiting.
  for (const int waiting : {0, 1, 5000}) {
    SCOPED_TRACE(waiting);
    QueuedTransport transport(waiting);
    int received = 0, timers = 0;
    Rollback::Poll poll(
        transport, [&](const Rollback::PeerAddress&, const std::uint8_t*, int) { ++received; },
        [&](std::uint32_t) { ++timers; });
    poll.Pump(0);
    EXPECT_EQ(received, waiting);
    EXPECT_EQ(timers, 1);
  }
  QueuedTransport flood(-1);
  int received = 0, timers = 0;
  Rollback::Poll poll(
      flood, [&](const Rollback::PeerAddress&, const std::uint8_t*, int) { ++received; },
      [&](std::uint32_t) { ++timers; });
  const auto started = std::chrono::steady_clock::now();
  poll.Pump(0);
  // Measured on the real clock, because the time handed to Pump stays 0 throughout and cannot show
  // how long the call took.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_GT(received, 0);
  EXPECT_EQ(timers, 1) << "the timers run after a flood too";
}
