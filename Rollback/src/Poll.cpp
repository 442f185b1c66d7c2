// One pass over the socket and the timers.
#include "Poll.h"

#include "Messages.h"

namespace Rollback {

void Poll::Pump(std::uint32_t now) {
  std::uint8_t buffer[MaxDatagramSize + 1];
  const auto stop = std::chrono::steady_clock::now() + DrainBudget;
  for (int read = 1;; ++read) {
    PeerAddress from;
    const int length = transport_.Receive(&from, buffer, sizeof buffer);
    if (length < 0) break;
    receiver_(from, buffer, length);
    // The clock is read once every few datagrams: reading one costs less.
    if (read % 32 == 0 && std::chrono::steady_clock::now() >= stop) break;
  }
  timers_(now);
}

}  // namespace Rollback
