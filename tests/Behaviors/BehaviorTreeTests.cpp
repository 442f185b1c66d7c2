// BehaviorTree: state switching rules, tick timing, layers and the freeze.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/ComponentTestSupport.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/ECS/ComponentManager.h"

using ECS::Behaviors::BehaviorState;
using ECS::Behaviors::BehaviorTree;

namespace {

using Log = std::vector<std::string>;

class BehaviorTreeTest : public ComponentTest {
 protected:
  // A state whose callbacks write "E(name)", "U(name)" and "X(name)" to the log.
  BehaviorState Logged(const std::string& name, int duration = -1, const std::string& next = "", bool withExit = true) {
    auto enter = [this, name] { log.push_back("E(" + name + ")"); };
    auto update = [this, name] { log.push_back("U(" + name + ")"); };
    ECS::Behaviors::StateCallback exit;
    if (withExit) exit = [this, name] { log.push_back("X(" + name + ")"); };
    return BehaviorState(name, duration, next, enter, update, exit);
  }

  std::shared_ptr<BehaviorTree> MakeTree() { return MakeEntity("Owner")->AddComponent<BehaviorTree>(); }

  // Runs one tick of the system and returns what it logged.
  Log Tick() {
    log.clear();
    ECS::Behaviors::UpdateBehaviorTrees();
    return log;
  }

  Log log;
};

TEST_F(BehaviorTreeTest, TimedStateRunsItsTicksThenHandsOverToItsNextState) {
  auto tree = MakeTree();
  tree->AddState(Logged("A", 3, "B"));
  tree->AddState(Logged("B"));
  tree->SetState("A");
  EXPECT_EQ(log, Log({"E(A)"}));
  EXPECT_EQ(tree->layers[0].frameCounter, 0);

  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"X(A)", "E(B)"}));
  EXPECT_EQ(Tick(), Log({"U(B)"}));
  EXPECT_EQ(tree->GetCurrentStateName(), "B");
  EXPECT_EQ(tree->layers[0].frameCounter, 1);
}

TEST_F(BehaviorTreeTest, SetStateRules) {
  struct Case {
    const char* what;
    std::string name;
    bool force;
    bool currentHasExit;
    Log expectedLog;
    std::string expectedState;
    int expectedCounter;
  };
  // Each case starts in "A" after two ticks, with "B" registered.
  const std::vector<Case> cases = {
      {"unknown name runs the exit only", "Nope", false, true, {"X(A)"}, "A", 2},
      {"unknown name, no exit callback", "Nope", false, false, {}, "A", 2},
      {"unknown name, forced", "Nope", true, true, {}, "A", 2},
      {"same state", "A", false, true, {}, "A", 2},
      {"same state, forced", "A", true, true, {}, "A", 2},
      {"switch", "B", false, true, {"X(A)", "E(B)"}, "B", 0},
      {"forced switch skips the exit", "B", true, true, {"E(B)"}, "B", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    auto tree = MakeTree();
    tree->AddState(Logged("A", -1, "", c.currentHasExit));
    tree->AddState(Logged("B"));
    tree->SetState("A");
    Tick();
    Tick();
    log.clear();

    tree->SetState(c.name, c.force, 0);
    EXPECT_EQ(log, c.expectedLog);
    EXPECT_EQ(tree->GetCurrentStateName(), c.expectedState);
    EXPECT_EQ(tree->layers[0].frameCounter, c.expectedCounter);
    EXPECT_EQ(tree->states.count("Nope"), 0u);  // the lookup never adds an entry
  }
}

TEST_F(BehaviorTreeTest, EnterStateRestartsTheCurrentStateAndOtherwiseSwitches) {
  auto tree = MakeTree();
  tree->AddState(Logged("A", 3, "B"));
  tree->AddState(Logged("B"));
  tree->SetState("A");
  Tick();
  Tick();
  log.clear();

  tree->EnterState("A");
  EXPECT_EQ(log, Log({"E(A)"}));
  EXPECT_EQ(tree->layers[0].frameCounter, 0);
  // Restarted: three full ticks again before "B".
  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"U(A)"}));
  EXPECT_EQ(Tick(), Log({"X(A)", "E(B)"}));

  log.clear();
  tree->EnterState("Unknown");
  EXPECT_EQ(log, Log({"X(B)"}));
  EXPECT_EQ(tree->GetCurrentStateName(), "B");
}

TEST_F(BehaviorTreeTest, EndlessAndStrandedStates) {
  auto tree = MakeTree();
  tree->AddState(Logged("Idle", 0));
  tree->AddState(Logged("Stuck", 1, "Missing"));
  tree->AddState(Logged("Last", 1, ""));

  tree->SetState("Idle");
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(Tick(), Log({"U(Idle)"}));

  // A state whose next state is not registered stays current once its time
  // is up, and its exit runs again on every later tick.
  tree->SetState("Stuck");
  EXPECT_EQ(Tick(), Log({"U(Stuck)"}));
  EXPECT_EQ(Tick(), Log({"X(Stuck)"}));
  EXPECT_EQ(Tick(), Log({"X(Stuck)"}));
  EXPECT_EQ(tree->GetCurrentStateName(), "Stuck");

  // AdvanceState guards the empty name, the tick does not.
  tree->SetState("Last");
  log.clear();
  tree->AdvanceState(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Tick(), Log({"U(Last)"}));
  EXPECT_EQ(Tick(), Log({"X(Last)"}));

  // Layers without a state, or out of range, are left alone.
  log.clear();
  tree->AdvanceState(1);
  testing::internal::CaptureStderr();
  tree->SetState("Idle", false, 2);
  tree->AdvanceState(-1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOccurrences(errors, "is neither 0 (base) nor 1 (overlay)"), 2) << errors;
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tree->GetCurrentStateName(), "Last");
}

