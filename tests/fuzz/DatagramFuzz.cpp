// libFuzzer target: any bytes through the datagram decoder, and whatever it
// accepts through a peer link, which must neither crash nor read past the
// datagram; an accepted message must encode back to the same bytes. The link
// is synchronised first with the session of the seeds, so their inputs,
// acknowledgements and reports reach the running protocol.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Messages.h"
#include "Protocol.h"

namespace {
constexpr std::uint32_t SeedSession = 0x1234ABCD;

// Keeps the last datagram sent, so the set-up can answer its challenge.
class NullTransport final : public Rollback::Transport {
 public:
  bool Send(const Rollback::PeerAddress&, const std::uint8_t* data, std::size_t length) override {
    last = Rollback::Message{};
    Rollback::DecodeMessage(data, length, &last);
    return true;
  }
  int Receive(Rollback::PeerAddress*, std::uint8_t*, std::size_t) override { return -1; }
  std::uint16_t LocalPort() const override { return 7000; }
  Rollback::Message last;
};

void Synchronise(NullTransport& transport, Rollback::Protocol& peer, std::uint32_t& now) {
  for (int round = 0; round < Rollback::Protocol::SyncRoundtrips && !peer.Synchronized(); ++round) {
    now += Rollback::Protocol::SyncRetryMs;
    peer.OnLoop(now);
    Rollback::Message reply;
    reply.type = Rollback::MessageType::SyncReply;
    reply.nonce = SeedSession;
    reply.random = transport.last.random;
    std::uint8_t bytes[Rollback::MaxDatagramSize];
    const std::size_t length = Rollback::EncodeMessage(reply, bytes, sizeof bytes);
    peer.OnDatagram(bytes, static_cast<int>(length), now);
  }
}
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
  static const bool synchronised = (Synchronise(transport, peer, now), true);
  (void)synchronised;
  now += 16;
  peer.SetLocalPlayer(1);
  peer.OnDatagram(data, static_cast<int>(size), now);
  peer.OnLoop(now);
  Rollback::ProtocolEvent event;
  while (peer.PopEvent(&event)) {
  }
  return 0;
}
