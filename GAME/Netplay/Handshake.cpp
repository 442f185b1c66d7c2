// The handshake over POSIX sockets. Every wait is a poll against a deadline,
// so neither side can be held by a peer that stays silent or streams bytes.
// Every send passes MSG_NOSIGNAL, so a peer that has closed its end cannot
// kill the game with SIGPIPE.
#include "Netplay/Handshake.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Netplay {
namespace {
constexpr std::size_t MarkerLength = 14;
constexpr int ReceiveBufferLength = 512;
using Clock = std::chrono::steady_clock;

// A socket that closes when it goes out of scope.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return fd_; }
  bool Open() const { return fd_ >= 0; }

 private:
  int fd_;
};

Clock::time_point After(int milliseconds) { return Clock::now() + std::chrono::milliseconds(milliseconds); }

// Waits until `fd` is ready for `events`. False with errno ETIMEDOUT once
// the deadline has passed, or with poll's errno when it fails.
bool WaitUntilReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, static_cast<int>(std::min<decltype(left)>(left, 60000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool ConnectBefore(int fd, const addrinfo& to, Clock::time_point deadline) {
  if (connect(fd, to.ai_addr, to.ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS && errno != EINTR) return false;
  if (!WaitUntilReady(fd, POLLOUT, deadline)) return false;
  int error = 0;
  socklen_t length = sizeof error;
  return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// One accepted connection: echoes what it sends while that is the start of
// the marker, until it closes its side. True when it sent exactly the
// marker before `deadline`.
bool EchoMarker(int client, Clock::time_point deadline) {
  std::size_t received = 0;
  char buffer[ReceiveBufferLength];
  for (;;) {
    if (!WaitUntilReady(client, POLLIN, deadline)) {
      std::printf("recv failed with error: %d\n", errno);
      return false;
    }
    const ssize_t count = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count > 0) {
      // Only the marker, whole and alone, comes from a game client.
      if (received + static_cast<std::size_t>(count) > MarkerLength ||
          std::memcmp(buffer, HandshakeMarker + received, static_cast<std::size_t>(count)) != 0) {
        std::printf("Client did not send the handshake marker; refused.\n");
        return false;
      }
      received += static_cast<std::size_t>(count);
      std::printf("Bytes received: %d\n", static_cast<int>(count));
      const ssize_t sent = send(client, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL);
      if (sent < 0) {
        std::printf("send failed with error: %d\n", errno);
        return false;
      }
      std::printf("Bytes sent: %d\n", static_cast<int>(sent));
    } else if (count == 0) {
      if (received == MarkerLength) return true;
      std::printf("Client did not send the handshake marker; refused.\n");
      return false;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      std::printf("recv failed with error: %d\n", errno);
      return false;
    }
  }
}

// The connection's dotted IPv4 address into `address` (22 characters).
bool ReadPeerAddress(int connection, char (&address)[22]) {
  sockaddr_in peer{};
  socklen_t peerLength = sizeof peer;
  return getpeername(connection, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 && peer.sin_family == AF_INET &&
         inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
}
}  // namespace

std::string HostHandshake(const std::string& port, int receiveTimeoutMs, int waitMs) {
  std::printf("Trying to start host on port %s\n", port.c_str());
  const Clock::time_point deadline = After(waitMs);

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* result = nullptr;
  if (const int code = getaddrinfo(nullptr, port.c_str(), &hints, &result); code != 0) {
    std::printf("getaddrinfo failed with error: %d\n", code);
    return "ERROR";
  }
  // Non-blocking: a connection that goes away between the poll and the
  // accept must not leave the host waiting in accept.
  const Socket listener(
      socket(result->ai_family, result->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, result->ai_protocol));
  if (!listener.Open()) {
    std::printf("socket failed with error: %ld\n", static_cast<long>(errno));
    freeaddrinfo(result);
    return "ERROR";
  }
  // A host started again soon after a session must not find its own old
  // connection still holding the port.
  const int reuse = 1;
  setsockopt(listener.Fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  const bool bound = bind(listener.Fd(), result->ai_addr, result->ai_addrlen) == 0;
  freeaddrinfo(result);
  if (!bound) {
    std::printf("bind failed with error: %d\n", errno);
    return "ERROR";
  }
  if (listen(listener.Fd(), SOMAXCONN) != 0) {
    std::printf("listen failed with error: %d\n", errno);
    return "ERROR";
  }

  // Anything that connects and is not a game client (a port scan, another
  // program) is closed, and the host goes on waiting for the real one.
  for (;;) {
    std::printf("Waiting for client to connect.\n");
    std::fflush(stdout);
    if (!WaitUntilReady(listener.Fd(), POLLIN, deadline)) {
      std::printf("accept failed with error: %d\n", errno);
      return "ERROR";
    }
    const Socket client(accept4(listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.Open()) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR) continue;
      std::printf("accept failed with error: %d\n", errno);
      return "ERROR";
    }
    char address[22] = {};
    if (!ReadPeerAddress(client.Fd(), address)) {
      // Without the client's address there is nobody to start a session with.
      std::printf("Error getting client IP address\n");
      continue;
    }
    std::printf("Client IP address: %s\n", address);
    // One deadline for the whole marker: a client that trickles it byte by
    // byte cannot hold the game longer than one that sends nothing.
    if (!EchoMarker(client.Fd(), std::min(deadline, After(receiveTimeoutMs)))) continue;
    std::printf("Handshake finished... \n");
    if (shutdown(client.Fd(), SHUT_WR) != 0) {
      std::printf("shutdown failed with error: %d\n", errno);
      continue;
    }
    return address;
  }
}

int ClientHandshake(const std::string& address, const std::string& port, int timeoutMs) {
  std::printf("Starting client connecting to %s:%s\n", address.c_str(), port.c_str());
  const Clock::time_point deadline = After(timeoutMs);

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* result = nullptr;
  if (const int code = getaddrinfo(address.c_str(), port.c_str(), &hints, &result); code != 0) {
    std::printf("getaddrinfo failed with error: %d\n", code);
    return 1;
  }
  Socket connection;
  for (const addrinfo* candidate = result; candidate; candidate = candidate->ai_next) {
    Socket attempt(
        socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, candidate->ai_protocol));
    if (!attempt.Open()) {
      std::printf("socket failed with error: %ld\n", static_cast<long>(errno));
      freeaddrinfo(result);
      return 1;
    }
    if (ConnectBefore(attempt.Fd(), *candidate, deadline)) {
      connection = std::move(attempt);
      break;
    }
  }
  freeaddrinfo(result);
  if (!connection.Open()) {
    std::printf("Unable to connect to server!\n");
    return 1;
  }

  const ssize_t sent = send(connection.Fd(), HandshakeMarker, MarkerLength, MSG_NOSIGNAL);
  if (sent != static_cast<ssize_t>(MarkerLength)) {
    std::printf("send failed with error: %d\n", sent < 0 ? errno : EIO);
    return 1;
  }
  std::printf("Bytes Sent: %ld\n", static_cast<long>(sent));
  if (shutdown(connection.Fd(), SHUT_WR) != 0) {
    std::printf("shutdown failed with error: %d\n", errno);
    return 1;
  }

  // A game host echoes the marker exactly and then closes. Other bytes are
  // reported with the protocol error's code, a reset with its own, and a
  // host that never answers or never closes with the timeout's.
  std::size_t received = 0;
  char buffer[ReceiveBufferLength];
  for (;;) {
    if (!WaitUntilReady(connection.Fd(), POLLIN, deadline)) {
      std::printf("recv failed with error: %d\n", errno);
      return 1;
    }
    const ssize_t count = recv(connection.Fd(), buffer, sizeof buffer, 0);
    if (count > 0) {
      std::printf("Bytes received: %d\n", static_cast<int>(count));
      if (received + static_cast<std::size_t>(count) > MarkerLength ||
          std::memcmp(buffer, HandshakeMarker + received, static_cast<std::size_t>(count)) != 0) {
        std::printf("recv failed with error: %d\n", EPROTO);
        return 1;
      }
      received += static_cast<std::size_t>(count);
    } else if (count == 0) {
      if (received != MarkerLength) {
        std::printf("recv failed with error: %d\n", EPROTO);
        return 1;
      }
      std::printf("Handshake completed\n");
      return 0;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      std::printf("recv failed with error: %d\n", errno);
      return 1;
    }
  }
}

}  // namespace Netplay
