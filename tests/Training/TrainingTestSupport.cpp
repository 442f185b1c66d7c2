// The training fight fixture.
#include "TrainingTestSupport.h"

#include "Flow/GameFlow.h"
#include "Objects/ObjectsArea.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Transforms/Transform2D.h"

// Tests that loop over cases call this between them, and the framework calls it again at the end;
// resetting an empty pointer does nothing. The harness goes before the recorder, so the recorder
// is still there while the fight is taken down.
void TrainingFightTest::TearDown() {
  harness.reset();
  gl.reset();
  GameFlow::Get().ResetForTests();
  ResetWorld();
}

void TrainingFightTest::Start(int firstPlayerSide) {
  const std::string data = std::string(TORVANE_SOURCE_DIR) + "/tests/Fight/fixtures/TestFighter.fd";
  const int secondSide = firstPlayerSide == 1 ? 2 : 1;
  harness = std::make_unique<FightTest::FightHarness>(FightTest::FighterSetup{"Tester", data, -100.0f, firstPlayerSide},
                                                      FightTest::FighterSetup{"Tester", data, 100.0f, secondSide});
  ASSERT_TRUE(harness->Ok());
  gl = std::make_unique<RecordingGL>();
  ECS::AIComponent::InstallAIArea();
  InstallTrainingArea();
  Objects::InstallObjectsArea();
  GameFlow& flow = GameFlow::Get();
  // The flow is filled in before the training set-up runs, with the same character name and sides
  // that the harness was given.
  flow.training = true;
  flow.character[0] = flow.character[1] = "Tester";
  flow.side[0] = firstPlayerSide;
  flow.side[1] = secondSide;
  Training().Init();
  PlaceFighters(-100.0f, 100.0f);
  // Presses count once the history holds a whole input window.
  for (int i = 0; i < 20; ++i) harness->Tick(0, 0);
}

void TrainingFightTest::PlaceFighters(float first, float second) {
  for (int i = 0; i < 2; ++i) {
    const auto transform = harness->Fighter(i).GetTransform();
    transform->position = {i == 0 ? first : second, -100.0f};
    // Setting the previous position too keeps the jump from looking like movement during the last
    // tick.
    transform->previousPosition = transform->position;
  }
}

// The second player keeps typing: none of it may reach the dummy unless
// the dummy is played by hand.
void TrainingFightTest::Run(std::uint32_t first, int ticks) {
  for (int i = 0; i < ticks; ++i) harness->Tick(first, INPUT_A);
}

// Presses A for one tick, then watches twelve ticks with it released. The result is the last of
// the three reactions seen, so a dummy that has recovered by the end still reports its reaction;
// Idle means there was none.
std::string TrainingFightTest::JabTheDummy() {
  Run(INPUT_A, 1);
  std::string worst = "Idle";
  for (int i = 0; i < 12; ++i) {
    Run(0, 1);
    const std::string state = Dummy().GetBaseStateName();
    if (state == "Hitstun_Medium" || state == "Blockstun_Medium" || state == "GGBlock") worst = state;
  }
  return worst;
}

// Sends the steps in the order given, which matters where a later choice builds on an earlier one.
// The text returned lists them for failure messages.
std::string TrainingFightTest::Choose(const std::vector<MenuStep>& steps) {
  std::string sent;
  for (const MenuStep& step : steps) {
    Bus::Send(step.event, step.option);
    sent += std::string(step.event.name) + " " + std::to_string(step.option) + "; ";
  }
  return sent;
}
