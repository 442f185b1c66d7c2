// Asking the system for a free loopback port.
#include "LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Netplay/Handshake.h"

// Finds a port by binding to port 0, for which the system picks a free one, and reading the choice
// back. The client helper repeats the handshake until it returns 0.
std::string FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return std::to_string(ntohs(address.sin_port));
}

int ClientHandshakeOnceListening(const std::string& port) {
  int result = 1;
  for (int attempt = 0; attempt < 200 && result != 0; ++attempt) {
    // A refused attempt returns quickly, so the pause below sets the pace.
    result = Netplay::ClientHandshake("127.0.0.1", port);
    if (result != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return result;
}
