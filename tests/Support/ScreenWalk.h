// Walking the real game's screens: keys pressed as a person presses them,
// screenshots of the game window kept under build/e2e-screens, and how much
// two screenshots differ.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/GameProcess.h"
#include "Support/TempHome.h"

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

Picture LoadPicture(const std::filesystem::path& png);

// Mean absolute channel difference over a box of the game's window, where
// world (0, 0) is the centre and a world unit is about a pixel, y up; -1
// when the pictures cannot be compared.
double Difference(const Picture& a, const Picture& b, int worldX, int worldY, int halfW, int halfH);
double WholeDifference(const Picture& a, const Picture& b);

// Mean channel difference of a screen that changed.
inline constexpr double Changed = 4.0;

class ScreenWalk {
 public:
  // Screenshots are named "<prefix>-<n>-<name>.png", n counting from 1.
  ScreenWalk(GameProcess& game, std::string window, std::string prefix);

  // A key held for a few ticks, as a person presses it (a press between two
  // reads of the keyboard would go unseen), then `settle` for the screen.
  void Press(const std::string& key, double settle = 0.6) const;
  // A key held down until released, as a player holds a direction.
  void Hold(const std::string& key) const;
  void Release(const std::string& key) const;
  static void Wait(double seconds);
  Picture Shot(const std::string& name);
  // A screenshot of a moment too short to time from outside: the screen is
  // looked at again and again for up to `seconds`, and the first look where
  // `wanted` holds (else the last) is kept.
  Picture ShotWhen(const std::string& name, double seconds, const std::function<bool(const Picture&)>& wanted);
  // A look at the screen kept in one scratch file, for waiting on a change.
  Picture Peek();

 private:
  Picture Grab(const std::string& fileName);

  GameProcess& game;
  std::string window;
  std::string prefix;
  int count = 0;
};

// The real game under a display and a home of its own, its window found and
// focused before the test body runs.
class GameWalkTest : public ::testing::Test {
 protected:
  void SetUp() override;

  VirtualDisplay display;
  TempHome home;
  GameProcess game{display, home.Root()};
  std::string window;
};
