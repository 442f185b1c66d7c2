// A player's input queue with prediction, frame delay and the first
// mispredicted frame.
#include "InputQueue.h"

#include <algorithm>
#include <cstring>

namespace Rollback {

void InputQueue::Confirm(int frame, const Bytes& bytes) {
  Slot& slot = SlotOf(frame);
  slot.frame = frame;
  slot.bytes = bytes;
  lastConfirmed_ = frame;
  // Frames before the first guess were never handed out as predictions, so there is nothing to
  // compare.
  if (firstPredicted_ == NullFrame || frame < firstPredicted_) return;
  // One prediction serves all guessed frames, so one comparison settles each. Only the first
  // mismatch is kept, since later ones are covered by a rollback that starts there.
  if (firstIncorrect_ == NullFrame &&
      std::memcmp(bytes.data(), prediction_.data(), static_cast<std::size_t>(inputSize_)) != 0) {
    firstIncorrect_ = frame;
  }
  // Every predicted frame is confirmed and all were right: stop predicting.
  if (frame >= lastRequested_ && firstIncorrect_ == NullFrame) firstPredicted_ = NullFrame;
}

// With a delay of 2 on an empty queue, frame 0 lands on 2, and 0 and 1 are filled with zeros. If
// the delay then drops to 0, frame 1 is already filled and its input is dropped.
int InputQueue::AddLocalInput(int frame, const std::uint8_t* bytes) {
  const int target = frame + frameDelay_;
  if (target <= lastConfirmed_) return NullFrame;
  Bytes input{};
  std::memcpy(input.data(), bytes, static_cast<std::size_t>(inputSize_));
  // A longer delay leaves a gap: it holds the previous input (zeros at the
  // start of the session), as the game would have seen it anyway.
  Bytes filler{};
  if (lastConfirmed_ != NullFrame) filler = SlotOf(lastConfirmed_).bytes;
  for (int f = lastConfirmed_ + 1; f < target; ++f) Confirm(f, filler);
  Confirm(target, input);
  return target;
}

bool InputQueue::AddConfirmedInput(int frame, const std::uint8_t* bytes) {
  if (frame != lastConfirmed_ + 1) return false;
  Bytes input{};
  std::memcpy(input.data(), bytes, static_cast<std::size_t>(inputSize_));
  Confirm(frame, input);
  return true;
}

bool InputQueue::GetConfirmedInput(int frame, std::uint8_t* out) const {
  if (frame < 0 || frame > lastConfirmed_) return false;
  const Slot& slot = SlotOf(frame);
  // Frames 128 apart share a slot: once 133 is confirmed, frame 5 is gone, and the stored number
  // shows it.
  if (slot.frame != frame) return false;
  std::memcpy(out, slot.bytes.data(), static_cast<std::size_t>(inputSize_));
  return true;
}

bool InputQueue::GetInput(int frame, std::uint8_t* out) {
  if (GetConfirmedInput(frame, out)) return true;
  if (disconnected_) {
    std::memset(out, 0, static_cast<std::size_t>(inputSize_));
    return true;
  }
  // The guess is frozen here and repeated until Confirm, ResetPrediction or Disconnect ends it.
  if (firstPredicted_ == NullFrame) {
    firstPredicted_ = std::max(frame, lastConfirmed_ + 1);
    prediction_ = lastConfirmed_ == NullFrame ? Bytes{} : SlotOf(lastConfirmed_).bytes;
  }
  lastRequested_ = std::max(lastRequested_, frame);
  std::memcpy(out, prediction_.data(), static_cast<std::size_t>(inputSize_));
  return false;
}

void InputQueue::ResetPrediction(int frame) {
  firstPredicted_ = NullFrame;
  firstIncorrect_ = NullFrame;
  // Lowered so that Confirm doesn't wait for frames asked for before the rollback.
  lastRequested_ = frame - 1;
}

void InputQueue::Disconnect() {
  if (disconnected_) return;
  disconnected_ = true;
  if (firstPredicted_ != NullFrame && firstIncorrect_ == NullFrame) {
    const Bytes zeros{};
    if (std::memcmp(zeros.data(), prediction_.data(), static_cast<std::size_t>(inputSize_)) != 0) {
      // Frames already confirmed were right: guessed from 11 and confirmed to 13, the first wrong
      // one is 14.
      firstIncorrect_ = std::max(firstPredicted_, lastConfirmed_ + 1);
    }
  }
  firstPredicted_ = NullFrame;
}

}  // namespace Rollback
