// The rollback and netplay records and the checksum.
#include "Netplay/RollbackState.h"

#include "ZOLTengine/Core/AreaState.h"

#include <algorithm>
#include <cstring>

namespace Netplay {

// Gives out the one rollback record and the one online-session record, and computes the checksum
// that AdvanceFrame stores after a frame. Callers get references, so a change made through one is
// seen by later readers.
RollbackState& GetRollbackState() { return AreaState<RollbackState>("Rollback state"); }

void SyncRollbackState(RollbackState&) {}

std::uint32_t Fletcher32(const std::int16_t* words, std::size_t count) {
  std::int32_t sum1 = 65535, sum2 = 65535;
  const auto fold = [](std::int32_t sum) { return (sum & 0xFFFF) + (sum >> 16); };
  while (count > 0) {
    const std::size_t block = std::min<std::size_t>(count, 360);
    count -= block;
    for (std::size_t i = 0; i < block; ++i) {
      sum1 += *words++;
      sum2 += sum1;
    }
    sum1 = fold(sum1);
    sum2 = fold(sum2);
  }
  // One fold can leave a carry, hence the second. A single word 1 gives sum2 = 131071, which folds
  // to 65536 and then to 1; the result is 0x00010001.
  sum1 = fold(sum1);
  sum2 = fold(sum2);
  return (static_cast<std::uint32_t>(sum2) << 16) | static_cast<std::uint32_t>(sum1);
}

std::uint32_t ChecksumOf(const RollbackState& state) {
  std::int16_t words[6];
  std::memcpy(words, &state, sizeof words);
  return Fletcher32(words, 6);
}

NetplayPlayer* NetplayState::Find(std::int32_t handle) {
  // Searches both entries whatever numPlayers says; the first match wins.
  for (NetplayPlayer& player : players) {
    if (player.handle == handle) return &player;
  }
  return nullptr;
}

void NetplayState::SetConnectState(std::int32_t handle, std::int32_t state) {
  if (NetplayPlayer* player = Find(handle)) {
    player->connectState = state;
    player->connectProgress = 0;
  }
}

NetplayState& GetNetplayState() { return AreaState<NetplayState>("Online session"); }

}  // namespace Netplay
