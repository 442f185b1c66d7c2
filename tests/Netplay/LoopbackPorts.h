// Ports on loopback for the handshake tests.
#pragma once

#include <string>

// A TCP port nobody listens on right now: bound, read back and released.
std::string FreePort();
