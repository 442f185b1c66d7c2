// A sync test: every player is local; every `checkDistance` frames the game
// is loaded back and re-run with the same inputs, and the checksums of the
// re-run frames must equal the first run's.
#pragma once

#include <array>
#include <vector>

#include "Backend.h"
#include "Sync.h"

namespace Rollback {

class SyncTestBackend final : public SessionBackend {
 public:
  SyncTestBackend(const Callbacks& callbacks, int numPlayers, int inputSize, int checkDistance);

  ErrorCode AddPlayer(const Player& player, PlayerHandle* handle) override;
  ErrorCode SetFrameDelay(PlayerHandle, int) override { return ErrorCode::Ok; }
  ErrorCode SetDisconnectTimeout(int) override { return ErrorCode::Ok; }
  ErrorCode SetDisconnectNotifyStart(int) override { return ErrorCode::Ok; }
  ErrorCode AddLocalInput(PlayerHandle player, const void* values, int size) override;
  ErrorCode SynchronizeInput(void* values, int size, int* disconnectFlags) override;
  ErrorCode AdvanceFrame() override;
  ErrorCode Idle(int milliseconds) override;
  ErrorCode GetNetworkStats(PlayerHandle player, NetworkStats* stats) override;

 private:
  std::vector<std::uint8_t>& InputsOf(int frame) { return recorded_[static_cast<unsigned>(frame) % Sync::SavedFrames]; }
  void Verify();
  void ReportMismatch(int frame, SavedState& first, const SavedState& replayed);

  Sync sync_;
  int checkDistance_;
  int lastVerified_ = 0;
  bool firstFrameSaved_ = false;
  std::array<bool, MaxPlayers> added_{};
  std::vector<std::uint8_t> current_;
  std::array<std::vector<std::uint8_t>, Sync::SavedFrames> recorded_;
};

}  // namespace Rollback
