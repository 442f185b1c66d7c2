// The dummy in a real training fight: each choice of the training menu
// against the first player's jab.
#include <string>
#include <vector>

#include "Flow/GameFlow.h"
#include "TrainingTestSupport.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

TEST_F(TrainingFightTest, TheDummyAnswersAJabAsTheMenuSays) {
  struct Case {
    std::vector<MenuStep> menu;
    const char* first;   // what the first jab leaves the dummy in
    const char* second;  // and the next one, soon after
  };
  const Case cases[] = {
      {{{EventNames::ChangeAIMode, 0}}, "Hitstun_Medium", "Hitstun_Medium"},
      {{{EventNames::ChangeAIMode, 2}}, "Blockstun_Medium", "Blockstun_Medium"},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockType, 1}}, "GGBlock", "GGBlock"},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockType, 0}}, "Blockstun_Medium", "Blockstun_Medium"},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockMode, 0}}, "Hitstun_Medium", "Hitstun_Medium"},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeAIMode, 3}}, "Hitstun_Medium", "Blockstun_Medium"},
      {{{EventNames::ChangeAIMode, 2}, {EventNames::ChangeBlockMode, 2}}, "Hitstun_Medium", "Blockstun_Medium"},
      // After-hit blocking chosen while the dummy stands still leaves it standing.
      {{{EventNames::ChangeAIMode, 3}}, "Hitstun_Medium", "Hitstun_Medium"},
  };
  for (const Case& c : cases) {
    Start();
    const std::string what = Choose(c.menu);
    EXPECT_EQ(JabTheDummy(), c.first) << what;
    Run(0, 10);
    PlaceFighters(Dummy().GetTransform()->position.x - 200.0f, Dummy().GetTransform()->position.x);
    EXPECT_EQ(JabTheDummy(), c.second) << what;
    TearDown();
  }
}

// The reset readies both fighters for a round; in the middle of a session
// they may act again at once, before the round start only once it comes.
TEST_F(TrainingFightTest, AfterAResetTheDummyStillBlocksAndTheFirstFighterStillAttacks) {
  Start();
  Bus::Send(EventNames::ChangeAIMode, 2);
  Run(INPUT_RESET, 2);
  Run(INPUT_RESET | INPUT_A, 1);
  ASSERT_EQ(First().GetTransform()->position.x, -300.0f);
  // Past the buffered reset press and the window after it.
  Run(0, 40);
  PlaceFighters(-100.0f, 100.0f);
  EXPECT_EQ(JabTheDummy(), "Blockstun_Medium");

  Run(0, 30);
  GameFlow::Get().countdownActive = true;
  Training().ResetPositions(0);
  EXPECT_EQ(First().actionPhase, ECS::Fight::ActionPhaseCommitted);
  EXPECT_EQ(Dummy().actionPhase, ECS::Fight::ActionPhaseCommitted);
}

}  // namespace
