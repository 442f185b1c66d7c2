// Shared pieces of the fighter tests.
#include "FightTestSupport.h"

#include <algorithm>

#include "Support/WorldReset.h"

namespace FightTest {

// Starts fights for the tests through FightHarness and works out the input word that performs a
// given move. Both ways of making a fight go through Start, which replaces the harness and runs it
// without input until presses can be matched.
std::string TestFighterPath() { return std::string(TORVANE_SOURCE_DIR) + "/tests/Fight/fixtures/TestFighter.fd"; }

// Forward and back swap when mirrored: DownForward is Down and Right normally, Down and Left
// mirrored. The "Any" requirements get one plain direction that meets them, and whatever is not
// listed gets a neutral stick.
std::uint32_t StickFor(StickReq requirement, bool mirrored) {
  const std::uint32_t forward = mirrored ? Left : Right;
  const std::uint32_t back = mirrored ? Right : Left;
  switch (requirement) {
    case StickReq::Forward:
    case StickReq::AnyForward:
    case StickReq::AnyNonNeutral: return forward;
    case StickReq::Backward:
    case StickReq::AnyBackward: return back;
    case StickReq::Up:
    case StickReq::AnyUp: return Up;
    case StickReq::UpForward: return Up | forward;
    case StickReq::UpBackward: return Up | back;
    case StickReq::Down:
    case StickReq::AnyDown: return Down;
    case StickReq::DownForward: return Down | forward;
    case StickReq::DownBackward: return Down | back;
    default: return 0;
  }
}

// Button requirements 0 to 3 pick A to D; other values add no button, leaving only the stick.
std::uint32_t PressFor(const ECS::Fight::FightMove& move, bool mirrored) {
  constexpr std::uint32_t buttons[] = {A, B, C, D};
  const int button = static_cast<int>(move.buttonReq);
  const std::uint32_t pressed = button >= 0 && button < 4 ? buttons[button] : 0;
  return pressed | StickFor(move.stickReq, mirrored);
}

void FightFixture::SetUp() { ResetWorld(); }

void FightFixture::TearDown() {
  harness.reset();
  ResetWorld();
}

void FightFixture::MakeFight(float x1, float x2) {
  Start({"Tester", TestFighterPath(), x1, 1}, {"Tester", TestFighterPath(), x2, 2});
}

void FightFixture::MakeShippedFight(const std::string& first, float x1, const std::string& second, float x2) {
  Start({first, "", x1, 1}, {second, "", x2, 2});
}

void FightFixture::Start(const FighterSetup& first, const FighterSetup& second) {
  // The old harness must go first: its destructor clears the sound call monitor and resets the
  // world, which would otherwise hit the new fight.
  harness.reset();
  harness = std::make_unique<FightHarness>(first, second);
  ASSERT_TRUE(harness->Ok());
  // Presses are looked for only once the history holds a whole window.
  Tick(0, 0, 20);
}

void FightFixture::Tick(std::uint32_t w1, std::uint32_t w2, int times) {
  for (int i = 0; i < times; ++i) harness->Tick(w1, w2);
}

bool FightFixture::Happened(const std::string& text) const {
  return std::find(harness->tickEvents.begin(), harness->tickEvents.end(), text) != harness->tickEvents.end();
}

}  // namespace FightTest