TEST_F(BehaviorTreeTest, OverlayRunsFirstAndBaseSwitchRestartsItsCount) {
  auto tree = MakeTree();
  tree->AddState(Logged("Stun"));
  tree->AddState(Logged("Walk"));
  tree->AddState(Logged("Hitstop", 3, "Clear"));
  tree->AddState(Logged("Clear"));
  tree->SetState("Stun");
  tree->SetState("Hitstop", false, 1);
  EXPECT_EQ(tree->GetCurrentState(true).name, "Hitstop");
  EXPECT_EQ(tree->GetCurrentState(false).name, "Stun");

  EXPECT_EQ(Tick(), Log({"U(Hitstop)", "U(Stun)"}));
  EXPECT_EQ(Tick(), Log({"U(Hitstop)", "U(Stun)"}));
  tree->SetState("Walk");  // base switch: the overlay counts from 0 again
  EXPECT_EQ(tree->layers[1].frameCounter, 0);
  EXPECT_EQ(Tick(), Log({"U(Hitstop)", "U(Walk)"}));
  EXPECT_EQ(Tick(), Log({"U(Hitstop)", "U(Walk)"}));
  EXPECT_EQ(Tick(), Log({"U(Hitstop)", "U(Walk)"}));
  EXPECT_EQ(tree->layers[0].frameCounter, 3);
  EXPECT_EQ(Tick(), Log({"X(Hitstop)", "E(Clear)", "U(Walk)"}));
  EXPECT_EQ(tree->layers[0].frameCounter, 4);  // an overlay switch leaves the base count alone
}

TEST_F(BehaviorTreeTest, FrozenBaseLayersNeverEndWhileOverlaysDo) {
  auto tree = MakeTree();
  tree->AddState(Logged("Pose", 5, "After"));
  tree->AddState(Logged("After"));
  tree->AddState(Logged("Flash", 2, "Off"));
  tree->AddState(Logged("Off"));
  tree->SetState("Pose");
  tree->SetState("Flash", false, 1);

  ECS::Behaviors::FreezeBaseLayers();
  Log all;
  for (int i = 0; i < 10; ++i) {
    for (const auto& entry : Tick()) all.push_back(entry);
  }
  EXPECT_EQ(CountOccurrences(testing::PrintToString(all), "U(Pose)"), 10);
  EXPECT_EQ(tree->GetCurrentStateName(), "Pose");
  EXPECT_EQ(tree->layers[0].frameCounter, 0);
  EXPECT_EQ(tree->GetCurrentState(true).name, "Off");

  // Trees made straight through the manager (cameras, particles) keep the
  // freeze; the next scene's first tree on an entity lifts it.
  ECS::ComponentManager<BehaviorTree>::Instance.Create();
  EXPECT_TRUE(ECS::Behaviors::AreBaseLayersFrozen());
  MakeTree();
  EXPECT_FALSE(ECS::Behaviors::AreBaseLayersFrozen());
  Tick();
  EXPECT_EQ(tree->layers[0].frameCounter, 1);
}

TEST_F(BehaviorTreeTest, SystemSkipsPausedAndInactiveTreesAndReachesTreesMadeMidPass) {
  auto tree = MakeTree();
  tree->AddState(Logged("A"));
  tree->SetState("A");

  SetPaused(true);
  EXPECT_TRUE(Tick().empty());
  EXPECT_EQ(tree->layers[0].frameCounter, 0);
  // Driving one tree directly ignores the pause and its active flag.
  tree->active = false;
  tree->Update();
  EXPECT_EQ(log, Log({"U(A)"}));
  SetPaused(false);
  EXPECT_TRUE(Tick().empty());
  tree->active = true;

  // A tree made by a callback during the pass is ticked in that same pass.
  bool spawned = false;
  tree->AddState(BehaviorState(
      "Spawner", nullptr,
      [&] {
        if (spawned) return;
        spawned = true;
        auto child = ECS::ComponentManager<BehaviorTree>::Instance.Create();
        child->AddState(Logged("Child"));
        child->SetState("Child");
      },
      nullptr));
  tree->SetState("Spawner");
  EXPECT_EQ(Tick(), Log({"E(Child)", "U(Child)"}));
}

TEST_F(BehaviorTreeTest, ReplacedStateKeepsRunningTheOldCopyAndDestroyDropsCurrentStates) {
  auto tree = MakeTree();
  tree->AddState(Logged("A"));
  tree->SetState("A");
  tree->AddState(BehaviorState(
      "A", nullptr, [this] { log.push_back("new"); }, nullptr));
  EXPECT_EQ(Tick(), Log({"U(A)"}));

  tree->OnDestroy();
  EXPECT_EQ(tree->layers[0].currentState, nullptr);
  EXPECT_EQ(tree->GetCurrentState().name, "");
  EXPECT_TRUE(Tick().empty());
}

}  // namespace
