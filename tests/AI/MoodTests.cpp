// The mood-driven opponent: the guards on its decision pace, the state
// changes of a neutral decision, and a long scripted run.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AI/AIChance.h"
#include "AITestSupport.h"

using namespace ECS::AIComponent;

namespace {

// Every test here starts with a fight already built, so ai, dummy and attacker can be used at
// once. Some tests run whole ticks. The others set the decision timer by hand and run the
// behaviour tree alone, which lets them check one decision at a time without a tick adding time of
// its own.
class MoodTest : public AITest {
 protected:
  void SetUp() override {
    AITest::SetUp();
    MakeFight();
  }
  // Time for exactly one decision on the next tree pass.
  void GiveOneDecision() { ai->decisionTimer = ai->decisionInterval; }
};

TEST_F(MoodTest, EnteringAMoodSetsThePaceFirstAndDropsTheBacklog) {
  // "Dummy" never spends the decision timer, so these ticks pile up a backlog that a mood would
  // otherwise work off in a burst on entry.
  for (int i = 0; i < 600; ++i) Tick();  // ten seconds in "Dummy"
  ASSERT_GT(ai->decisionTimer, 9.0f);

  struct Case {
    int mode;
    float base;
    float jitter;
  };
  const Case cases[] = {
      {4, 10.0f / 60.0f, 2.0f / 60.0f}, {5, 6.0f / 60.0f, 1.0f / 60.0f}, {6, 3.0f / 60.0f, 1.0f / 60.0f}};
  for (const Case& c : cases) {
    // Going back through "Dummy" makes each mood a fresh entry, and the 60 ticks give it a second
    // of backlog to drop.
    ai->SetMode(ModeDummy);
    for (int i = 0; i < 60; ++i) Tick();
    // The count is taken before SetMode because the change of state happens inside that call. Any
    // draw made on entry would show up in the last check.
    const std::int32_t draws = GetChanceState().counter;
    ai->SetMode(c.mode);
    EXPECT_EQ(ai->GetStateName(), "Neutral");
    EXPECT_FLOAT_EQ(ai->baseInterval, c.base);
    EXPECT_FLOAT_EQ(ai->intervalJitter, c.jitter);
    // The first interval is the bare base, without jitter, which agrees with no draw having been
    // made yet.
    EXPECT_FLOAT_EQ(ai->decisionInterval, c.base);
    EXPECT_EQ(ai->decisionTimer, 0.0f);
    EXPECT_EQ(GetChanceState().counter, draws) << "mode " << c.mode << " decided on entry with no time";
  }
}

TEST_F(MoodTest, TheIntervalNeverFallsBelowOneTick) {
  ai->SetMode(ModeMoodFast);
  // With a base of 0 only the jitter is left to form the interval, so the lower bound of one tick
  // has to come from the guard.
  ai->baseInterval = 0.0f;
  ai->intervalJitter = 0.5f;
  const char* opponentStates[] = {"Idle", "WalkForward", "WalkBackward", "Attack", "Hitstun_Medium"};
  for (int i = 0; i < 300; ++i) {
    AttackAt(i % 12);
    // The state changes every 7 ticks while the attack frame runs from 0 to 11. Tick 23, for
    // example, pairs frame 11 with "Attack". SetState comes second so that the named state is the
    // one that stands.
    SetState(*attacker, opponentStates[(i / 7) % 5]);
    Tick();
    ASSERT_GE(ai->decisionInterval, FixedStep) << "tick " << i << " in " << ai->GetStateName();
  }
}

TEST_F(MoodTest, TheDecisionLoopIsCapped) {
  struct Case {
    const char* name;
    float timer;
    float interval;
  };
  // A huge backlog, and an interval of 0 written past the guards.
  const Case cases[] = {{"backlog", 1e6f, 3.0f / 60.0f}, {"zero interval", 1.0f, 0.0f}};
  for (const Case& c : cases) {
    for (int m : {ModeMoodSlow, ModeMoodFast}) {
      ai->SetMode(ModeDummy);
      ai->SetMode(m);
      for (const char* state : {"Neutral", "Aggro", "Fearful", "Advantage", "Disadvantage"}) {
        ai->SetMode(ModeDummy);
        ai->SetMode(m);
        ai->aggression = 3.0f;
        ai->fear = 3.0f;
        // SetMode lands in "Neutral", so the state under test is forced afterwards. The timer and
        // interval follow the mode change, since entering a mood resets both.
        ai->behavior->SetState(state);
        ai->decisionTimer = c.timer;
        ai->decisionInterval = c.interval;
        ai->Update(0.0f);  // a fresh budget for the tree pass
        // Counting starts after Update, so only draws made by the tree pass are held against the
        // limit.
        const std::int32_t draws = GetChanceState().counter;
        ai->behavior->Update();
        // At most a handful of draws per decision.
        EXPECT_LE(GetChanceState().counter - draws, MaxDecisionsPerTick * 6) << c.name << ", " << state;
        // The backlog must be gone after a single pass: what the cap leaves undone is dropped, not
        // saved for later passes.
        EXPECT_LT(ai->decisionTimer, 1.0f) << c.name << ", " << state;
      }
    }
  }
}

TEST_F(MoodTest, NeutralDecisionsTable) {
  struct Case {
    const char* opponentState;
    const char* ownState;
    float dummyX;
    float aggression;
    float fear;
    const char* expectedState;
    Answer expected;  // Other: not checked
  };
  // The last row shows the priority: with aggression and fear both at 6, fear wins.
  const Case cases[] = {
      {"Hitstun_Medium", "Idle", 160, 0, 0, "Advantage", Answer::Other},
      {"Idle", "Hitstun_Medium", 160, 0, 0, "Disadvantage", Answer::Other},
      // An attack out of reach but near: the opponent is open.
      {"Attack", "Idle", 400, 0, 0, "Advantage", Answer::Other},
      // An attack in reach: block it.
      {"Attack", "Idle", 160, 0, 0, "Neutral", Answer::Back},
      {"Idle", "Idle", 160, 6, 0, "Aggro", Answer::Other},
      {"Idle", "Idle", 160, 0, 6, "Fearful", Answer::Other},
      {"Idle", "Idle", 160, 6, 6, "Fearful", Answer::Other},
  };
  for (const Case& c : cases) {
    ResetWorld();
    MakeFight();
    ai->SetMode(ModeMoodFast);
    ai->aggression = c.aggression;
    ai->fear = c.fear;
    PlaceDummy(c.dummyX);
    AttackAt(4);
    SetState(*attacker, c.opponentState);
    // The attack frame is written again after SetState, so that frame 4 is what the decision sees.
    if (std::string(c.opponentState) == "Attack") AttackAt(4);
    SetState(*dummy, c.ownState);
    // One decision is enough to leave "Neutral" but gives the new state no time to move on, so the
    // state read below is the direct result.
    GiveOneDecision();
    ai->behavior->Update();
    EXPECT_EQ(ai->GetStateName(), c.expectedState) << c.opponentState << " / " << c.ownState << " at " << c.dummyX;
    if (c.expected != Answer::Other) {
      EXPECT_EQ(Current(), c.expected) << c.opponentState << " / " << c.ownState;
    }
  }
}

TEST_F(MoodTest, AdvantageAndDisadvantageEndBackInNeutral) {
  ai->SetMode(ModeMoodFast);
  ai->behavior->SetState("Disadvantage");
  // The dummy's own stun holds it in "Disadvantage". The state ends on the first decision after
  // stunFrames reaches 0.
  dummy->stunFrames = 5;
  GiveOneDecision();
  ai->behavior->Update();
  EXPECT_EQ(ai->GetStateName(), "Disadvantage");
  EXPECT_GT(ai->fear, 0.0f);
  dummy->stunFrames = 0;
  GiveOneDecision();
  ai->behavior->Update();
  EXPECT_EQ(ai->GetStateName(), "Neutral");

  ai->behavior->SetState("Advantage");
  // "Advantage" is tied to the frame counter of the opponent's state: a decision at frame 3 stays,
  // one at frame 6 goes back to "Neutral".
  attacker->states->layers[0].frameCounter = 3;
  GiveOneDecision();
  ai->behavior->Update();
  EXPECT_EQ(ai->GetStateName(), "Advantage");
  attacker->states->layers[0].frameCounter = 6;
  GiveOneDecision();
  ai->behavior->Update();
  EXPECT_EQ(ai->GetStateName(), "Neutral");
}

// A long run against a scripted opponent: every mood is visited, nothing
// hangs, and the same start gives the same frames.
TEST_F(MoodTest, ALongScriptedRunIsDeterministicAndVisitsEveryMood) {
  auto once = [this](std::set<std::string>& visited) {
    // Both runs must start from a reset world, or the second would carry on with the first one's
    // chance state and frame count.
    ResetWorld();
    MakeFight();
    ai->SetMode(ModeMoodFast);
    auto script = [this](int i) {
      // Each phase lasts 150 ticks and a round 900, so 3000 ticks give three full rounds and the
      // first two phases of a fourth.
      const int phase = (i / 150) % 6;
      const char* theirs[] = {"WalkBackward", "Idle", "Hitstun_Medium", "Attack", "WalkForward", "Idle"};
      const char* mine[] = {"Idle", "Blockstun_Medium", "Idle", "Idle", "Idle", "Hitstun_Medium"};
      if (std::string(theirs[phase]) == "Attack") {
        AttackAt(i % 18);
      } else {
        SetState(*attacker, theirs[phase]);
        attacker->states->layers[0].frameCounter = i % 150;
      }
      SetState(*dummy, mine[phase]);
      // Stun counts down from 150 to 1 within its phase and is cleared on the first tick of the
      // next one.
      dummy->stunFrames = phase == 5 ? 150 - i % 150 : 0;
      attacker->stunFrames = phase == 2 ? 150 - i % 150 : 0;
      // In the attack phase the dummy jumps between 160, 360 and 560 on successive ticks. As 18 is
      // a multiple of 3, each attack frame always meets the same position: frame 4 falls on 360.
      PlaceDummy(phase == 3 ? 160.0f + static_cast<float>(i % 3) * 200.0f : 300.0f);
    };
    std::vector<int> pressed;
    for (int i = 0; i < 3000; ++i) {
      script(i);
      Tick();
      visited.insert(ai->GetStateName());
      int word = 0;
      // Each held cell sets the bit of its index, so cells 0 and 2 give 5. Resting cells hold -1
      // and count as not pressed.
      for (int c = 0; c < InputCellCount; ++c) word |= (ai->inputFrame.cells[c].state > 0 ? 1 : 0) << c;
      pressed.push_back(word);
    }
    return pressed;
  };
  std::set<std::string> first;
  std::set<std::string> second;
  const std::vector<int> a = once(first);
  const std::vector<int> b = once(second);
  EXPECT_EQ(a, b);
  for (const char* mood : {"Neutral", "Aggro", "Fearful", "Advantage", "Disadvantage"}) {
    EXPECT_TRUE(first.count(mood)) << mood << " never visited";
  }
}

}  // namespace
