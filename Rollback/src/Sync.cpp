// Saved states and load-and-replay.
#include "Sync.h"

#include <cstring>

namespace Rollback {

Sync::Sync(const Callbacks& callbacks, int numPlayers, int inputSize)
    : callbacks_(callbacks),
      inputSize_(inputSize),
      queues_(static_cast<std::size_t>(numPlayers), InputQueue(inputSize)) {}

Sync::~Sync() {
  for (SavedState& state : saved_) FreeState(state);
}

void Sync::FreeState(SavedState& state) {
  if (state.buffer && callbacks_.freeBuffer) callbacks_.freeBuffer(state.buffer);
  state = SavedState{};
}

void Sync::SaveCurrentFrame() {
  SavedState& slot = SlotOf(frameCount_);
  FreeState(slot);
  SavedState fresh;
  fresh.frame = frameCount_;
  if (callbacks_.saveGameState &&
      callbacks_.saveGameState(&fresh.buffer, &fresh.length, &fresh.checksum, frameCount_)) {
    slot = fresh;
  } else {
    // A state the game could not save cannot be loaded: the frame stays
    // unsaved, so a rollback to it is refused rather than loading garbage.
    slot = SavedState{};
  }
}

void Sync::IncrementFrame() {
  ++frameCount_;
  SaveCurrentFrame();
}

const SavedState* Sync::Saved(int frame) const {
  if (frame < 0) return nullptr;
  const SavedState& slot = saved_[static_cast<unsigned>(frame) % SavedFrames];
  return slot.frame == frame && slot.buffer ? &slot : nullptr;
}

SavedState Sync::TakeSaved(int frame) {
  if (!Saved(frame)) return SavedState{};
  SavedState taken = SlotOf(frame);
  SlotOf(frame) = SavedState{};
  return taken;
}

void Sync::SynchronizeInputs(std::uint8_t* out, int* disconnectFlags) {
  int flags = 0;
  for (std::size_t i = 0; i < queues_.size(); ++i) {
    InputQueue& queue = queues_[i];
    if (queue.Disconnected() && frameCount_ > queue.LastConfirmedFrame()) flags |= 1 << i;
    queue.GetInput(frameCount_, out + i * static_cast<std::size_t>(inputSize_));
  }
  if (disconnectFlags) *disconnectFlags = flags;
}

int Sync::FirstIncorrectFrame() const {
  int first = NullFrame;
  for (const InputQueue& queue : queues_) {
    const int frame = queue.FirstIncorrectFrame();
    if (frame != NullFrame && (first == NullFrame || frame < first)) first = frame;
  }
  return first;
}

bool Sync::RollBackTo(int frame) {
  const SavedState* state = Saved(frame);
  if (!state || frame > frameCount_ || !callbacks_.loadGameState) return false;
  const int present = frameCount_;
  if (!callbacks_.loadGameState(state->buffer, state->length)) return false;
  frameCount_ = frame;
  for (InputQueue& queue : queues_) queue.ResetPrediction(frame);
  inRollback_ = true;
  // Each call synchronises and advances, which moves frameCount_ on; a game
  // that fails to advance would otherwise spin here for ever.
  while (frameCount_ < present) {
    const int before = frameCount_;
    if (callbacks_.advanceFrame) callbacks_.advanceFrame(0);
    if (frameCount_ == before) break;
  }
  inRollback_ = false;
  return true;
}

}  // namespace Rollback
