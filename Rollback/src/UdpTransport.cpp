// The UDP link: one non-blocking socket shared by every peer of a session.
#include "UdpTransport.h"

#include "PosixPlatform.h"

namespace Rollback {

UdpTransport::~UdpTransport() { Os::CloseSocket(socket_); }

bool UdpTransport::Send(const PeerAddress& to, const std::uint8_t* data, std::size_t length) {
  return Os::SendDatagram(socket_, to, data, length);
}

int UdpTransport::Receive(PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) {
  return Os::ReceiveDatagram(socket_, from, buffer, capacity);
}

std::uint16_t UdpTransport::LocalPort() const { return Os::BoundPort(socket_); }

std::unique_ptr<Transport> OpenUdpTransport(std::uint16_t port, int* error) {
  const int socket = Os::OpenUdpSocket(port, error);
  if (socket < 0) return nullptr;
  return std::make_unique<UdpTransport>(socket);
}

}  // namespace Rollback
