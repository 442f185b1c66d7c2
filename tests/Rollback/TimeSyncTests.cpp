// The recommended wait: half the gap between the two sides' views, never
// more than nine frames, and not again until the last one had its effect.
#include <gtest/gtest.h>

#include "TimeSync.h"

using Rollback::TimeSync;

TEST(TimeSync, TheSideAheadWaitsHalfTheGapAtMostNineFramesAndNotTooOften) {
  struct Case {
    int local, remote, wait;
  };
  const Case cases[] = {{0, 0, 0}, {4, -4, 4}, {-4, 4, 0}, {1, 0, 0}, {60, -60, 9}, {127, -128, 9}};
  for (const Case& c : cases) {
    TimeSync sync;
    for (int frame = 0; frame < TimeSync::Window; ++frame) sync.AdvanceFrame(frame, c.local, c.remote);
    EXPECT_EQ(sync.RecommendFrameWait(TimeSync::Window), c.wait) << c.local << " " << c.remote;
    if (c.wait > 0) {
      EXPECT_EQ(sync.RecommendFrameWait(TimeSync::Window + 1), 0);
      EXPECT_EQ(sync.RecommendFrameWait(TimeSync::Window + TimeSync::RecommendationInterval), c.wait);
    }
  }
}
