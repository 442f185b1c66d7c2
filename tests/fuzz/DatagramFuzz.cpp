// libFuzzer target: any bytes through the datagram decoder, and whatever it
// accepts through a peer link, which must neither crash nor read past the
// datagram; an accepted message must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Messages.h"
#include "Protocol.h"

namespace {
class NullTransport final : public Rollback::Transport {
 public:
  bool Send(const Rollback::PeerAddress&, const std::uint8_t*, std::size_t) override { return true; }
  int Receive(Rollback::PeerAddress*, std::uint8_t*, std::size_t) override { return -1; }
  std::uint16_t LocalPort() const override { return 7000; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Rollback::Message message;
  if (Rollback::DecodeMessage(data, size, &message)) {
    std::uint8_t again[Rollback::MaxDatagramSize];
    const std::size_t length = Rollback::EncodeMessage(message, again, sizeof again);
    if (length != size || std::memcmp(again, data, size) != 0) std::abort();
  }
  static NullTransport transport;
  static Rollback::Protocol peer(transport, {0x7F000001, 7001}, 2, 4, 0x1234, 0);
  static std::uint32_t now = 0;
  now += 16;
  peer.SetLocalPlayer(1);
  peer.OnDatagram(data, static_cast<int>(size), now);
  peer.OnLoop(now);
  Rollback::ProtocolEvent event;
  while (peer.PopEvent(&event)) {
  }
  return 0;
}
