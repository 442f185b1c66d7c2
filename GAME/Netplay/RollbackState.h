// The rollback state (12 bytes saved and restored raw), its Fletcher-32
// checksum, and the netplay state the session callbacks keep.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Netplay {

struct RollbackState {
  std::int32_t frame = 0;
  float health1 = 150.0f;
  float health2 = 150.0f;
};
static_assert(sizeof(RollbackState) == 12, "the saved buffers, checksum and log hold exactly these 12 bytes");

RollbackState& GetRollbackState();
// Nothing to bring up to date: the fighters' health is not copied in.
void SyncRollbackState(RollbackState& state);

// Fletcher-32 over `count` 16-bit words, each read as a signed value.
std::uint32_t Fletcher32(const std::int16_t* words, std::size_t count);
// Fletcher-32 over the state as its 6 words.
std::uint32_t ChecksumOf(const RollbackState& state);

enum ConnectState : std::int32_t {
  Connecting = 0,
  Synchronizing = 1,
  Running = 2,
  Disconnected = 3,
  Disconnecting = 4
};

struct NetplayPlayer {
  std::int32_t type = 0;  // 0 local, 1 remote
  std::int32_t handle = 0;
  std::int32_t connectState = Connecting;
  std::int32_t connectProgress = 0;    // 0..100
  std::int32_t disconnectTimeout = 0;  // milliseconds
  std::int32_t disconnectStart = 0;    // the millisecond timer when the interruption began
};

struct FrameChecksum {
  std::int32_t frame = 0;
  std::int32_t checksum = 0;
};

struct NetplayState {
  std::int32_t localPlayerHandle = -1;
  NetplayPlayer players[2];
  std::int32_t numPlayers = 0;
  FrameChecksum now;
  FrameChecksum periodic;  // the latest frame that is a multiple of 90
  bool sessionFlag = false;

  // The entry with that handle: its state, and the progress back to 0. A
  // handle that matches no entry changes nothing.
  void SetConnectState(std::int32_t handle, std::int32_t state);
  NetplayPlayer* Find(std::int32_t handle);
};

NetplayState& GetNetplayState();

}  // namespace Netplay
