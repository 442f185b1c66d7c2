// The handshake over POSIX sockets. Every send passes MSG_NOSIGNAL, so a
// peer that has closed its end cannot kill the game with SIGPIPE.
#include "Netplay/Handshake.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace Netplay {
namespace {
// Both ends of a short TCP exchange that holds up the caller until it succeeds or is given up. The
// host listens, accepts one client, checks the incoming bytes against the marker piece by piece
// and echoes each piece as it arrives. The client sends the marker and closes its sending half;
// that end of stream lets the host finish, and the host's close in turn ends the client's read
// loop. Each side releases its sockets before it returns.
constexpr std::size_t MarkerLength = 14;
constexpr int ReceiveBufferLength = 512;

// A negative descriptor means there is nothing to close, so one call serves the host's failures at
// different stages. After the listener is closed, callers pass -1 for it: closing the same number
// twice could hit a descriptor opened since.
std::string RefuseHost(int socket, int listener) {
  if (socket >= 0) close(socket);
  if (listener >= 0) close(listener);
  return "ERROR";
}
}  // namespace

std::string HostHandshake(const std::string& port, int receiveTimeoutMs) {
  std::printf("Trying to start host on port %s\n", port.c_str());

  addrinfo hints{};
  // IPv4 only, because the result is a dotted IPv4 address. AI_PASSIVE with no host name gives the
  // wildcard address, so clients can come in on any local interface.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* result = nullptr;
  if (const int code = getaddrinfo(nullptr, port.c_str(), &hints, &result); code != 0) {
    std::printf("getaddrinfo failed with error: %d\n", code);
    return "ERROR";
  }
  const int listener = socket(result->ai_family, result->ai_socktype | SOCK_CLOEXEC, result->ai_protocol);
  if (listener < 0) {
    std::printf("socket failed with error: %ld\n", static_cast<long>(errno));
    freeaddrinfo(result);
    return "ERROR";
  }
  // A host started again soon after a session must not find its own old
  // connection still holding the port.
  const int reuse = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  if (bind(listener, result->ai_addr, result->ai_addrlen) != 0) {
    std::printf("bind failed with error: %d\n", errno);
    freeaddrinfo(result);
    return RefuseHost(-1, listener);
  }
  freeaddrinfo(result);
  if (listen(listener, SOMAXCONN) != 0) {
    std::printf("listen failed with error: %d\n", errno);
    return RefuseHost(-1, listener);
  }

  std::printf("Waiting for client to connect.\n");
  // accept4 blocks next, and buffered text would stay unseen for the whole wait.
  std::fflush(stdout);
  // This wait has no time limit; receiveTimeoutMs starts to count only once a client is connected.
  const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) {
    std::printf("accept failed with error: %d\n", errno);
    return RefuseHost(-1, listener);
  }

  char address[22] = {};
  sockaddr_in peer{};
  socklen_t peerLength = sizeof peer;
  if (getpeername(client, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || peer.sin_family != AF_INET ||
      !inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address)) {
    // Without the client's address there is nobody to start a session with.
    std::printf("Error getting client IP address\n");
    return RefuseHost(client, listener);
  }
  std::printf("Client IP address: %s\n", address);
  // One client is enough, so the port is given up here. From now on only the client socket is left
  // to close.
  close(listener);

  // One deadline for the whole marker: a client that trickles it byte by
  // byte cannot hold the game longer than one that sends nothing.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(receiveTimeoutMs);
  // Marker bytes matched so far, which is also the offset of the next piece: after 5 bytes, a
  // piece of 9 is compared from offset 5 and brings the count to 14.
  std::size_t received = 0;
  char buffer[ReceiveBufferLength];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      std::printf("recv failed with error: %d\n", ETIMEDOUT);
      return RefuseHost(client, -1);
    }
    timeval timeout{};
    // With 2,500,000 microseconds left this gives 2 s and 500,000 us. A timeval of zero would
    // switch the timeout off, which the check above rules out.
    timeout.tv_sec = static_cast<time_t>(left.count() / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(left.count() % 1000000);
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    const ssize_t count = recv(client, buffer, sizeof buffer, 0);
    // The length is tested before the bytes, so memcmp stays inside the marker: with 10 received,
    // a piece of 5 would make 15 and is refused without a comparison.
    if (count > 0) {
      // Only the marker, whole and alone, comes from a game client.
      if (received + static_cast<std::size_t>(count) > MarkerLength ||
          std::memcmp(buffer, HandshakeMarker + received, static_cast<std::size_t>(count)) != 0) {
        std::printf("Client did not send the handshake marker; refused.\n");
        return RefuseHost(client, -1);
      }
      received += static_cast<std::size_t>(count);
      std::printf("Bytes received: %d\n", static_cast<int>(count));
      const ssize_t sent = send(client, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL);
      if (sent < 0) {
        std::printf("send failed with error: %d\n", errno);
        return RefuseHost(client, -1);
      }
      std::printf("Bytes sent: %d\n", static_cast<int>(sent));
    } else if (count == 0) {
      // End of stream: the client has closed its sending half. A correct beginning is not enough;
      // 13 matching bytes and then a close are refused.
      if (received != MarkerLength) {
        std::printf("Client did not send the handshake marker; refused.\n");
        return RefuseHost(client, -1);
      }
      std::printf("Handshake finished... \n");
      if (shutdown(client, SHUT_WR) != 0) {
        std::printf("shutdown failed with error: %d\n", errno);
        return RefuseHost(client, -1);
      }
      close(client);
      return address;
    } else {
      // After a signal the next pass works out the time left afresh, so the deadline does not
      // move. An expired receive timeout also lands in this branch, but with another errno, and is
      // refused below.
      if (errno == EINTR) continue;
      std::printf("recv failed with error: %d\n", errno);
      return RefuseHost(client, -1);
    }
  }
}

