// The TCP handshake before a host or client session: the client sends the
// 14-byte marker "this is a test", the host echoes it back and closes, and so
// learns the client's address. Both block the game while they run, each
// within its own deadline.
#pragma once

#include <string>

namespace Netplay {

inline constexpr const char* HandshakeMarker = "this is a test";
// After accepting, the host waits at most this long for the whole marker.
inline constexpr int HandshakeReceiveTimeoutMs = 3000;
// How long the host listens for the real client, through any stray
// connections (a port scan, a wrong program) it closes on the way.
inline constexpr int HostWaitMs = 120000;
// The client's whole handshake: connecting, the echo and the host's close.
// Longer than the host's wait for one marker, so a client queued behind a
// silent stray connection is still answered.
inline constexpr int ClientTimeoutMs = 5000;

// The client's dotted IPv4 address, or "ERROR" when no client sent the
// marker before `waitMs` ran out. A connection that sends anything but the
// marker, or stays silent past `receiveTimeoutMs`, is closed and the host
// listens on.
std::string HostHandshake(const std::string& port, int receiveTimeoutMs = HandshakeReceiveTimeoutMs,
                          int waitMs = HostWaitMs);
// 0 when the host echoed the marker exactly and closed within `timeoutMs`;
// 1 for anything else (no host, no answer, other bytes, a reset).
int ClientHandshake(const std::string& address, const std::string& port, int timeoutMs = ClientTimeoutMs);

}  // namespace Netplay
