// Rollback's system calls on Linux: BSD sockets, the steady clock, getrandom.
#include "PosixPlatform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/UserFolder.h"

namespace Rollback {

bool ParsePeerAddress(const char* text, std::uint16_t port, PeerAddress* out) {
  in_addr address{};
  if (!text || !out || inet_pton(AF_INET, text, &address) != 1) return false;
  out->ipv4 = ntohl(address.s_addr);
  out->port = port;
  return true;
}

namespace Os {

namespace {
sockaddr_in ToSockaddr(const PeerAddress& address) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_addr.s_addr = htonl(address.ipv4);
  out.sin_port = htons(address.port);
  return out;
}
}  // namespace

int OpenUdpSocket(std::uint16_t port, int* error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = errno;
    return -1;
  }
  // Room for a burst: the default buffer holds a few hundred small
  // datagrams, a sixtieth of a second of a flood, and once it is full the
  // system drops whatever comes next, the peer's datagrams included. The
  // system caps the size at its own limit.
  const int receiveBuffer = ReceiveBufferBytes;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    if (error) *error = errno;
    close(fd);
    return -1;
  }
  if (error) *error = 0;
  return fd;
}

void CloseSocket(int socket) {
  if (socket >= 0) close(socket);
}

std::uint16_t BoundPort(int socket) {
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

bool SendDatagram(int socket, const PeerAddress& to, const std::uint8_t* data, std::size_t length) {
  const sockaddr_in target = ToSockaddr(to);
  // MSG_NOSIGNAL: a peer that went away must never raise SIGPIPE in the game.
  const ssize_t sent =
      sendto(socket, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  return sent == static_cast<ssize_t>(length);
}

int ReceiveDatagram(int socket, PeerAddress* from, std::uint8_t* buffer, std::size_t capacity) {
  for (;;) {
    sockaddr_in source{};
    socklen_t sourceLength = sizeof source;
    // MSG_TRUNC makes the call return the datagram's real length, so an
    // oversized one is recognised and thrown away rather than read cut.
    const ssize_t got =
        recvfrom(socket, buffer, capacity, MSG_TRUNC, reinterpret_cast<sockaddr*>(&source), &sourceLength);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Nothing waiting, or an ICMP error from an earlier send (the peer's
      // port is not open yet): either way there is nothing to read now.
      if (errno == ECONNREFUSED) continue;
      return -1;
    }
    if (from) {
      from->ipv4 = source.sin_family == AF_INET ? ntohl(source.sin_addr.s_addr) : 0;
      from->port = source.sin_family == AF_INET ? ntohs(source.sin_port) : 0;
    }
    if (static_cast<std::size_t>(got) > capacity) return 0;
    return static_cast<int>(got);
  }
}

std::uint32_t SteadyMilliseconds() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void SleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t NewNonce() {
  std::uint32_t value = 0;
  while (value == 0) {
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
      value = SteadyMilliseconds() * 2654435761u;
    }
  }
  return value;
}

std::filesystem::path LogFolder() {
  if (auto folder = Platform::GetUserFolder()) return *folder;
  return std::filesystem::current_path();
}

}  // namespace Os
}  // namespace Rollback
