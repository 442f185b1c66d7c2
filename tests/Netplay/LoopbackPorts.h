// Ports and clients on loopback for the handshake tests.
#pragma once

#include <string>

// A TCP port nobody listens on right now: bound, read back and released.
std::string FreePort();

// The game's client handshake with 127.0.0.1, tried until the host listens
// (two seconds at most): its last result.
int ClientHandshakeOnceListening(const std::string& port);
