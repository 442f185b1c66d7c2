// The UDP link between two peers.
#pragma once

#include "Rollback/Transport.h"

namespace Rollback {

// Implements Transport over an already open socket. The object owns the descriptor from
// construction and closes it when destroyed, so copying is deleted: two owners would close it
// twice.
class UdpTransport final : public Transport {
 public:
  explicit UdpTransport(int socket) : socket_(socket) {}
  ~UdpTransport() override;
  UdpTransport(const UdpTransport&) = delete;
  UdpTransport& operator=(const UdpTransport&) = delete;

  bool Send(const PeerAddress& to, const std::uint8_t* data, std::size_t length) override;
  int Receive(PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) override;
  std::uint16_t LocalPort() const override;

 private:
  int socket_;
};

}  // namespace Rollback
