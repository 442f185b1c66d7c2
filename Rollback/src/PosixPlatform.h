// The operating-system calls the library makes: UDP sockets, the clock,
// sleeping, session nonces and the log folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Rollback/Transport.h"

namespace Rollback::Os {

// The receive buffer a UDP socket asks for.
inline constexpr int ReceiveBufferBytes = 1 << 20;

// A bound, non-blocking UDP socket, or -1 with `error` set to the errno.
int OpenUdpSocket(std::uint16_t port, int* error);
void CloseSocket(int socket);
std::uint16_t BoundPort(int socket);
bool SendDatagram(int socket, const PeerAddress& to, const std::uint8_t* data, std::size_t length);
// -1 when nothing waits; 0 for a datagram too long for `capacity`.
int ReceiveDatagram(int socket, PeerAddress* from, std::uint8_t* buffer, std::size_t capacity);

std::uint32_t SteadyMilliseconds();
void SleepMilliseconds(int milliseconds);
// Unpredictable 32 bits from the system, never 0.
std::uint32_t NewNonce();
// Where the session log goes: the per-user folder, else the working folder.
std::filesystem::path LogFolder();

}  // namespace Rollback::Os
