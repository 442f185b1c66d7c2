// The registry of the areas' state and the world reset that walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Netplay/Netplay.h"
#include "Support/WorldTest.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

struct Tally {
  int count = 7;
  std::vector<int> seen;
};

struct KeptTally {
  int count = 7;
  int kept = 0;  // survives a reset
};

long CountOf(const std::string& area) {
  const std::vector<std::string> areas = RegisteredStateAreas();
  return std::count(areas.begin(), areas.end(), area);
}

}  // namespace

TEST(AreaStateTest, AStateIsBuiltFreshOnFirstUseRegisteredOnceAndPutBackByTheWalk) {
  EXPECT_EQ(CountOf("Test tally"), 0) << "nothing is registered before the first use";
  Tally& tally = AreaState<Tally>("Test tally");
  EXPECT_EQ(tally.count, 7);
  tally.count = 1;
  tally.seen = {1, 2};
  EXPECT_EQ(&AreaState<Tally>("Test tally"), &tally) << "one object for the program";
  EXPECT_EQ(CountOf("Test tally"), 1);

  ResetAllAreaStates();
  EXPECT_EQ(tally.count, 7);
  EXPECT_TRUE(tally.seen.empty());
  EXPECT_EQ(CountOf("Test tally"), 1) << "a walk registers nothing twice";
}

TEST(AreaStateTest, AGivenResetReplacesThePlainFreshValue) {
  KeptTally& tally = AreaState<KeptTally>("Test kept tally", [](KeptTally& state) { state.count = 7; });
  tally.count = 1;
  tally.kept = 3;
  ResetAllAreaStates();
  EXPECT_EQ(tally.count, 7);
  EXPECT_EQ(tally.kept, 3);
}

// Each row leaves one area's state as a running game would, and says what a
// fresh program has; the world reset must bring every one of them back.
struct AreaCase {
  const char* area;
  std::function<void()> change;
  std::function<bool()> fresh;
};

TEST(WorldResetTest, PutsBackTheStateOfEveryArea) {
  const std::vector<AreaCase> cases = {
      {"frame counter", [] { AdvanceFrameCounter(); }, [] { return GetCurrentFrame() == 0; }},
      {"window focus", [] { SetWindowFocused(true); }, [] { return !IsWindowFocused(); }},
      {"side swap", [] { InputDevice::GetSideSwapFlag() = true; }, [] { return !InputDevice::GetSideSwapFlag(); }},
      {"input lock", [] { SetInputLocked(true); }, [] { return !IsInputLocked(); }},
      {"physics settings", [] { ECS::Physics::GetFrictionRetention() = 0.5f; },
       [] { return ECS::Physics::GetFrictionRetention() == 0.75f; }},
      {"input window", [] { GetInputMacroCheckMax() = 4; },
       [] { return InputMacroCheckMax() == DefaultInputMacroCheckMax; }},
      {"collider display", [] { ECS::Collisions::GetShowColliders() = true; },
       [] { return !ECS::Collisions::ShowsColliders(); }},
      {"scene pause", [] { SceneManager::SetPaused(true); }, [] { return !SceneManager::IsPaused(); }},
      // The UI manager's statics are put back with the manager, which every
      // caller reaches first.
      {"UI manager",
       [] {
         UIManager::Get().sharedMode = false;
         UIManager::hudShown = false;
       },
       [] { return UIManager::Get().sharedMode && UIManager::hudShown; }},
      {"round winner", [] { ECS::Fight::RoundWinnerRecord() = 1; },
       [] { return ECS::Fight::RoundWinnerRecord() == -1; }},
      {"game flow", [] { GameFlow::Get().training = true; }, [] { return !GameFlow::Get().training; }},
      {"training settings", [] { TrainingSettings::Get().noKO = false; }, [] { return TrainingSettings::Get().noKO; }},
      {"online play", [] { Netplay::SetSyncTest(true); }, [] { return !Netplay::IsSyncTest(); }},
  };
  ResetWorld();
  for (const AreaCase& c : cases) c.change();
  for (const AreaCase& c : cases) EXPECT_FALSE(c.fresh()) << c.area << ": the change did not take";
  ResetWorld();
  for (const AreaCase& c : cases) EXPECT_TRUE(c.fresh()) << c.area;
}
