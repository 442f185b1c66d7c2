// Action selection: candidates, priorities and ties, the input buffer, the
// grit-guard button and the "ChangeAction" listener.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "Fight/ActionSelection.h"
#include "FightTestSupport.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"

namespace FightTest {
namespace {

using ECS::Fight::ActionData;

// Drives a two-fighter fight with input words and checks which move player 1 picks, buffers, drops
// or cancels into. Several tests start a move with one tick, press something else while the
// fighter is busy, and then read the fighter's fields. SetUp gives each test a new fight that has
// already run 20 ticks without input, so the first word a test sends can be matched at once. Tests
// that build further fights replace the harness, so nothing pointing into the old fighters may be
// used afterwards.
class ActionSelection : public FightFixture {
 protected:
  // Far apart: nothing the tests start can reach the other fighter.
  void SetUp() override {
    FightFixture::SetUp();
    MakeFight(-500.0f, 500.0f);
  }

  // Turns the candidate keys into move names and sorts them, so comparisons check which moves are
  // candidates and not their order.
  std::vector<std::string> CandidateNames() {
    std::vector<std::string> names;
    for (const auto& key : P1().candidates) names.push_back(P1().data.moves.FindByKey(key)->name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ActionSelection, HighestPriorityWinsAndTiesGoToTheLaterKey) {
  struct Case {
    std::uint32_t word;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {A, "Jab"},
      {B, "Kick"},
      {Down | B, "LowKick"},  // Kick and LowKick both match at 2: the lower stick value wins
      {Down | D, "Breaker"},  // Special (3) is cancel-only, Costly (1) unaffordable
      {Right | A, "Lunge"},   // Jab and Lunge at 1: Lunge's stick comes later
      {Right, "WalkForward"},
      {Left, "WalkBackward"},
      {C, "GGBegin"},
  };
  for (const Case& c : cases) {
    // A new fight for each word, so a move started by one case cannot keep the fighter busy in the
    // next.
    MakeFight(-500.0f, 500.0f);
    std::string chosen;
    // Keeps the last move other than Idle that is sent to player 1. If none is sent, chosen stays
    // empty and the comparison fails.
    EventSender::Get().AddListener(
        EventNames::ChangeAction,
        [&](const Event& e) {
          const auto* action = std::any_cast<ActionData>(&e.payload);
          if (action && action->player == 1 && action->moveName != "Idle") {
            chosen = action->moveName;
          }
        },
        true);
    Tick(c.word);
    EXPECT_EQ(chosen, c.expected) << "word " << c.word;
  }
}

TEST_F(ActionSelection, CandidatesFollowConditionCancelOptionsAndStamina) {
  using Names = std::vector<std::string>;
  // Must stay in alphabetical order, because CandidateNames returns sorted names.
  const Names free = {"Breaker", "GGBegin", "Idle", "Jab", "Kick", "LowKick", "Lunge", "WalkBackward", "WalkForward"};
  struct Case {
    int condition;
    std::vector<std::pair<std::string, int>> options;
    float stamina;
    Names expected;
  };
  // An option counts only while its number equals the fighter's condition: with Jab at 2 and Kick
  // at 3, condition 2 offers just Jab. Special is listed for both 3 and 4, and both entries have
  // to be kept for the two cases to pass.
  const std::vector<Case> cases = {
      {0, {}, 100.0f, free},
      {1, {{"Jab", 1}, {"Kick", 1}}, 100.0f, {}},  // busy: nothing at all
      {2, {{"Jab", 2}, {"Kick", 3}}, 100.0f, {"Jab"}},
      {3, {{"Special", 3}, {"Special", 4}}, 100.0f, {"Special"}},  // cancel-only moves through options
      {4, {{"Special", 3}, {"Special", 4}}, 100.0f, {"Special"}},
      {3, {{"Costly", 3}}, 100.0f, {}},  // still unaffordable
      {3, {{"Costly", 3}}, 250.0f, {"Costly"}},
      {0,
       {{"Special", 0}},
       100.0f,
       [&] {
         // In condition 0 an option adds to the free moves instead of replacing them.
         Names n = free;
         n.push_back("Special");
         std::sort(n.begin(), n.end());
         return n;
       }()},
  };
  for (const Case& c : cases) {
    P1().condition = c.condition;
    // The same fighter serves all cases, so options left from the previous one have to go first.
    P1().cancelOptions.clear();
    for (const auto& [name, when] : c.options) P1().cancelOptions.emplace(name, when);
    // Raised so that the 250 of the Costly case stays within the maximum.
    P1().data.stamina.maximum = 300.0f;
    P1().data.stamina.current = c.stamina;
    ECS::Fight::BuildCandidateList(P1());
    EXPECT_EQ(CandidateNames(), c.expected) << "condition " << c.condition;
  }
}

TEST_F(ActionSelection, PressDuringStartupIsBufferedAndPerformedWhenFree) {
  Tick(A);  // Jab: 12 frames, busy throughout without whiff cancels
  ASSERT_EQ(P1().GetBaseStateName(), "Attack");
  Tick(0, 0, 4);
  Tick(B);
  ASSERT_NE(P1().bufferedMove, nullptr);
  EXPECT_EQ(P1().bufferedMove->name, "Kick");
  // With the Jab's tick, the 4 empty ones and the Kick's, this makes 13 ticks, and the Jab is
  // still running after them.
  Tick(0, 0, 7);
  EXPECT_EQ(P1().GetBaseStateName(), "Attack");
  Tick();  // the Jab ends; the fighter is free from the next selection on
  Tick();
  EXPECT_EQ(P1().GetBaseStateName(), "Attack");
  // The base state is Attack for the Jab as well, so only the move's name shows that the Kick has
  // taken over.
  EXPECT_EQ(P1().data.currentMove->name, "Kick");
  EXPECT_EQ(P1().bufferedMove, nullptr);
}

TEST_F(ActionSelection, BufferedMoveAgesOutAfterTheWindow) {
  // Shortens the window to 4 ticks: the Kick is still buffered after 4 further ticks and gone
  // after the fifth, long before the Jab ends.
  GetInputMacroCheckMax() = 4;
  Tick(A);
  Tick(B);
  ASSERT_NE(P1().bufferedMove, nullptr);
  Tick(0, 0, 4);
  EXPECT_NE(P1().bufferedMove, nullptr);
  Tick();
  EXPECT_EQ(P1().bufferedMove, nullptr);
  // Runs well past the Jab's end, where a Kick still in the buffer would have started.
  Tick(0, 0, 12);
  EXPECT_EQ(P1().data.currentMove->name, "Jab") << "the aged-out Kick never came";
}

TEST_F(ActionSelection, PriorityZeroIsNeverBuffered) {
  Tick(A);
  // C and Right choose GGBegin and WalkForward when the fighter is free. Pressed during the Jab,
  // neither may be kept for later.
  Tick(C);
  Tick(Right);
  EXPECT_EQ(P1().bufferedMove, nullptr);
}

TEST_F(ActionSelection, ClearedHistoryDropsTheBufferedMove) {
  Tick(A);
  Tick(B);
  ASSERT_NE(P1().bufferedMove, nullptr);
  InputDevice::Get(1).ClearHistory();
  // The drop is looked for after a tick, so ClearHistory itself need not reach the fighter.
  Tick();
  EXPECT_EQ(P1().bufferedMove, nullptr);
}

TEST_F(ActionSelection, WindowZeroDropsTheBufferOnTheNextTick) {
  Tick(A);
  Tick(B);
  ASSERT_NE(P1().bufferedMove, nullptr);
  // Changed only after the Kick is buffered, so a move already held is measured against the new
  // window.
  GetInputMacroCheckMax() = 0;
  Tick();
  EXPECT_EQ(P1().bufferedMove, nullptr);
}

TEST_F(ActionSelection, BufferedMoveDoesNotAgeInHitstop) {
  Tick(A);
  Tick(B);
  ASSERT_NE(P1().bufferedMove, nullptr);
  const int age = P1().bufferedAge;
  // Five frames outlast the 3 ticks below, so the fighter is in hitstop for all of them.
  P1().hitstopFrames = 5;
  P1().states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  Tick(0, 0, 3);
  EXPECT_EQ(P1().bufferedAge, age);
}

TEST_F(ActionSelection, HitstopSuppressesSendingAndConsuming) {
  P1().inHitstop = true;
  Tick(A);
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
  EXPECT_EQ(P1().bufferedMove, nullptr) << "free fighters do not buffer";
  // The press must stay unconsumed, or it could not start the Jab once hitstop is over.
  InputCell* cell = InputDevice::Get(1).FindPress(INPUT_A);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->consumed);
  P1().inHitstop = false;
  // No button is down in this tick, so the Jab can come only from the earlier press.
  Tick();
  EXPECT_EQ(P1().data.currentMove->name, "Jab") << "the press is still in the window";
}

TEST_F(ActionSelection, GritGuardFallbackConsumesTheCCell) {
  // C held from before: no press to match, but down within the window.
  Tick(C);
  ASSERT_EQ(P1().GetBaseStateName(), "GGBegin");
  // Puts the fighter back to free while C stays down, so the next tick brings a held button and
  // not a new press.
  P1().states->SetState("Idle");
  P1().gritGuard = false;
  Tick(C);
  EXPECT_EQ(P1().GetBaseStateName(), "GGBegin");
  const auto& newest = InputDevice::Get(1).history.back();
  EXPECT_TRUE(newest.cells[static_cast<std::size_t>(InputCellIndex(INPUT_C))].consumed);
}

// The moves an attack's "CancelOption" events open, in clip order.
std::vector<std::string> CancelTargets(const ECS::Fight::FightMove& move) {
  std::vector<std::string> names;
  for (const auto& list : move.GetAnimation().eventLists) {
    if (!list) continue;
    for (const auto& [tag, args] : *list) {
      // Events without arguments, or whose first argument is not a string, give null here and are
      // skipped below.
      const std::string* name = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
      if (tag != ECS::Render::Animation::AnimEventTag::CancelOption || !name) continue;
      // A move opened by several events is listed once, at its first place.
      if (std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
    }
  }
  return names;
}

// A directional cancel is naturally pressed during the hit's hitstop, and
// the stick let go before the cancel opens: the move pressed comes out, not
// the same button's neutral move.
TEST_F(ActionSelection, DirectionalCancelPressedInHitstopComesOutAsPressed) {
  std::vector<std::string> tried;
  for (const char* character : {"Boxer", "Kickboxer"}) {
    MakeShippedFight(character, -100.0f, "Boxer", 100.0f);
    // A copy, because the fights built inside the loop destroy the fighter whose registry this
    // was.
    const ECS::Fight::MoveRegistry moves = P1().data.moves;
    for (const auto& [key, first] : moves.byKey) {
      if (!first.isAttack || first.inputPriority <= 0) continue;
      for (const std::string& name : CancelTargets(first)) {
        const ECS::Fight::FightMove* target = P1().data.moves.FindByName(name);
        ASSERT_NE(target, nullptr) << name;
        if (StickFor(target->stickReq, false) == 0) continue;  // no stick to let go of
        // The target belongs to the current fight, which the innermost loop replaces, so the words
        // needed from it are worked out before that.
        const std::uint32_t press = PressFor(*target, false);
        const std::uint32_t button = press & (A | B | C | D);
        for (const std::uint32_t afterwards : {button, 0u}) {
          const std::string what = first.name + " -> " + name + (afterwards ? ", button held" : ", all let go");
          MakeShippedFight(character, -100.0f, "Boxer", 100.0f);
          Tick(PressFor(first, false));
          // Has to be asked right after the press, since the next tick clears the events.
          ASSERT_TRUE(Happened("move:1:" + first.name)) << what;
          int waited = 0;
          while (!P1().inHitstop && waited++ < 60) Tick();
          ASSERT_TRUE(P1().inHitstop) << what << ": no hit";
          Tick(press, 0, 2);
          ASSERT_TRUE(P1().inHitstop) << what << ": the stick must be let go during hitstop";
          std::string next;
          // Stops at the first tick in which player 1 starts a move. The prefix "move:1:" has 7
          // characters, so "move:1:Axe Kick" leaves "Axe Kick".
          for (int t = 0; t < 60 && next.empty(); ++t) {
            Tick(afterwards);
            for (const std::string& e : harness->tickEvents) {
              if (e.rfind("move:1:", 0) == 0) next = e.substr(7);
            }
          }
          EXPECT_EQ(next, name) << what;
          tried.push_back(first.name + " -> " + name);
        }
      }
    }
  }
  // The loops above skip whatever does not fit and would pass with nothing tried, so these pairs
  // must have been among those tested.
  for (const char* named : {"Cross -> Iron Sway", "Teep -> Axe Kick", "Jab -> Liver Hook", "Body Jab -> Liver Hook"}) {
    EXPECT_NE(std::find(tried.begin(), tried.end(), named), tried.end()) << named;
  }
}

TEST_F(ActionSelection, ChangeActionReachesOnlyItsPlayer) {
  // The last value names the player. No tick runs in this test, so the listeners have to act
  // during Send.
  Event::EventWithPayload(EventNames::ChangeAction, 0, ActionData{"WalkForward", false, 2}).Send();
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
  EXPECT_EQ(P2().GetBaseStateName(), "WalkForward");
  // Another payload type is reported and ignored.
  Event::EventWithPayload(EventNames::ChangeAction, 0, 5).Send();
  // A name that player 1 has no move for must leave the fighter in Idle.
  Event::EventWithPayload(EventNames::ChangeAction, 0, ActionData{"NoSuchMove", true, 1}).Send();
  EXPECT_EQ(P1().GetBaseStateName(), "Idle");
}

}  // namespace
}  // namespace FightTest
