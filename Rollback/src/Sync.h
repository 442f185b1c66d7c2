// The frame count, the players' input queues and the ring of saved states:
// saving after every frame, and loading the first mispredicted frame and
// replaying the frames since through the game's advance callback.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "InputQueue.h"
#include "Rollback/Rollback.h"

namespace Rollback {

// How far the local game may run ahead of the last confirmed remote input.
inline constexpr int MaxPredictionFrames = 8;

struct SavedState {
  int frame = NullFrame;
  unsigned char* buffer = nullptr;
  int length = 0;
  int checksum = 0;
};

class Sync {
 public:
  static constexpr int SavedFrames = 16;

  Sync(const Callbacks& callbacks, int numPlayers, int inputSize);
  ~Sync();
  Sync(const Sync&) = delete;
  Sync& operator=(const Sync&) = delete;

  const Callbacks& GameCallbacks() const { return callbacks_; }
  int FrameCount() const { return frameCount_; }
  int NumPlayers() const { return static_cast<int>(queues_.size()); }
  int InputSize() const { return inputSize_; }
  bool InRollback() const { return inRollback_; }
  InputQueue& Queue(int playerIndex) { return queues_[static_cast<std::size_t>(playerIndex)]; }

  // Saves the state the game is in now as that of the current frame.
  void SaveCurrentFrame();
  // Once the game has simulated a frame: count it and save the result.
  void IncrementFrame();
  // The state saved for `frame`, or null when it has left the ring.
  const SavedState* Saved(int frame) const;
  // Hands the saved state of `frame` to the caller, who frees it.
  SavedState TakeSaved(int frame);
  void FreeState(SavedState& state);

  // The current frame's inputs of every player, player 1's first, into
  // `out` (NumPlayers * InputSize bytes); bit i of `disconnectFlags` marks
  // player i + 1 as disconnected.
  void SynchronizeInputs(std::uint8_t* out, int* disconnectFlags);

  // The earliest frame any queue got wrong, or NullFrame.
  int FirstIncorrectFrame() const;
  // Loads `frame` and lets the game re-simulate up to the present. False
  // when that frame's state is no longer kept (nothing is changed then).
  bool RollBackTo(int frame);

 private:
  SavedState& SlotOf(int frame) { return saved_[static_cast<unsigned>(frame) % SavedFrames]; }

  Callbacks callbacks_;
  int inputSize_;
  int frameCount_ = 0;
  bool inRollback_ = false;
  std::vector<InputQueue> queues_;
  std::array<SavedState, SavedFrames> saved_{};
};

}  // namespace Rollback
