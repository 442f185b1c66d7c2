// The registry of the areas' state and the world reset that walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Editor/FighterDataEditor.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Netplay/Netplay.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/ScriptClock.h"
#include "Support/TempHome.h"
#include "Support/WorldTest.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Render/Resolution.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/UIManager.h"

namespace {

// Checks the registry of area states from two sides. The first tests use small made-up states to
// show that AreaState builds an object once per name, hands out that same object afterwards and
// has it put back in place by ResetAllAreaStates. The table test then takes the real engine and
// game areas through one path: reset, change them all, see that each change took, reset again, see
// that each is fresh. The last test runs in a child process, because a registered area stays
// registered and earlier tests may already have reached the singletons it needs untouched.
struct Tally {
  int count = 7;
  std::vector<int> seen;
};

// The reset given in the test leaves kept alone, so this field tells a custom reset from a plain
// rebuild, which would put it back to 0.
struct KeptTally {
  int count = 7;
  int kept = 0;  // survives a reset
};

// Raised by the tick that the "scene script ticks" row installs. It is not reset itself, so that
// row compares it before and after a tick instead of with 0.
int g_sceneTickRuns = 0;

// Counts the matches instead of looking for one, so an area registered twice shows as 2.
long CountOf(const std::string& area) {
  const std::vector<std::string> areas = RegisteredStateAreas();
  return std::count(areas.begin(), areas.end(), area);
}

}  // namespace

TEST(AreaStateTest, AStateIsBuiltFreshOnFirstUseRegisteredOnceAndPutBackByTheWalk) {
  // Has to come before the AreaState call below, since that call is what registers the name.
  EXPECT_EQ(CountOf("Test tally"), 0) << "nothing is registered before the first use";
  Tally& tally = AreaState<Tally>("Test tally");
  EXPECT_EQ(tally.count, 7);
  tally.count = 1;
  tally.seen = {1, 2};
  EXPECT_EQ(&AreaState<Tally>("Test tally"), &tally) << "one object for the program";
  EXPECT_EQ(CountOf("Test tally"), 1);

  ResetAllAreaStates();
  // Read through the reference taken before the walk, so the reset must restore the object where
  // it stands: count goes from 7 to 1 and back to 7.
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
  // Asked twice: it must be false right after change and true after the reset.
  std::function<bool()> fresh;
};

TEST(WorldResetTest, PutsBackTheStateOfEveryArea) {
  // The settings are read from this home; its file lives only while the
  // start-up resolution is first read.
  const TempHome home;
  const std::filesystem::path settings = home.UserFolder() / "Settings.json";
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
      {"UI manager", [] { UIManager::Get().sharedMode = false; }, [] { return UIManager::Get().sharedMode; }},
      {"round winner", [] { ECS::Fight::RoundWinnerRecord() = 1; },
       [] { return ECS::Fight::RoundWinnerRecord() == -1; }},
      {"game flow", [] { GameFlow::Get().training = true; }, [] { return !GameFlow::Get().training; }},
      {"training settings", [] { TrainingSettings::Get().noKO = false; }, [] { return TrainingSettings::Get().noKO; }},
      {"online play", [] { Netplay::SetSyncTest(true); }, [] { return !Netplay::IsSyncTest(); }},
      {"start-up resolution",
       [&settings] {
         // The value read here has to outlast the file: fresh first runs with the file gone and
         // must still see 800. After the reset the next read finds no file and gives the default
         // width.
         WriteFileText(settings, R"({"Resolution Width": 800, "Resolution Height": 600})");
         StartupResolution();
         std::filesystem::remove(settings);
       },
       [] { return StartupResolution().width == Resolution{}.width; }},
      {"scene script ticks",
       [] { Scripts::SetSceneTick(SceneManager::GetCurrentScene().name, [] { ++g_sceneTickRuns; }); },
       [] {
         // Asking runs the scene's tick: a counter that moved means the installed tick is still
         // there.
         const int before = g_sceneTickRuns;
         Scripts::RunSceneTick();
         return g_sceneTickRuns == before;
       }},
      {"script clock", [] { Scripts::SetScriptClock([] { return -1.0; }); },
       [] { return Scripts::ScriptClockNow() != -1.0; }},
      {"fighter data editor", [] { Editor::OpenFighterData(ECS::Fight::FighterData{}, "Boxer"); },
       [] { return Editor::GetEditedFighterData() == nullptr; }},
  };
  // Drops what earlier tests in this process left behind. A start-up resolution already read, for
  // instance, would keep its row from reading the file.
  ResetWorld();
  for (const AreaCase& c : cases) c.change();
  // Without this pass, a row whose change did nothing would pass the final check and prove
  // nothing.
  for (const AreaCase& c : cases) EXPECT_FALSE(c.fresh()) << c.area << ": the change did not take";
  ResetWorld();
  for (const AreaCase& c : cases) EXPECT_TRUE(c.fresh()) << c.area;
}

// The statics the UI manager and the game flow name in their design are put
// back in a run that never reaches either singleton. The child runs this
// binary again with this case alone, so no earlier case has reached them.
TEST(WorldResetDeathTest, PutsBackTheDesignNamedStaticsWithoutTheirSingletons) {
  // The "fast" style only forks, so the child would inherit the registry as earlier tests left it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, 0 when the statics are back and neither singleton was
  // registered, even by ResetWorld. The empty pattern accepts any error output.
  EXPECT_EXIT(
      {
        UIManager::goBackBlocked = true;
        UIManager::pauseHeld = true;
        UIManager::hudShown = false;
        UIManager::hiddenScreenSpaces.Edit().emplace_back();
        GameFlow::promptShown = true;
        ResetWorld();
        const bool fresh = !UIManager::goBackBlocked && !UIManager::pauseHeld && UIManager::hudShown &&
                           UIManager::hiddenScreenSpaces.Value().empty() && !GameFlow::promptShown;
        const bool unreached = CountOf("UI manager") == 0 && CountOf("Game flow") == 0;
        std::exit(fresh && unreached ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
