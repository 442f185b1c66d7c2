// The right side wins a match by three knock-outs in the real game: the
// right side's win screen, and its second button back to a fresh
// character selection.
#include "MatchWalk.h"

namespace {

class RightSideWalk : public MatchWalk {
 protected:
  RightSideWalk() { shotPrefix = "rightwins"; }
};

}  // namespace

TEST_F(RightSideWalk, TheRightSideWinsAndGoesBackToTheCharacterSelection) {
  const Picture selection = ToTheStartPrompt();
  walk->Press(One.select, 0.0);
  for (int won = 0; won < 3; ++won) {
    ASSERT_TRUE(WaitForRound(0, won)) << "round " << won + 1;
    EXPECT_TRUE(KnockOut(Two, Left)) << "round " << won + 1;
  }
  ASSERT_TRUE(WaitForWinScreen());
  const Picture rightWins = walk->Shot("win-screen");
  EXPECT_EQ(WinnersCaption(rightWins), "right");

  walk->Press("s");
  walk->Press(One.select, 3.0);
  const Picture back = walk->Shot("back-to-selection");
  EXPECT_GT(WholeDifference(rightWins, back), Changed);
  EXPECT_LT(Difference(selection, back, 0, 320, 300, 40), Changed) << "the selection's title";
  EXPECT_GT(Difference(selection, back, 0, -160, 200, 40), Changed) << "nobody ready: no start prompt";
}
