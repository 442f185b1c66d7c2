// Turning elapsed time into fixed ticks.
#include <gtest/gtest.h>

#include "ZOLTengine/Core/TickAccumulator.h"

TEST(TickTiming, ElapsedTimeGoesThroughFloatSeconds) {
  struct Case {
    std::int64_t in, out;
  } cases[] = {
      {40'000'000, 40'000'000}, {16'666'667, 16'666'668}, {16'000'000, 16'000'001}, {999'999'999, 1'000'000'000}};
  for (const auto& c : cases) EXPECT_EQ(TickAccumulator::ThroughFloatSeconds(c.in), c.out) << c.in;
}

TEST(TickTiming, TicksAndRemainderPerPass) {
  struct Case {
    std::int64_t start, elapsed;
    bool pending;
    int ticks;
    std::int64_t left;
  } cases[] = {
      {0, 16'666'666, false, 0, 16'666'666},  // just short of a tick: carried over
      {16'666'666, 1, false, 1, 0},           // the next pass ticks
      {0, 40'000'000, false, 2, 6'666'666},
      {0, 999'999'999, false, 0, 0},            // rounds up to a second: dropped
      {500'000'000, 600'000'000, false, 0, 0},  // a second of backlog: dropped
      {10'000'000, 50'000'000, true, 0, 0},     // scene change pending: nothing runs
  };
  for (const auto& c : cases) {
    TickAccumulator acc{c.start};
    EXPECT_EQ(acc.Advance(c.elapsed, c.pending), c.ticks) << c.start << "+" << c.elapsed;
    EXPECT_EQ(acc.ns, c.left) << c.start << "+" << c.elapsed;
  }
}
