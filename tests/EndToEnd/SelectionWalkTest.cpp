// The real game from its first card to the start of a match: the splash
// skipped by a key, the title, the main menu, side selection with both
// players' keys, character and colour selection and the start prompt, each
// screen saved as a picture and checked against the one before.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "Support/ScreenWalk.h"

namespace {

using EndToEnd = GameWalkTest;

TEST_F(EndToEnd, FromTheSplashThroughTheMenusToTheStartOfAMatch) {
  ScreenWalk walk(game, window, "select");

  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const Picture school = walk.Shot("school-card");
  ASSERT_FALSE(school.rgb.empty());
  // The skip keys count only after the school's card.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const Picture makers = walk.Shot("makers-logo");
  EXPECT_GT(WholeDifference(school, makers), Changed) << "the makers' logo follows the school's card";
  walk.Press("Return", 1.0);
  const Picture title = walk.Shot("title");
  EXPECT_GT(WholeDifference(makers, title), Changed) << "Enter skips to the title";

  walk.Press("space", 2.5);
  const Picture menu = walk.Shot("main-menu");
  EXPECT_GT(WholeDifference(title, menu), Changed) << "the prompt leads to the main menu";

  walk.Press("space", 1.0);
  const Picture sides = walk.Shot("side-selection");
  EXPECT_GT(WholeDifference(menu, sides), Changed) << "Fight opens the side selection";
  // The first player takes the left side with its keys, the second the right.
  walk.Press("a");
  walk.Press("space");
  walk.Press("Right");
  walk.Press("KP_Enter", 3.0);
  const Picture selection = walk.Shot("character-selection");
  EXPECT_GT(WholeDifference(sides, selection), Changed) << "both sides chosen: the character selection";

  // Each picks the character selected for it; the first keeps colour one,
  // the second moves to colour two.
  walk.Press("space");
  walk.Press("KP_Enter");
  const Picture colours = walk.Shot("colour-menus");
  EXPECT_GT(Difference(selection, colours, -420, 0, 150, 150), Changed) << "the left colour menu opens";
  EXPECT_GT(Difference(selection, colours, 420, 0, 150, 150), Changed) << "the right colour menu opens";
  walk.Press("space");
  walk.Press("Down");
  walk.Press("KP_Enter", 1.0);
  const Picture ready = walk.Shot("start-prompt");
  EXPECT_GT(Difference(colours, ready, 0, -160, 200, 40), Changed) << "the start prompt shows";
  EXPECT_GT(Difference(selection, ready, 250, 10, 120, 150), Changed) << "the right preview wears colour two";

  EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "");
}

}  // namespace
