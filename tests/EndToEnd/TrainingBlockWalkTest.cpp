// The training dummy in each of its modes, chosen in the real game's
// training settings menu: the same flying knee hurts a dummy that stands
// still, is blocked by one that blocks everything, and hurts one that
// blocks only after it has been hit.
#include <algorithm>

#include "MatchWalk.h"

namespace {

class TrainingBlockWalk : public MatchWalk {
 protected:
  TrainingBlockWalk() { shotPrefix = "dummy"; }

  // The dummy's behaviour scroller moved by `steps` (negative: to the left),
  // then both menus closed again.
  void MoveDummyScroller(int steps) {
    walk->Press("Escape", 0.8);
    walk->Press("s", 0.4);
    walk->Press("space", 0.8);
    walk->Press("s", 0.4);
    walk->Press("space", 0.3);
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) walk->Press(steps < 0 ? "a" : "d", 0.3);
    walk->Press("space", 0.5);
    walk->Press("Escape", 0.8);
    walk->Press("Escape", 1.0);
  }

  // Both fighters back at the centre (reset held, A), then the first player
  // walks up against the dummy and lunges; the lowest the dummy's bar shows
  // after it (the bar drains smoothly, and the dummy's health comes back
  // once it has not been hit for a while).
  double LungeAfterReset() {
    walk->Hold("r");
    ScreenWalk::Wait(0.15);
    walk->Press("j", 0.1);
    walk->Release("r");
    ScreenWalk::Wait(0.8);
    walk->Hold(One.forward);
    ScreenWalk::Wait(2.5);
    walk->Press(One.c, 0.1);
    walk->Release(One.forward);
    double lowest = 1.0;
    for (int look = 0; look < 3; ++look) lowest = std::min(lowest, Health(walk->Peek(), Right));
    return lowest;
  }
};

}  // namespace

TEST_F(TrainingBlockWalk, TheDummyBlocksAsItsModeSays) {
  ScreenWalk::Wait(4.0);
  // From the title into training: its menu entry, sides, characters and
  // colours as in a match, then the start prompt.
  PressAll({{"Return", 1.0}, {"space", 2.5}, {"s", 0.5}, {"space", 1.0}});
  PressAll(ToTheCharacters);
  PressAll({{"space", 0.0}});
  ASSERT_TRUE(WaitFor(30, HudUp)) << "no training fight";
  ScreenWalk::Wait(4.0);

  // A blocked knee leaves the bar full; a knee that lands takes 13 % off,
  // until the dummy's health comes back in full between the tries.
  EXPECT_LT(LungeAfterReset(), 0.99) << "a dummy standing still takes the knee";
  walk->Shot("dummy-hit");
  ASSERT_TRUE(WaitFor(5, HudUp));

  MoveDummyScroller(2);
  EXPECT_GT(LungeAfterReset(), 0.99) << "a dummy that blocks everything blocks the knee";
  walk->Shot("dummy-blocks");
  ASSERT_TRUE(WaitFor(5, HudUp));

  MoveDummyScroller(1);
  EXPECT_LT(LungeAfterReset(), 0.99) << "a dummy that blocks after a hit takes the first knee";
}
