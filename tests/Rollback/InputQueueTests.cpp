// A player's input queue: prediction, the first wrong frame, frame delay
// and a disconnected player.
#include <gtest/gtest.h>

#include <cstdint>

#include "InputQueue.h"

using Rollback::InputQueue;
using Rollback::NullFrame;

namespace {
std::uint32_t Get(InputQueue& queue, int frame, bool* confirmed = nullptr) {
  std::uint32_t word = 0;
  const bool c = queue.GetInput(frame, reinterpret_cast<std::uint8_t*>(&word));
  if (confirmed) *confirmed = c;
  return word;
}
bool Confirm(InputQueue& queue, int frame, std::uint32_t word) {
  return queue.AddConfirmedInput(frame, reinterpret_cast<const std::uint8_t*>(&word));
}
}  // namespace

TEST(InputQueue, PredictsTheLastConfirmedInputAndFindsTheFirstWrongFrame) {
  InputQueue queue;
  ASSERT_TRUE(Confirm(queue, 0, 5));
  bool confirmed = false;
  EXPECT_EQ(Get(queue, 0, &confirmed), 5u);
  EXPECT_TRUE(confirmed);
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(Get(queue, f, &confirmed), 5u);
    EXPECT_FALSE(confirmed);
  }
  ASSERT_TRUE(Confirm(queue, 1, 5));
  ASSERT_TRUE(Confirm(queue, 2, 5));
  EXPECT_EQ(queue.FirstIncorrectFrame(), NullFrame);
  ASSERT_TRUE(Confirm(queue, 3, 9));
  ASSERT_TRUE(Confirm(queue, 4, 5));
  EXPECT_EQ(queue.FirstIncorrectFrame(), 3);

  // After the rollback the re-run reads the confirmed inputs, then predicts
  // from the newest one.
  queue.ResetPrediction(3);
  EXPECT_EQ(queue.FirstIncorrectFrame(), NullFrame);
  EXPECT_EQ(Get(queue, 3), 9u);
  EXPECT_EQ(Get(queue, 4), 5u);
  EXPECT_EQ(Get(queue, 5, &confirmed), 5u);
  EXPECT_FALSE(confirmed);
}

TEST(InputQueue, RightPredictionsEndThePredictionAndOutOfOrderInputIsRefused) {
  InputQueue queue;
  EXPECT_EQ(Get(queue, 0), 0u);  // nothing confirmed yet: zeros
  EXPECT_FALSE(Confirm(queue, 1, 0));
  ASSERT_TRUE(Confirm(queue, 0, 0));
  EXPECT_EQ(queue.FirstIncorrectFrame(), NullFrame);
  // A new prediction starts from the newest confirmed input.
  ASSERT_TRUE(Confirm(queue, 1, 7));
  EXPECT_EQ(Get(queue, 2), 7u);
  ASSERT_TRUE(Confirm(queue, 2, 8));
  EXPECT_EQ(queue.FirstIncorrectFrame(), 2);
}

TEST(InputQueue, FrameDelayMovesLocalInputLaterAndFillsTheGap) {
  InputQueue queue;
  queue.SetFrameDelay(2);
  const std::uint32_t word = 3;
  EXPECT_EQ(queue.AddLocalInput(0, reinterpret_cast<const std::uint8_t*>(&word)), 2);
  EXPECT_EQ(Get(queue, 0), 0u);
  EXPECT_EQ(Get(queue, 1), 0u);
  EXPECT_EQ(Get(queue, 2), 3u);
  EXPECT_EQ(queue.LastConfirmedFrame(), 2);
  // A shorter delay lands on a frame already given: that input is dropped.
  queue.SetFrameDelay(0);
  EXPECT_EQ(queue.AddLocalInput(1, reinterpret_cast<const std::uint8_t*>(&word)), NullFrame);
}

TEST(InputQueue, DisconnectTurnsAWrongPredictionIntoARollbackAndReadsZeros) {
  InputQueue queue;
  ASSERT_TRUE(Confirm(queue, 0, 4));
  ASSERT_TRUE(Confirm(queue, 1, 4));
  Get(queue, 2);
  Get(queue, 3);
  queue.Disconnect();
  EXPECT_EQ(queue.FirstIncorrectFrame(), 2);
  queue.ResetPrediction(2);
  bool confirmed = false;
  EXPECT_EQ(Get(queue, 2, &confirmed), 0u);
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(Get(queue, 1), 4u);
}
