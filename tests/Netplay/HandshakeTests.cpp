// The handshake over loopback on ports the system hands out.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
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
      // MSG_NOSIGNAL turns a send to a closed connection into an error return; without it SIGPIPE
      // would end the whole test process when the host hangs up early.
      if (send(s, &c, 1, MSG_NOSIGNAL) < 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
    }
  } else if (!bytes.empty()) {
    send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  // Closes only the sending direction: the host sees the end of the input while the echo can still
  // be received.
  if (closeAfter) shutdown(s, SHUT_WR);
  std::string echoed;
  char buffer[64];
  ssize_t n = 0;
  while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) echoed.append(buffer, static_cast<std::size_t>(n));
  close(s);
  return echoed;
}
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
  // The last two cases can end only by the host's time limit. The slow one sends the correct 14
  // bytes 50 ms apart, about 700 ms in all against a limit of 300 ms. No single gap reaches the
  // limit, so the host has to bound the handshake as a whole and not each read.
  const Case cases[] = {
      {"wrong marker", "this is a tesT", true}, {"marker and more", "this is a test!", true},
      {"part of the marker", "this is", true},  {"nothing at all", "", true},
      {"silent and open", "", false},           {"the marker a byte at a time, too slowly", "this is a test", true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string port = FreePort();
    // Capturing `c` and `port` by reference is valid because client.get() below waits for the
    // thread before either goes out of scope.
    auto client = std::async(std::launch::async, [&] { return RawClient(port, c.bytes, c.closeAfter, c.trickleMs); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Netplay::HostHandshake(port, 300), "ERROR");
    // Well above the 300 ms limit to allow for slow machines, yet it still exposes a host that
    // restarts its wait on every byte or never gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    client.get();
  }
}

TEST(Handshake, ClientFailsAgainstAClosedPort) {
  // FreePort has already released the port, so the connection is refused.
  EXPECT_EQ(Netplay::ClientHandshake("127.0.0.1", FreePort()), 1);
  // A port text that is not a plain number fails with the same result of 1.
  EXPECT_EQ(Netplay::ClientHandshake("127.0.0.1", "127.0.0.1"), 1);
}
