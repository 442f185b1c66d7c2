// The HUD read off screenshots and the walk from the title into a fight.
#include "MatchWalk.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

// The HUD in window pixels of the 1280 x 720 window: the health bars run
// along row 45 from the screen's edges to the timer, the win marks are three
// diamonds under each bar, read at their centres on row 118.
const unsigned char* At(const Picture& p, int x, int y) {
  return &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
}

bool Orange(const unsigned char* c) { return c[0] > 200 && c[1] > 120 && c[1] < 200 && c[2] < 110; }
bool Gold(const unsigned char* c) { return c[0] > 200 && c[1] > 150 && c[2] < 140; }

bool Near(const unsigned char* c, std::array<int, 3> colour) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(c[i] - colour[static_cast<std::size_t>(i)]) > 12) return false;
  return true;
}

// Width in pixels of the gold caption at the top of the win screen, read
// inside its plate (whose gold rim spans 794 to 1146).
int CaptionWidth(const Picture& p) {
  if (p.width != 1280 || p.height != 720) return -1;
  int first = -1, last = -1;
  for (int x = 806; x < 1134; ++x)
    for (int y = 80; y < 120; ++y)
      if (Gold(At(p, x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : last - first;
}

// The two captions in the game's font at this window size: 264 and 284 wide.
constexpr int WiderThanTheLeftCaption = 274;

}  // namespace

double Health(const Picture& p, Side side) {
  if (p.width != 1280 || p.height != 720) return -1.0;
  const int from = side == Left ? 125 : 725, to = side == Left ? 555 : 1155;
  int lit = 0;
  for (int x = from; x < to; ++x) lit += Orange(At(p, x, 45));
  return double(lit) / (to - from);
}

int Marks(const Picture& p, Side side) {
  if (p.width != 1280 || p.height != 720) return -1;
  static constexpr int centres[2][3] = {{441, 476, 511}, {767, 802, 837}};
  int lit = 0;
  for (int x : centres[side]) lit += Gold(At(p, x, 118));
  return lit;
}

bool HudUp(const Picture& p) { return Health(p, Left) > 0.97 && Health(p, Right) > 0.97; }

bool SparksShow(const Picture& p) {
  if (p.width != 1280 || p.height != 720) return false;
  // The sparks' orange and amber, looked for between the HUD and the ring's
  // rope (of the same amber) over the middle of the screen, where the camera
  // keeps two fighters close together.
  static constexpr std::array<std::array<int, 3>, 2> sparks = {{{246, 112, 26}, {255, 176, 32}}};
  int seen = 0;
  for (int y = 150; y < 585; ++y)
    for (int x = 240; x < 1040; ++x)
      seen += std::any_of(sparks.begin(), sparks.end(), [&](const auto& s) { return Near(At(p, x, y), s); });
  return seen > 150;
}

std::string WinnersCaption(const Picture& p) {
  const int width = CaptionWidth(p);
  if (width <= 0) return "";
  return width > WiderThanTheLeftCaption ? "right" : "left";
}

const std::initializer_list<KeyPress> ToTheCharacters = {{"a", 0.6},        {"space", 0.6}, {"Right", 0.6},
                                                         {"KP_Enter", 3.0}, {"space", 0.6}, {"KP_Enter", 0.6},
                                                         {"space", 0.6},    {"Down", 0.6},  {"KP_Enter", 1.0}};

const Player One{"d", "l", "space"};
const Player Two{"Left", "KP_3", "KP_Enter"};

void MatchWalk::SetUp() {
  GameWalkTest::SetUp();
  if (HasFatalFailure()) return;
  walk = std::make_unique<ScreenWalk>(game, window, shotPrefix);
}

void MatchWalk::TearDown() {
  if (!walk) return;
  EXPECT_TRUE(game.Running()) << ReadFileText(game.LogFile());
  EXPECT_EQ(game.StopWith(SIGTERM, std::chrono::seconds(15)), 0) << ReadFileText(game.LogFile());
  EXPECT_EQ(ReadFileText(home.UserFolder() / "Trace.txt"), "");
}

Picture MatchWalk::ToTheStartPrompt() {
  ScreenWalk::Wait(4.0);
  PressAll({{"Return", 1.0}, {"space", 2.5}, {"space", 1.0}});
  PressAll(ToTheCharacters);
  return walk->Peek();
}

void MatchWalk::PressAll(std::initializer_list<KeyPress> keys) {
  for (const auto& [key, settle] : keys) walk->Press(key, settle);
}

bool MatchWalk::WaitFor(double seconds, const std::function<bool(const Picture&)>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
  do {
    seen = walk->Peek();
    if (done(seen)) return true;
    ScreenWalk::Wait(0.25);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool MatchWalk::WaitForRound(int leftMarks, int rightMarks) {
  return WaitFor(
      30, [&](const Picture& p) { return HudUp(p) && Marks(p, Left) == leftMarks && Marks(p, Right) == rightMarks; });
}

bool MatchWalk::WaitForWinScreen() {
  // The caption fades in after the buttons.
  return WaitFor(30, [](const Picture& p) {
    return Health(p, Left) < 0.1 && Health(p, Right) < 0.1 && !WinnersCaption(p).empty();
  });
}

bool MatchWalk::Attack(const Player& attacker, Side defender, double below, const std::string& hitShot) {
  ScreenWalk::Wait(3.6);  // the countdown locks the players' input
  walk->Hold(attacker.forward);
  bool done = false;
  for (int lunge = 0; lunge < 60 && !done; ++lunge) {
    walk->Hold(attacker.c);
    ScreenWalk::Wait(0.12);
    walk->Release(attacker.c);
    if (lunge == 2 && !hitShot.empty()) {
      walk->ShotWhen(hitShot, 0.6, SparksShow);
    } else {
      ScreenWalk::Wait(0.45);
    }
    done = Health(walk->Peek(), defender) < below;
  }
  walk->Release(attacker.forward);
  return done;
}
