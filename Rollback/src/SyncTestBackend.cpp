// The sync test's record of inputs, its re-runs and the checksum comparison.
#include "SyncTestBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Log.h"
#include "PosixPlatform.h"

namespace Rollback {

// Replays stretches of a running local game and checks that the checksums come out the same. A
// normal AdvanceFrame files the current inputs under their frame, lets Sync count and save the new
// state, and calls Verify once enough frames have passed. Verify loads the last checked state, and
// Sync then drives the game's advance callback, through which SynchronizeInput and AdvanceFrame
// are meant to be entered again with InRollback true. In that mode recorded inputs are served and
// nothing is recorded or verified.
SyncTestBackend::SyncTestBackend(const Callbacks& callbacks, int numPlayers, int inputSize, int checkDistance)
    : sync_(callbacks, numPlayers, inputSize),
      checkDistance_(checkDistance),
      current_(static_cast<std::size_t>(numPlayers * inputSize), 0) {
  for (auto& inputs : recorded_) inputs.assign(current_.size(), 0);
}

ErrorCode SyncTestBackend::AddPlayer(const Player& player, PlayerHandle* handle) {
  if (handle) *handle = InvalidHandle;
  if (const ErrorCode check = CheckPlayerRecord(player, sync_.NumPlayers()); check != ErrorCode::Ok) return check;
  bool& added = added_[static_cast<std::size_t>(player.playerNum - 1)];
  if (added) return ErrorCode::InvalidRequest;
  added = true;
  if (handle) *handle = player.playerNum;
  return ErrorCode::Ok;
}

ErrorCode SyncTestBackend::AddLocalInput(PlayerHandle player, const void* values, int size) {
  if (sync_.InRollback()) return ErrorCode::InRollback;
  if (player < 1 || player > sync_.NumPlayers() || !added_[static_cast<std::size_t>(player - 1)]) {
    return ErrorCode::InvalidPlayerHandle;
  }
  if (!values || size != sync_.InputSize()) return ErrorCode::InvalidRequest;
  // The starting state must be saved before the game simulates: IncrementFrame saves only later
  // frames, and the first Verify rolls back to frame 0.
  if (!firstFrameSaved_) {
    sync_.SaveCurrentFrame();
    firstFrameSaved_ = true;
  }
  // Slots lie in player order: with 2-byte inputs, player 2 fills bytes 2 and 3. A player who adds
  // nothing keeps the previous input.
  std::memcpy(current_.data() + static_cast<std::size_t>((player - 1) * size), values, static_cast<std::size_t>(size));
  return ErrorCode::Ok;
}

ErrorCode SyncTestBackend::SynchronizeInput(void* values, int size, int* disconnectFlags) {
  if (disconnectFlags) *disconnectFlags = 0;
  if (!values || size < static_cast<int>(current_.size())) return ErrorCode::InvalidRequest;
  // A re-run sees exactly the inputs the first run saw.
  const std::vector<std::uint8_t>& inputs = sync_.InRollback() ? InputsOf(sync_.FrameCount()) : current_;
  std::memcpy(values, inputs.data(), inputs.size());
  return ErrorCode::Ok;
}

ErrorCode SyncTestBackend::AdvanceFrame() {
  if (sync_.InRollback()) {
    sync_.IncrementFrame();
    return ErrorCode::Ok;
  }
  if (!firstFrameSaved_) {
    sync_.SaveCurrentFrame();
    firstFrameSaved_ = true;
  }
  // Filed before the count moves on: the inputs of frame N lead from state N to state N + 1.
  InputsOf(sync_.FrameCount()) = current_;
  sync_.IncrementFrame();
  // With a distance of 3, checks run when the count reaches 3, 6, 9.
  if (sync_.FrameCount() - lastVerified_ >= checkDistance_) Verify();
  return ErrorCode::Ok;
}

void SyncTestBackend::Verify() {
  const int present = sync_.FrameCount();
  const int from = lastVerified_;
  std::vector<SavedState> firstRun;
  // Taken out of the ring first, because the replay saves into the same slots and would free these
  // buffers.
  for (int frame = from + 1; frame <= present; ++frame) firstRun.push_back(sync_.TakeSaved(frame));
  if (sync_.RollBackTo(from)) {
    for (int frame = from + 1; frame <= present; ++frame) {
      SavedState& first = firstRun[static_cast<std::size_t>(frame - from - 1)];
      const SavedState* replayed = sync_.Saved(frame);
      // A frame whose save failed in either run has nothing to compare.
      if (first.buffer && replayed && first.checksum != replayed->checksum) ReportMismatch(frame, first, *replayed);
    }
  } else {
    WriteLog("Sync test: no saved state for frame %d\n", from);
  }
  for (SavedState& state : firstRun) sync_.FreeState(state);
  lastVerified_ = present;
}

void SyncTestBackend::ReportMismatch(int frame, SavedState& first, const SavedState& replayed) {
  WriteLog("Sync test: checksum mismatch at frame %d: first run %08x, re-run %08x\n", frame,
           static_cast<unsigned>(first.checksum), static_cast<unsigned>(replayed.checksum));
  const auto logState = sync_.GameCallbacks().logGameState;
  if (!logState) return;
  char name[64];
  std::snprintf(name, sizeof name, "SyncTest-%06d-first.txt", frame);
  logState(LogFilePath(name).c_str(), first.buffer, first.length);
  std::snprintf(name, sizeof name, "SyncTest-%06d-rerun.txt", frame);
  logState(LogFilePath(name).c_str(), replayed.buffer, replayed.length);
}

ErrorCode SyncTestBackend::Idle(int milliseconds) {
  Os::SleepMilliseconds(std::clamp(milliseconds, 0, 1000));
  return ErrorCode::Ok;
}

ErrorCode SyncTestBackend::GetNetworkStats(PlayerHandle player, NetworkStats* stats) {
  // Cleared before the handle check, so the caller reads defaults whatever error follows.
  if (!stats) return ErrorCode::InvalidRequest;
  *stats = NetworkStats{};
  if (player < 1 || player > sync_.NumPlayers() || !added_[static_cast<std::size_t>(player - 1)]) {
    return ErrorCode::InvalidPlayerHandle;
  }
  return ErrorCode::Unsupported;
}

}  // namespace Rollback
