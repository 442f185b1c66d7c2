// The real game's main menu and the screens it leads to on its own: the
// settings (volume and display mode, written to the settings file), how to
// play, the credits and the quit dialog, left by its No button, by going
// back and by quitting, each screen saved as a picture and checked against
// the one before.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Support/ScreenWalk.h"

namespace {

using EndToEnd = GameWalkTest;

TEST_F(EndToEnd, TheMainMenuLeadsToSettingsHowToPlayCreditsAndOutThroughTheQuitDialog) {
  ScreenWalk walk(game, window, "menus");
  const std::string windowed = game.WindowSize(window);
  // The next screen, which must differ from `before` as a whole.
  const auto next = [&](const Picture& before, const std::string& name, const char* what) {
    Picture shot = walk.Shot(name);
    EXPECT_GT(WholeDifference(before, shot), Changed) << what;
    return shot;
  };
  const auto settings = [&] { return nlohmann::json::parse(ReadFileText(home.UserFolder() / "Settings.json")); };

  // The splash, skipped, and the title's prompt.
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  walk.Press("Return", 1.0);
  walk.Press("space", 2.5);
  const Picture menu = walk.Shot("main-menu");
  ASSERT_FALSE(menu.rgb.empty());

  // Fight, Training, How to play, Settings: the fourth button from the top.
  for (int i = 0; i < 3; ++i) walk.Press("s");
  walk.Press("space", 1.0);
  const Picture settingsMenu = next(menu, "settings", "Settings opens its menu");

  // Volume one step down from 50 %: kept when the scroller lets go.
  walk.Press("s");
  walk.Press("space");
  walk.Press("a");
  walk.Press("space");
  EXPECT_EQ(settings()["Volume"], 25);
  const Picture quieter = walk.Shot("volume-down");
  EXPECT_GT(Difference(settingsMenu, quieter, 0, 0, 300, 120), Changed) << "the volume shows its new level";

  // The display mode to full screen and back to a window.
  walk.Press("s");
  walk.Press("space");
  walk.Press("a");
  walk.Press("space", 1.5);
  EXPECT_EQ(settings()["Fullscreen"], true);
  EXPECT_EQ(settings()["Windowed"], false);
  EXPECT_NE(game.WindowSize(window), windowed) << "the window fills the screen";
  walk.Press("space");
  walk.Press("d");
  walk.Press("space", 1.5);
  EXPECT_EQ(settings()["Fullscreen"], false);
  EXPECT_EQ(settings()["Windowed"], true);
  EXPECT_EQ(game.WindowSize(window), windowed);
  const Picture windowAgain = walk.Shot("windowed-again");

  // Back closes the settings; the menu keeps Settings selected.
  walk.Press("w");
  walk.Press("w");
  walk.Press("space", 1.0);
  const Picture closed = next(windowAgain, "settings-closed", "Back closes the settings");

  walk.Press("w");
  walk.Press("space", 1.0);
  const Picture howToPlay = next(closed, "how-to-play", "How to play shows its page");
  walk.Press("space", 1.0);
  const Picture afterHowToPlay = next(howToPlay, "how-to-play-closed", "its Back button returns to the menu");

  // Credits: a scene of its own, left with the pause key.
  walk.Press("s");
  walk.Press("s");
  walk.Press("space", 2.5);
  const Picture credits = next(afterHowToPlay, "credits", "Credits rolls the credits");
  walk.Press("Escape", 3.0);
  const Picture back = next(credits, "credits-left", "the pause key leaves the credits");

  // Quit asks first, with No selected; No closes the dialog and leaves the
  // menu working, on Quit again; so does going back.
  for (int i = 0; i < 5; ++i) walk.Press("s");
  walk.Press("space", 1.0);
  const Picture dialog = walk.Shot("quit-dialog");
  EXPECT_GT(Difference(back, dialog, 0, 0, 200, 100), Changed) << "Quit opens its dialog";
  walk.Press("space", 1.0);
  const Picture noDialog = walk.Shot("quit-dialog-closed");
  EXPECT_GT(Difference(dialog, noDialog, 0, 0, 200, 100), Changed) << "No closes the dialog";
  walk.Press("w");
  EXPECT_GT(Difference(noDialog, walk.Peek(), -350, -295, 140, 30), Changed) << "the selection moves off Quit";
  walk.Press("s");
  walk.Press("space", 1.0);
  EXPECT_LT(Difference(dialog, walk.Peek(), 0, 0, 200, 100), Changed) << "the menu answers: Quit opens it again";
  walk.Press("i", 1.0);
  EXPECT_LT(Difference(noDialog, walk.Peek(), 0, 0, 200, 100), Changed) << "going back closes the dialog";
  walk.Press("space", 1.0);
  walk.Press("a");
  const Picture yes = walk.Shot("quit-yes");
  EXPECT_GT(Difference(noDialog, yes, 0, 0, 200, 100), Changed) << "the dialog opens again, Yes selected";
  walk.Press("space", 0.0);
  EXPECT_EQ(game.WaitForExit(std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "");
}

}  // namespace
