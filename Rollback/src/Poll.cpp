// One pass over the socket and the timers.
#include "Poll.h"

#include "Messages.h"

namespace Rollback {

void Poll::Pump(std::uint32_t now) {
  std::uint8_t buffer[MaxDatagramSize + 1];
  for (int i = 0; i < MaxDatagramsPerPump; ++i) {
    PeerAddress from;
    const int length = transport_.Receive(&from, buffer, sizeof buffer);
    if (length < 0) break;
    receiver_(from, buffer, length);
  }
  timers_(now);
}

}  // namespace Rollback
