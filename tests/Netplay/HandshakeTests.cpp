// The handshake over loopback on ports the system hands out, against the
// game's own host and client and against stand-ins that misbehave.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "LoopbackPorts.h"
#include "Netplay/Handshake.h"

namespace {
// Connects to the host once it listens (for at most two seconds).
int ConnectWhenListening(const std::string& port) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    // Each attempt gets a new socket, because the state of a socket after a failed connect is
    // unspecified and it should not be reused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(port)));
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return s;
    close(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// A raw client that sends `bytes` (and then, unless it stays silent, ends
// its side) and reads whatever comes back until the host closes.
std::string RawClient(const std::string& port, const std::string& bytes, bool closeAfter, int trickleMs = 0) {
  const int s = ConnectWhenListening(port);
  if (s < 0) return "no connection";
  if (trickleMs > 0) {
    for (const char c : bytes) {
      if (send(s, &c, 1, MSG_NOSIGNAL) < 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
    }
  } else if (!bytes.empty()) {
    send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  if (closeAfter) shutdown(s, SHUT_WR);
  std::string echoed;
  char buffer[64];
  ssize_t n = 0;
  while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) echoed.append(buffer, static_cast<std::size_t>(n));
  close(s);
  return echoed;
}

constexpr const char* HandshakeEcho = "this is a test";
// How long a stand-in host holds a connection at most.
constexpr auto HoldLimit = std::chrono::seconds(3);

// Reads what the client sends until it has the 14-byte marker or ends its side.
void ReadMarker(int connection) {
  timeval timeout{2, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  char buffer[14];
  std::size_t got = 0;
  ssize_t n = 0;
  while (got < sizeof buffer && (n = recv(connection, buffer + got, sizeof buffer - got, 0)) > 0) {
    got += static_cast<std::size_t>(n);
  }
}

// Keeps the connection open and silent until the test lets go.
void HoldOpen(const std::atomic<bool>& released) {
  const auto until = std::chrono::steady_clock::now() + HoldLimit;
  while (!released && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Closes with a reset instead of an orderly close.
void Reset(int connection) {
  const linger abort{1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

// Sends bytes that are not the echo for as long as the client takes them.
void StreamJunk(int connection, const std::atomic<bool>& released) {
  const std::string junk(512, 'x');
  const auto until = std::chrono::steady_clock::now() + HoldLimit;
  while (!released && std::chrono::steady_clock::now() < until) {
    if (send(connection, junk.data(), junk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

// A stand-in host on a loopback port of its own: it accepts one connection,
// treats it as told, and closes it once done or let go.
class RawHost {
 public:
  using Behaviour = std::function<void(int connection, const std::atomic<bool>& released)>;
  explicit RawHost(Behaviour behave) : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no loopback listener: errno " << errno;
    }
    port_ = std::to_string(ntohs(address.sin_port));
    thread_ = std::thread([this, behave = std::move(behave)] {
      pollfd entry{listener_, POLLIN, 0};
      if (poll(&entry, 1, 3000) != 1) return;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      behave(connection, released_);
      close(connection);
    });
  }
  ~RawHost() {
    released_ = true;
    thread_.join();
    close(listener_);
  }
  RawHost(const RawHost&) = delete;
  RawHost& operator=(const RawHost&) = delete;
  const std::string& Port() const { return port_; }

 private:
  int listener_;
  std::string port_;
  std::atomic<bool> released_{false};
  std::thread thread_;
};
}  // namespace

TEST(Handshake, HostLearnsTheClientAddressAfterExactlyTheMarker) {
  const std::string port = FreePort();
  // HostHandshake blocks, so the client needs its own thread. It may start before the host
  // listens, which is why it retries.
  auto client = std::async(std::launch::async, [port] { return ClientHandshakeOnceListening(port); });
  EXPECT_EQ(Netplay::HostHandshake(port, 2000), "127.0.0.1");
  EXPECT_EQ(client.get(), 0);
}

TEST(Handshake, HostEchoesTheMarkerBack) {
  const std::string port = FreePort();
  auto client = std::async(std::launch::async, [port] { return RawClient(port, "this is a test", true); });
  EXPECT_EQ(Netplay::HostHandshake(port, 2000), "127.0.0.1");
  EXPECT_EQ(client.get(), "this is a test");
}

TEST(Handshake, HostRefusesAnyOtherClient) {
  struct Case {
    const char* name;
    std::string bytes;
    bool closeAfter;
    int trickleMs = 0;
  };
  const Case cases[] = {
      {"wrong marker", "this is a tesT", true}, {"marker and more", "this is a test!", true},
      {"part of the marker", "this is", true},  {"nothing at all", "", true},
      {"silent and open", "", false},           {"the marker a byte at a time, too slowly", "this is a test", true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string port = FreePort();
    auto client = std::async(std::launch::async, [&] { return RawClient(port, c.bytes, c.closeAfter, c.trickleMs); });
    const auto started = std::chrono::steady_clock::now();
    // Refused, and no real client came before the host's own deadline.
    EXPECT_EQ(Netplay::HostHandshake(port, 300, 500), "ERROR");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    client.get();
  }
}

TEST(Handshake, HostClosesStrayConnectionsAndStillAcceptsTheRealClient) {
  const std::string port = FreePort();
  auto host = std::async(std::launch::async, [port] { return Netplay::HostHandshake(port, 300, 10000); });
  // A port scan: connects and goes away at once.
  const int scan = ConnectWhenListening(port);
  ASSERT_GE(scan, 0);
  close(scan);
  // Another program's request, then a connection that never speaks; each
  // returns once the host has closed it.
  RawClient(port, "GET / HTTP/1.0\r\n\r\n", true);
  RawClient(port, "", false);
  EXPECT_EQ(ClientHandshakeOnceListening(port), 0);
  EXPECT_EQ(host.get(), "127.0.0.1");
}

TEST(Handshake, HostGivesUpAtItsDeadlineWhenNoClientComes) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Netplay::HostHandshake(FreePort(), 300, 400), "ERROR");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(Handshake, ClientSucceedsOnlyWhenTheHostEchoesTheMarkerAndCloses) {
  const auto echo = [](const std::string& reply, bool reset) -> RawHost::Behaviour {
    return [reply, reset](int connection, const std::atomic<bool>&) {
      ReadMarker(connection);
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      if (reset) Reset(connection);
    };
  };
  struct Case {
    const char* name;
    RawHost::Behaviour host;
    int expected;
  };
  const Case cases[] = {
      {"the echo, then the close", echo(HandshakeEcho, false), 0},
      {"silent", [](int, const std::atomic<bool>& released) { HoldOpen(released); }, 1},
      {"the echo, never closing",
       [](int connection, const std::atomic<bool>& released) {
         ReadMarker(connection);
         send(connection, HandshakeEcho, 14, MSG_NOSIGNAL);
         HoldOpen(released);
       },
       1},
      {"streaming other bytes", &StreamJunk, 1},
      {"a reset at once", [](int connection, const std::atomic<bool>&) { Reset(connection); }, 1},
      {"the echo, then a reset", echo(HandshakeEcho, true), 1},
      {"another echo", echo("this is a tesT", false), 1},
      {"part of the echo", echo("this is", false), 1},
      {"the echo and more", echo("this is a test!", false), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawHost host(c.host);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Netplay::ClientHandshake("127.0.0.1", host.Port(), 1000), c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  }
}

TEST(Handshake, ClientFailsAgainstAClosedPort) {
  // FreePort has already released the port, so the connection is refused.
  EXPECT_EQ(Netplay::ClientHandshake("127.0.0.1", FreePort()), 1);
  // A port text that is not a plain number fails with the same result of 1.
  EXPECT_EQ(Netplay::ClientHandshake("127.0.0.1", "127.0.0.1"), 1);
}
