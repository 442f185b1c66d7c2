// The real game under Xvfb: it opens its window, creates the settings file
// from the defaults, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <nlohmann/json.hpp>

#include "Support/GameProcess.h"
#include "Support/TempHome.h"

TEST(EndToEnd, StartsOpensItsWindowAndShutsDownOnSigterm) {
  VirtualDisplay display;
  ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
  TempHome home;
  GameProcess game(display, home.Root());
  ASSERT_TRUE(game.Start());

  const std::string window = game.WaitForWindow(std::chrono::seconds(30));
  ASSERT_FALSE(window.empty()) << ReadFileText(game.LogFile());
  auto defaults = nlohmann::ordered_json::parse(ReadFileText("Assets/DefaultSettings.json"));
  EXPECT_EQ(game.WindowSize(window), std::to_string(defaults["Resolution Width"].get<int>()) + "x" +
                                         std::to_string(defaults["Resolution Height"].get<int>()));

  const auto settings = home.UserFolder() / "Settings.json";
  ASSERT_TRUE(std::filesystem::exists(settings));
  EXPECT_EQ(ReadFileText(settings), defaults.dump(2));

  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_NE(ReadFileText(game.LogFile()).find("RenderStartup successful."), std::string::npos);
}