int ClientHandshake(const std::string& address, const std::string& port) {
  std::printf("Starting client connecting to %s:%s\n", address.c_str(), port.c_str());

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* result = nullptr;
  if (const int code = getaddrinfo(address.c_str(), port.c_str(), &hints, &result); code != 0) {
    std::printf("getaddrinfo failed with error: %d\n", code);
    return 1;
  }
  int connection = -1;
  // Tries the addresses in the order of the lookup until one connects. A failed one is closed and
  // reset to -1, so a negative value after the loop means that none answered.
  for (addrinfo* candidate = result; candidate; candidate = candidate->ai_next) {
    connection = socket(candidate->ai_family, candidate->ai_socktype | SOCK_CLOEXEC, candidate->ai_protocol);
    if (connection < 0) {
      std::printf("socket failed with error: %ld\n", static_cast<long>(errno));
      freeaddrinfo(result);
      return 1;
    }
    if (connect(connection, candidate->ai_addr, candidate->ai_addrlen) == 0) break;
    close(connection);
    connection = -1;
  }
  freeaddrinfo(result);
  if (connection < 0) {
    std::printf("Unable to connect to server!\n");
    return 1;
  }

  // The terminating null is not sent; the host would count it as a 15th byte and refuse.
  const ssize_t sent = send(connection, HandshakeMarker, MarkerLength, MSG_NOSIGNAL);
  if (sent < 0) {
    std::printf("send failed with error: %d\n", errno);
    close(connection);
    return 1;
  }
  std::printf("Bytes Sent: %ld\n", static_cast<long>(sent));
  // Without this half-close the host would wait for more bytes until its deadline and then refuse.
  // The receiving half stays open for the echo.
  if (shutdown(connection, SHUT_WR) != 0) {
    std::printf("shutdown failed with error: %d\n", errno);
    close(connection);
    return 1;
  }

  char buffer[ReceiveBufferLength];
  ssize_t count = 0;
  // Reads until the host closes its side; an interrupted recv is simply repeated.
  do {
    count = recv(connection, buffer, sizeof buffer, 0);
    if (count > 0) std::printf("Bytes received: %d\n", static_cast<int>(count));
  } while (count > 0 || (count < 0 && errno == EINTR));
  if (count == 0) {
    std::printf("Handshake completed\n");
  } else {
    std::printf("recv failed with error: %d\n", errno);
  }
  close(connection);
  return 0;
}

}  // namespace Netplay
