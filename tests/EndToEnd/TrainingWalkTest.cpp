// The real game in training: from the main menu into a training fight, a
// jab whose frame data shows on the panel across the screen, the dummy's
// settings menu with blocking chosen, and a position reset.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "Support/ScreenWalk.h"

namespace {

using EndToEnd = GameWalkTest;

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000))); }

TEST_F(EndToEnd, ATrainingSessionShowsFrameDataChangesTheDummyAndResetsPositions) {
  ScreenWalk walk(game, window, "training");
  Wait(4.0);
  walk.Press("Return", 1.0);
  walk.Press("space", 2.5);
  const Picture menu = walk.Shot("main-menu");
  walk.Press("s", 0.5);
  walk.Press("space", 1.0);
  // The first player on the left, the dummy's side on the right.
  walk.Press("a");
  walk.Press("space");
  walk.Press("Right");
  walk.Press("KP_Enter", 3.0);
  walk.Press("space");
  walk.Press("KP_Enter");
  walk.Press("space");
  walk.Press("KP_Enter", 1.0);
  walk.Press("space", 9.0);
  const Picture fight = walk.Shot("fight");
  EXPECT_GT(WholeDifference(menu, fight), Changed) << "the training fight is on";

  // The first player's jab: its data on the right-hand panel, none on the left.
  walk.Press("j", 0.5);
  const Picture data = walk.Shot("frame-data");
  EXPECT_GT(Difference(fight, data, 340, 150, 160, 80), Changed) << "the right-hand panel shows the jab";
  EXPECT_LT(Difference(fight, data, -340, 150, 160, 80), Changed) << "the left-hand panel stays hidden";

  // Pause, the dummy's settings, blocking of every attack.
  walk.Press("Escape", 0.8);
  walk.Press("s", 0.4);
  walk.Press("space", 0.8);
  walk.Press("s", 0.4);
  walk.Press("space", 0.3);
  walk.Press("d", 0.3);
  walk.Press("d", 0.3);
  walk.Press("space", 0.5);
  const Picture settings = walk.Shot("dummy-blocks");
  EXPECT_GT(Difference(data, settings, 0, -60, 200, 100), Changed) << "the dummy's settings are open";
  // Back to the training menu, then out of it.
  walk.Press("Escape", 0.8);
  walk.Press("Escape", 1.0);
  const Picture playing = walk.Shot("back-to-the-fight");
  EXPECT_GT(Difference(settings, playing, 0, -60, 200, 100), Changed) << "the menus are closed";

  // Reset held, A with down and left: the dummy in the left-hand corner.
  game.Run("xdotool keydown r");
  Wait(0.15);
  game.Run("xdotool keydown s keydown a");
  Wait(0.1);
  walk.Press("j", 0.1);
  game.Run("xdotool keyup a keyup s keyup r");
  Wait(1.0);
  const Picture reset = walk.Shot("reset-to-the-corner");
  EXPECT_GT(Difference(playing, reset, -450, -150, 150, 150), Changed) << "a fighter now stands at the left";

  EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "");
}

}  // namespace
