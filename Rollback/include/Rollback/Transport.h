// The datagram link a session talks through, and a start that takes one:
// the game uses UDP; tests and benchmarks put their own links and clocks in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Rollback/Rollback.h"

namespace Rollback {

// An IPv4 address and port, both in host byte order.
struct PeerAddress {
  std::uint32_t ipv4 = 0;
  std::uint16_t port = 0;
  bool operator==(const PeerAddress&) const = default;
};

// Dotted IPv4 text ("127.0.0.1") to an address; false for anything else.
bool ParsePeerAddress(const char* text, std::uint16_t port, PeerAddress* out);

class Transport {
 public:
  virtual ~Transport() = default;
  // Sends one datagram; false when the system refused it.
  virtual bool Send(const PeerAddress& to, const std::uint8_t* data, std::size_t length) = 0;
  // The next waiting datagram into `buffer`: its length, or -1 when none
  // waits. A datagram longer than `capacity` is discarded and reads as 0.
  virtual int Receive(PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) = 0;
  virtual std::uint16_t LocalPort() const = 0;
};

// A non-blocking UDP socket on every local address at `port` (0: a port the
// system picks). Null when it cannot be opened; `error` gets the errno.
std::unique_ptr<Transport> OpenUdpTransport(std::uint16_t port, int* error);

// Milliseconds on a steady clock, wrapping in 32 bits.
using Clock = std::uint32_t (*)();

// A peer-to-peer session over `transport`, timed by `clock` (null: the
// steady clock).
ErrorCode StartSessionOn(Session** session, const Callbacks& callbacks, const char* game, int numPlayers, int inputSize,
                         std::unique_ptr<Transport> transport, Clock clock);

}  // namespace Rollback
