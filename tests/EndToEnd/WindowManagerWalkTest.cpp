// The real game under a window manager (openbox), as a player's desktop has
// one: while its window is minimised or another window has the focus the
// round stands still, and a minimised game waits instead of drawing frames
// nobody sees.
#include <chrono>
#include <memory>
#include <string>

#include "MatchWalk.h"

namespace {

class WindowManagerWalk : public MatchWalk {
 protected:
  WindowManagerWalk() { shotPrefix = "windowmanager"; }
  void SetUp() override {
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    windowManager = std::make_unique<DisplayProgram>(display, std::vector<std::string>{"openbox"});
    ASSERT_TRUE(windowManager->Started());
    ASSERT_TRUE(WaitForWindowManager(display, std::chrono::seconds(10))) << "openbox did not start";
    MatchWalk::SetUp();
  }

  // Gives `id` the focus through the window manager, as a click on it would,
  // and waits until it has it.
  bool Activate(const std::string& id) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (attempt % 10 == 0) game.Run("xdotool windowactivate " + id);
      if (game.Run("xdotool getwindowfocus") == id) return true;
      ScreenWalk::Wait(0.1);
    }
    return false;
  }

  std::unique_ptr<DisplayProgram> windowManager;
};

constexpr double SecondsAway = 8.0;

}  // namespace

TEST_F(WindowManagerWalk, ARoundStandsStillWhileTheWindowIsMinimisedOrAnotherHasTheFocus) {
  ToTheStartPrompt();
  walk->Press(One.select, 0.0);
  ASSERT_TRUE(WaitForRound(0, 0)) << "no first round";
  const auto roundStart = std::chrono::steady_clock::now();
  // The left side ahead, so the time-out gives it the round.
  ASSERT_TRUE(Attack(One, Right, 0.97)) << "no lunge landed";

  // Minimised: nothing to draw, so the game waits for the window system
  // rather than rendering (it took more than five cores doing that).
  game.Run("xdotool windowminimize --sync " + window);
  const double cpuBefore = game.CpuSeconds();
  ScreenWalk::Wait(SecondsAway);
  const double cpuMinimised = game.CpuSeconds() - cpuBefore;
  EXPECT_LT(cpuMinimised, 0.2 * SecondsAway) << "processor seconds used in " << SecondsAway << " s minimised";
  ASSERT_TRUE(Activate(window)) << "the game window did not come back";

  // Another window takes the focus.
  DisplayProgram other(display, {"xmessage", "-title", "Other", "Another window"});
  std::string otherWindow;
  for (int i = 0; i < 50 && otherWindow.empty(); ++i) {
    otherWindow = game.Run("xdotool search --onlyvisible --name '^Other$'");
    if (otherWindow.empty()) ScreenWalk::Wait(0.1);
  }
  otherWindow = otherWindow.substr(0, otherWindow.find('\n'));
  ASSERT_FALSE(otherWindow.empty()) << "no other window";
  ASSERT_TRUE(Activate(otherWindow));
  ScreenWalk::Wait(SecondsAway);
  ASSERT_TRUE(Activate(window));

  // The round runs its 60 seconds of play (after a countdown of about four)
  // with the time away left out.
  ASSERT_TRUE(WaitFor(100, [](const Picture& p) { return Marks(p, Left) == 1; })) << "the round did not end";
  const double lasted = std::chrono::duration<double>(std::chrono::steady_clock::now() - roundStart).count();
  EXPECT_GT(lasted, 64.0 + 1.5 * SecondsAway) << "the round went on while the game was away";
  EXPECT_LT(lasted, 64.0 + 2.0 * SecondsAway + 15.0);
  EXPECT_GT(Health(seen, Right), 0.5) << "on time, not by knock-out";
}
