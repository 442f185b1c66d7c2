// Screenshots of the running game compared region by region, and a player's
// keys pressed and held the way a person does it, for the end-to-end walks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Support/GameProcess.h"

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

constexpr double Changed = 4.0;  // mean channel difference of a screen that changed

class Walk {
 public:
  // Screenshots go to <build>/e2e-screens/<prefix>-<n>-<name>.png.
  Walk(GameProcess& game, std::string window, std::string prefix);

  // A key held for a few ticks, as a person presses it (a press between two
  // reads of the keyboard would go unseen), then `settle` seconds for the
  // screen.
  void Press(const std::string& key, double settle = 0.6) const;
  void Hold(const std::string& key) const;
  void Release(const std::string& key) const;
  static void Wait(double seconds);
  Picture Shot(const std::string& name);
  // A look at the screen kept in one scratch file, for waiting on a change.
  Picture Peek();
  const std::filesystem::path& LastShot() const { return last; }

 private:
  Picture Grab(const std::string& fileName);

  GameProcess& game;
  std::string window;
  std::string prefix;
  std::filesystem::path last;
  int count = 0;
};
