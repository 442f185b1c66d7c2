// Whole matches in the real game driven by two players on one keyboard:
// the HUD read off screenshots (health bars, win marks, the win screen's
// caption) and the fixture that walks from the title into a fight.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "Support/ScreenWalk.h"

enum Side { Left, Right };

// Fraction of the side's health bar still lit; -1 for a picture of another size.
double Health(const Picture& p, Side side);
// Round-win marks lit under the side's bar.
int Marks(const Picture& p, Side side);
// Both bars full: a round's countdown.
bool HudUp(const Picture& p);
// The sparks of a hit (their orange and amber) show between the fighters.
bool SparksShow(const Picture& p);
// The side whose win screen this is, by its caption ("LEFT SIDE WINS!" or
// the wider "RIGHT SIDE WINS!"); empty when no caption shows.
std::string WinnersCaption(const Picture& p);

// The player's keys: its forward direction on its side, its C button (a
// forward C is each character's lunging heavy) and its select key.
struct Player {
  std::string forward, c, select;
};
extern const Player One;  // the left side
extern const Player Two;  // the right side

// A key and the seconds the screen is given after it.
using KeyPress = std::pair<const char*, double>;
// From the side selection: sides 1 and 2, the characters under each
// player's cursor (Kickboxer left, Boxer right), colours one and two.
extern const std::initializer_list<KeyPress> ToTheCharacters;

class MatchWalk : public GameWalkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // From the title through the main menu's Fight and the characters to the
  // start prompt, looked at.
  Picture ToTheStartPrompt();
  void PressAll(std::initializer_list<KeyPress> keys);
  // Looks at the screen until `done` holds; the last look stays in `seen`.
  bool WaitFor(double seconds, const std::function<bool(const Picture&)>& done);
  // A new round's countdown: the HUD with both bars full and these marks.
  bool WaitForRound(int leftMarks, int rightMarks);
  bool WaitForWinScreen();
  // Once the countdown is over, the attacker walks in and lunges again and
  // again at a defender who does nothing, until the defender's bar is below
  // `below`; the third lunge is pictured with its sparks when `hitShot`
  // names it.
  bool Attack(const Player& attacker, Side defender, double below, const std::string& hitShot = "");
  bool KnockOut(const Player& attacker, Side defender, const std::string& hitShot = "") {
    return Attack(attacker, defender, 0.01, hitShot);
  }

  // Screenshots are "<shotPrefix>-<n>-<name>.png".
  std::string shotPrefix = "match";
  std::unique_ptr<ScreenWalk> walk;
  Picture seen;
};
