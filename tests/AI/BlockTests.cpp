// The block states: which attack ticks the dummy answers, how, and the
// after-hit window.
#include <gtest/gtest.h>

#include "AITestSupport.h"
#include "Fight/HitType.h"

using namespace ECS::AIComponent;

namespace {

class BlockTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    MakeFight();
    ai->SetMode(ModeBlock);
  }
};

// The attack has startup 5 and active 3; reach 100 plus 0.621 of the
// dummy's 100-wide third body box makes 162.1.
TEST_F(BlockTest, AlwaysBlockAnswersTheAttackWindow) {
  struct Case {
    int type;
    int ticks;
    float x;
    bool unblockable;
    Answer expected;
  };
  const Case cases[] = {
      // Hold back from two ticks before the active frames until they end.
      {0, 2, 160, false, Answer::Nothing},
      {0, 3, 160, false, Answer::Back},
      {0, 5, 160, false, Answer::Back},
      {0, 7, 160, false, Answer::Back},
      {0, 8, 160, false, Answer::Nothing},
      {0, 7, 160, true, Answer::Back},  // type 0 never presses C
      // Type 1 presses C, one tick earlier.
      {1, 1, 160, false, Answer::Nothing},
      {1, 2, 160, false, Answer::PressC},
      {1, 7, 160, false, Answer::PressC},
      {1, 8, 160, false, Answer::Nothing},
      // Type 2 holds back, but presses C against an unblockable move.
      {2, 2, 160, false, Answer::Nothing},
      {2, 3, 160, false, Answer::Back},
      {2, 2, 160, true, Answer::Nothing},
      {2, 3, 160, true, Answer::PressC},
      {2, 7, 160, true, Answer::PressC},
      // Any other type holds back.
      {7, 4, 160, true, Answer::Back},
      // Only in reach.
      {0, 4, 162.0f, false, Answer::Back},
      {0, 4, 162.2f, false, Answer::Nothing},
      {1, 4, 162.2f, false, Answer::Nothing},
      {0, 4, -160.0f, false, Answer::Back},  // distance, not direction
  };
  for (const Case& c : cases) {
    ai->blockMode = BlockAlways;
    ai->blockType = c.type;
    PlaceDummy(c.x);
    attack.attackData.hitType = c.unblockable ? ECS::Fight::HitType::Unblockable : ECS::Fight::HitType::Normal;
    AttackAt(c.ticks);
    Tick();
    EXPECT_EQ(Current(), c.expected) << "type " << c.type << ", tick " << c.ticks << ", x " << c.x
                                     << (c.unblockable ? ", unblockable" : "");
  }
}

TEST_F(BlockTest, BackIsAwayFromTheOpponentAndTheFrameReachesTheDevice) {
  ai->blockMode = BlockAlways;
  AttackAt(4);
  Tick();
  const InputFrame& pushed = DummyDevice().history.back();
  EXPECT_EQ(pushed.cells[InputCellIndex(INPUT_RIGHT)].state, 1);  // facing left
  EXPECT_EQ(pushed.cells[InputCellIndex(INPUT_LEFT)].state, -1);

  dummy->mirrored = false;
  Tick();
  EXPECT_EQ(ai->inputFrame.cells[InputCellIndex(INPUT_LEFT)].state, 1);
  EXPECT_EQ(ai->inputFrame.cells[InputCellIndex(INPUT_RIGHT)].state, -1);
  // A press on the next tick arrives as held.
  EXPECT_EQ(DummyDevice().history.back().cells[InputCellIndex(INPUT_LEFT)].state, 1);
  Tick();
  EXPECT_EQ(DummyDevice().history.back().cells[InputCellIndex(INPUT_LEFT)].state, 2);
}

TEST_F(BlockTest, NoAnswerOutsideAnAttackOrWithoutABlockMode) {
  struct Case {
    int blockMode;
    const char* opponentState;
    Answer expected;
  };
  const Case cases[] = {
      {BlockAlways, "Idle", Answer::Nothing}, {BlockAlways, "WalkForward", Answer::Nothing},
      {BlockAlways, "Attack", Answer::Back},  {-1, "Attack", Answer::Nothing},  // before training picks one
      {5, "Attack", Answer::Nothing},
  };
  for (const Case& c : cases) {
    ai->blockMode = c.blockMode;
    AttackAt(4);
    if (std::string(c.opponentState) != "Attack") {
      SetState(*attacker, c.opponentState);
      attacker->data.currentMove = &attack;  // a stale move must not count
      attacker->states->layers[0].frameCounter = 4;
    }
    Tick();
    EXPECT_EQ(Current(), c.expected) << "block mode " << c.blockMode << ", " << c.opponentState;
  }
}

TEST_F(BlockTest, BlockAfterHitGuardsForSeventySixTicksAfterEachStun) {
  ai->blockMode = BlockAfterHit;
  ai->blockType = 0;
  ai->SetMode(ModeBlockAfterHit);
  ASSERT_EQ(ai->GetStateName(), "Block");
  AttackAt(4);  // the attacker stays in its window throughout

  auto runIdle = [&](int ticks) {
    int guarded = 0;
    for (int i = 0; i < ticks; ++i) {
      Tick();
      if (Current() == Answer::Back) {
        EXPECT_EQ(guarded, i) << "the window has gaps";
        ++guarded;
      }
    }
    return guarded;
  };

  // Before any stun: nothing.
  EXPECT_EQ(runIdle(10), 0);

  for (const char* stun : {"Hitstun_Medium", "Blockstun_Medium"}) {
    SetState(*dummy, stun);
    for (int i = 0; i < 3; ++i) {
      Tick();
      EXPECT_EQ(Current(), Answer::Nothing) << stun << ": no block while stunned";
      EXPECT_TRUE(ai->blockAfterHit);
      EXPECT_FLOAT_EQ(ai->blockAfterHitTime, 1.25f);
    }
    SetState(*dummy, "Idle");
    EXPECT_EQ(runIdle(100), 76) << stun;
    EXPECT_FALSE(ai->blockAfterHit);
  }
}

TEST_F(BlockTest, AStunInsideTheWindowOpensItAgain) {
  ai->blockMode = BlockAfterHit;
  AttackAt(4);
  SetState(*dummy, "Hitstun_Medium");
  Tick();
  SetState(*dummy, "Idle");
  for (int i = 0; i < 50; ++i) Tick();
  SetState(*dummy, "Blockstun_Medium");
  Tick();
  SetState(*dummy, "Idle");
  int guarded = 0;
  for (int i = 0; i < 100; ++i) {
    Tick();
    guarded += Current() == Answer::Back ? 1 : 0;
  }
  EXPECT_EQ(guarded, 76);
}

TEST_F(BlockTest, MissingOpponentBlocksNothingAndBreaksNothing) {
  ai->blockMode = BlockAlways;
  AttackAt(4);
  std::erase(ECS::Fight::GetFighterManager().components, attacker);
  attacker->GetOwner()->components.clear();
  attacker.reset();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(Current(), Answer::Nothing);
  EXPECT_EQ(ai->GetStateName(), "Block");
}

}  // namespace
