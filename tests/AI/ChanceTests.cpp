// The opponent's seeded chance: the seed arithmetic at its edges, the draws
// it leads to, and the shared generator it leaves behind.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "AI/AI.h"
#include "AI/AIChance.h"
#include "Platform/Random.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/MainLoop.h"

using namespace ECS::AIComponent;

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

class ChanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetChanceForTests();
    ResetMainLoopForTests();
  }
  void TearDown() override { SetUp(); }

  static void AdvanceFrames(int count) {
    for (int i = 0; i < count; ++i) AdvanceFrameCounter();
  }
};

TEST_F(ChanceTest, TruncationIsTowardZeroAndOutOfRangeGivesInt32Min) {
  struct Case {
    float value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0.0f, 0},
      {1.9f, 1},
      {-1.9f, -1},
      {3950.75f, 3950},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, Int32Min},    // 2^31 itself no longer fits
      {-2147483648.0f, Int32Min},   // fits exactly
      {-2147483904.0f, Int32Min},   // the next float below
      {1e20f, Int32Min},
      {-1e20f, Int32Min},
      {std::numeric_limits<float>::infinity(), Int32Min},
      {-std::numeric_limits<float>::infinity(), Int32Min},
      {std::numeric_limits<float>::quiet_NaN(), Int32Min},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt32(c.value), c.expected) << c.value;
}

TEST_F(ChanceTest, SeedMixingTable) {
  struct Case {
    std::int32_t counter;
    std::uint32_t frame;
    std::int32_t previous;
    std::int32_t seed;
    int firstDraw;  // of the generator seeded with it
  };
  const Case cases[] = {
      {1, 100, 0, 3950, 25038},  // the documented example
      {1, 0, 0, 3850, 12375},
      {2, 4, 3950, 7808, 8280},
      {7, 600, -5, 8045, 1262},  // a negative seed carried in
      // Single precision: 16777217 is held as 16777216, so the product is
      // one below the exact one (exact arithmetic would give 25296 and 2350).
      {1, 16777217, 0, 25295, 6495},
      {3, 16777217, 0, 2345, 388},
      // Out of range: INT32_MIN, whose remainder keeps its minus sign.
      {1, 0xFFFFFFFEu, 0, -12683, 21584},  // a frame counter read past 2^31
      {1, 0x7FFFFFFFu, 0, -12683, 21584},
      {3, 715827882, 0, -12683, 21584},  // 2147483646 rounds up to 2^31
      {100000, 100000, 12, -12671, 27036},
      {Int32Min, 2, 0, -12683, 21584},  // a wrapped counter
      // 2147483392 + 32918 wraps to a negative sum.
      {1, 2147479552u, 32918, -12940, 19516},
      // Products past 2^24 that single precision rounds before the offset is
      // added; one fused multiply-add would give 32818, 7454 and 22436.
      {10, 5000001, 0, 32814, 30936},
      {17, 5000027, 0, 7446, 7661},
      {31, 5000040, 0, 22452, 9238},
  };
  for (const Case& c : cases) {
    const std::int32_t seed = MixChanceSeed(c.counter, c.frame, c.previous);
    EXPECT_EQ(seed, c.seed) << c.counter << " x " << c.frame << " + " << c.previous;
    Platform::Srand(static_cast<std::uint32_t>(seed));
    EXPECT_EQ(Platform::Rand(), c.firstDraw) << "seed " << seed;
  }
}

TEST_F(ChanceTest, TheFrameCounterIsReadAsUnsigned) {
  // The counter's signed reading goes negative after 2^31; the seed uses the
  // unsigned one.
  const auto frame = static_cast<std::uint32_t>(std::int32_t{-2});
  EXPECT_EQ(MixChanceSeed(1, frame, 0), MixChanceSeed(1, 0xFFFFFFFEu, 0));
}

TEST_F(ChanceTest, EachDrawAdvancesTheCounterAndReseedsTheSharedGenerator) {
  AdvanceFrames(100);
  ASSERT_EQ(GetCurrentFrame(), 100);

  // Seeds 3950, 8000, 12150, 16400, 20750; first draws 25038, 29970, 14798,
  // 12288, 22440 out of 32767.
  const std::int32_t seeds[] = {3950, 8000, 12150, 16400, 20750};
  const float p[] = {0.77f, 0.91f, 0.46f, 0.37f, 0.69f};
  const bool expected[] = {true, false, true, false, true};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(AI::Chance(p[i]), expected[i]) << "draw " << i + 1;
    EXPECT_EQ(GetChanceState().counter, i + 1);
    EXPECT_EQ(GetChanceState().seed, seeds[i]);
  }
  // What the particles draw next follows from the last reseed.
  const int next = Platform::Rand();
  Platform::Srand(20750);
  Platform::Rand();
  EXPECT_EQ(next, Platform::Rand());
}

TEST_F(ChanceTest, ZeroNeverPassesAndOneFailsOnlyOnTheTopDraw) {
  for (int tick = 0; tick < 2000; ++tick) {
    AdvanceFrames(2);
    ChanceState before = GetChanceState();
    EXPECT_FALSE(AI::Chance(0.0f));
    EXPECT_EQ(GetChanceState().counter, before.counter + 1);

    before = GetChanceState();
    const bool one = AI::Chance(1.0f);
    const std::int32_t seed =
        MixChanceSeed(before.counter + 1, static_cast<std::uint32_t>(GetCurrentFrame()), before.seed);
    Platform::Srand(static_cast<std::uint32_t>(seed));
    EXPECT_EQ(one, Platform::Rand() != Platform::RandMax);
  }
}

TEST_F(ChanceTest, TheSameStartGivesTheSameSequence) {
  auto run = [] {
    ResetChanceForTests();
    ResetMainLoopForTests();
    std::vector<int> outcome;
    for (int tick = 0; tick < 500; ++tick) {
      AdvanceFrameCounter();
      AdvanceFrameCounter();
      outcome.push_back(AI::Chance(0.5f) ? 1 : 0);
      outcome.push_back(GetChanceState().seed);
    }
    return outcome;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
