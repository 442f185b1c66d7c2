// The real game under Xvfb: it opens its window, creates the settings file
// from the defaults, starts an empty trace file, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Support/GameProcess.h"
#include "Support/TempHome.h"

// Launches the built game as a separate process and judges it from outside, by its window, its
// files, its log and its exit status. The first two tests give it a virtual display and a
// temporary home, wait for the window before doing anything else, and end it with a signal. The
// last one runs the binary through the shell with no display at all.
TEST(EndToEnd, StartsOpensItsWindowAndShutsDownOnSigterm) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  TempHome home;
  // Planted before the start, so the empty trace file checked later proves that the old record was
  // cleared.
  WriteFileText(home.UserFolder() / "Trace.txt", "UNHANDLED: (an older run's record)\n");
  GameProcess game(display, home.Root());
  ASSERT_TRUE(game.Start());

  const std::string window = game.WaitForWindow(std::chrono::seconds(30));
  ASSERT_FALSE(window.empty()) << ReadFileText(game.LogFile());
  // The ordered variant keeps the file's key order; plain nlohmann::json sorts its keys, and the
  // exact text comparison with the settings file would then depend on that order.
  auto defaults = nlohmann::ordered_json::parse(ReadFileText("Assets/DefaultSettings.json"));
  EXPECT_EQ(game.WindowSize(window), std::to_string(defaults["Resolution Width"].get<int>()) + "x" +
                                         std::to_string(defaults["Resolution Height"].get<int>()));

  const auto settings = home.UserFolder() / "Settings.json";
  ASSERT_TRUE(std::filesystem::exists(settings));
  EXPECT_EQ(ReadFileText(settings), defaults.dump(2));
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "") << "a quiet run leaves an empty trace file";

  // Stopping comes before the log is read, so the text searched below includes what was printed
  // during shutdown.
  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  const std::string output = ReadFileText(game.LogFile());
  EXPECT_NE(output.find("RenderStartup successful."), std::string::npos);
  EXPECT_EQ(output.find("Trying to disable network"), std::string::npos);
}

TEST(EndToEnd, NoNetworkingSwitchAndSigintEndTheGameCleanly) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  TempHome home;
  GameProcess game(display, home.Root());
  ASSERT_TRUE(game.Start("-NoNetworking"));
  const std::string window = game.WaitForWindow(std::chrono::seconds(30));
  ASSERT_FALSE(window.empty()) << ReadFileText(game.LogFile());
  // Both players' keys reach the running game without upsetting it.
  game.Run("xdotool windowfocus --sync " + window);
  // The keys are sent only after the window has focus, and the running check follows them, so an
  // exit caused by input is caught before the signal is sent.
  for (const char* key : {"j", "k", "w", "d", "space", "Escape", "Left", "KP_1", "KP_Enter"}) game.Key(key);
  EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
  EXPECT_TRUE(game.Screenshot(home.Root() / "running.png"));
  EXPECT_EQ(game.StopWith(SIGINT, std::chrono::seconds(15)), 0);
  EXPECT_NE(ReadFileText(game.LogFile()).find("Trying to disable network\n"), std::string::npos);
}

TEST(EndToEnd, WithoutADisplayStartUpFailsWithAMessageAndNonZeroStatus) {
  TempHome home;
  const std::string exe = std::string(TORVANE_BINARY_DIR) + "/bin/Torvane";
  // Both display variables are unset, so neither X11 nor Wayland can be found, and stderr joins
  // stdout in the file searched for the message.
  const std::string command = "cd '" + std::string(TORVANE_SOURCE_DIR) + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                              home.Root().string() + "' '" + exe + "' > '" + (home.Root() / "out.txt").string() +
                              "' 2>&1";
  // The result is a wait status, not an exit code, so WIFEXITED must hold before WEXITSTATUS means
  // anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFileText(home.Root() / "out.txt").find("Failed to open the game window."), std::string::npos);
}
