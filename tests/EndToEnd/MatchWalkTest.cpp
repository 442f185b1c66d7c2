// A whole match in the real game: the left side wins three rounds, the
// first on time, the last two by knock-out with the match point shown; the
// left side's win screen; its rematch starts again at round one.
#include <chrono>

#include "MatchWalk.h"

TEST_F(MatchWalk, ThreeRoundsWonOneOnTimeThenARematchFromRoundOne) {
  ToTheStartPrompt();
  walk->Press(One.select, 0.0);

  // Round one, lost on time by the right side: a lunge lands, then neither
  // player touches the keys until the timer has run out (the Boxer has the
  // more health, so without the hit the left side would lose).
  ASSERT_TRUE(WaitForRound(0, 0)) << "no first round";
  const Picture countdown = walk->Shot("countdown");
  ASSERT_TRUE(Attack(One, Right, 0.97)) << "no lunge landed";
  ScreenWalk::Wait(1.0);
  const Picture midRound = walk->Shot("hud-mid-round");
  EXPECT_GT(Health(midRound, Right), 0.5);
  EXPECT_GT(Difference(countdown, midRound, 0, 315, 60, 40), Changed) << "the round timer runs";
  const auto waitFrom = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor(100, [](const Picture& p) { return Marks(p, Left) == 1; })) << "the round did not end";
  EXPECT_GT(std::chrono::steady_clock::now() - waitFrom, std::chrono::seconds(45)) << "it ended on time";
  EXPECT_EQ(Marks(seen, Right), 0);
  EXPECT_GT(Health(seen, Right), 0.5) << "on time, not by knock-out";

  // Round two by knock-out; the third starts at match point.
  ASSERT_TRUE(WaitForRound(1, 0));
  EXPECT_TRUE(KnockOut(One, Right, "hit"));
  ASSERT_TRUE(WaitForRound(2, 0)) << "no third round after the knock-out";
  const Picture matchPoint = walk->Shot("match-point");
  EXPECT_GT(Difference(countdown, matchPoint, 0, -195, 200, 35), Changed) << "the match point banner shows";
  EXPECT_TRUE(KnockOut(One, Right));

  ASSERT_TRUE(WaitForWinScreen());
  walk->Shot("win-screen");
  EXPECT_EQ(WinnersCaption(seen), "left");

  // Its first button, the rematch: round one again, no marks, no banner.
  walk->Press(One.select, 0.0);
  ASSERT_TRUE(WaitForRound(0, 0)) << "the rematch does not start with both counters empty";
  const Picture rematch = walk->Shot("rematch");
  EXPECT_EQ(Marks(rematch, Left), 0) << "both counters empty";
  EXPECT_EQ(Marks(rematch, Right), 0) << "both counters empty";
  // The camera's zoom and the crowd's lights change the banner's place from
  // one round to the next, so the rematch is compared with both rounds: it
  // must look like the first round's countdown, not like match point.
  EXPECT_LT(Difference(countdown, rematch, 0, -195, 200, 35), Difference(matchPoint, rematch, 0, -195, 200, 35))
      << "no match point in round one";
}
