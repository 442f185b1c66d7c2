// One player's inputs by frame: the confirmed ones, the prediction given
// for frames not yet confirmed, and the first frame that prediction got
// wrong, which is where a rollback has to start.
#pragma once

#include <array>
#include <cstdint>

#include "Messages.h"

namespace Rollback {

inline constexpr int NullFrame = -1;

class InputQueue {
 public:
  // Frames kept: far more than the prediction window and the time a peer
  // may run ahead, so a frame still needed is never overwritten.
  static constexpr int Capacity = 128;

  explicit InputQueue(int inputSize = 4) : inputSize_(inputSize) {}

  int InputSize() const { return inputSize_; }
  int LastConfirmedFrame() const { return lastConfirmed_; }
  int FirstIncorrectFrame() const { return firstIncorrect_; }
  int FrameDelay() const { return frameDelay_; }
  void SetFrameDelay(int frames) { frameDelay_ = frames; }

  // A confirmed input for `frame`, which must follow the last confirmed one.
  // A local input arrives through AddLocalInput, which applies the frame
  // delay; the frame it lands on is returned (NullFrame: dropped because a
  // shorter delay already filled it).
  int AddLocalInput(int frame, const std::uint8_t* bytes);
  // False when `frame` is not the next one (peers send in order).
  bool AddConfirmedInput(int frame, const std::uint8_t* bytes);

  // The input for `frame`: confirmed, or else the prediction (the last
  // confirmed input repeated, zeros before any). `out` gets InputSize bytes.
  // Returns false when the input is a prediction.
  bool GetInput(int frame, std::uint8_t* out);
  // The confirmed input of `frame`, when it is still kept.
  bool GetConfirmedInput(int frame, std::uint8_t* out) const;

  // After a rollback to `frame`: predictions are made afresh from there.
  void ResetPrediction(int frame);
  // From now on every frame past the last confirmed one reads as zeros,
  // confirmed; a prediction that was not zeros becomes wrong.
  void Disconnect();
  bool Disconnected() const { return disconnected_; }

 private:
  using Bytes = std::array<std::uint8_t, MaxInputSize>;
  struct Slot {
    int frame = NullFrame;
    Bytes bytes{};
  };
  Slot& SlotOf(int frame) { return slots_[static_cast<unsigned>(frame) % Capacity]; }
  const Slot& SlotOf(int frame) const { return slots_[static_cast<unsigned>(frame) % Capacity]; }
  void Confirm(int frame, const Bytes& bytes);

  int inputSize_;
  int frameDelay_ = 0;
  int lastConfirmed_ = NullFrame;
  int firstPredicted_ = NullFrame;
  int lastRequested_ = NullFrame;
  int firstIncorrect_ = NullFrame;
  bool disconnected_ = false;
  Bytes prediction_{};
  std::array<Slot, Capacity> slots_{};
};

}  // namespace Rollback
