// The TCP handshake before a host or client session: the client sends the
// 14-byte marker "this is a test", the host echoes it back and so learns the
// client's address. Both block the game while they run.
#pragma once

#include <string>

namespace Netplay {

inline constexpr const char* HandshakeMarker = "this is a test";
// After accepting, the host waits at most this long for the whole marker.
inline constexpr int HandshakeReceiveTimeoutMs = 3000;

// The client's dotted IPv4 address, or "ERROR" (a client that sends anything
// but the marker, or stays silent past the timeout, is refused).
std::string HostHandshake(const std::string& port, int receiveTimeoutMs = HandshakeReceiveTimeoutMs);
// 0 on success, 1 on failure.
int ClientHandshake(const std::string& address, const std::string& port);

}  // namespace Netplay
