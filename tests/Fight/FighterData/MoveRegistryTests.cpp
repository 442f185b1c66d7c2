// Move keys, the registry's order and messages, frame summaries and the
// queries made of moves during play.
#include <gtest/gtest.h>

#include <climits>

#include "Fight/FightMove.h"
#include "Fight/FighterData.h"
#include "Fight/MoveRegistry.h"
#include "FighterDataTestSupport.h"

namespace {

using namespace FighterDataTest;
using ECS::Fight::FighterData;
using ECS::Fight::FightMove;
using ECS::Fight::MoveInputKey;
using ECS::Fight::MoveRegistry;

// Extra defaults to 0, as in the key made from the Dash move below. Exclusivity and cost keep the
// struct's own defaults, which is enough here because the order value does not depend on them.
MoveInputKey Key(int priority, int button, int stick, int extra = 0) {
  MoveInputKey key;
  key.inputPriority = priority;
  key.buttonReq = button;
  key.stickReq = stick;
  key.extra = extra;
  return key;
}

// The move is neither cancel-exclusive nor costly. The default clip has one frame and no events,
// so a test that passes a longer clip can later tell the two moves apart by their frame count.
FightMove Move(const std::string& name, int priority, ButtonReq button, StickReq stick,
               const AnimationClip& clip = ClipWithEvents(1, {})) {
  return FightMove(name, clip, true, false, button, stick, priority, 0.0f);
}

// Registers the move under the key derived from it, as a caller must, and returns what the
// registry printed meanwhile. An empty string means the move was taken; a refusal is only seen as
// text, so tests that need the move in place assert on "".
std::string Register(MoveRegistry& registry, const FightMove& move) {
  testing::internal::CaptureStdout();
  ECS::Fight::RegisterMove(registry, move.GetName(), ECS::Fight::GetMoveInputKey(move), move);
  return testing::internal::GetCapturedStdout();
}

TEST(MoveInputKeyTest, OrderValueWrapsAt32BitsWithoutOverflow) {
  struct Case {
    MoveInputKey key;
    std::int32_t expected;
  };
  // The expected values follow priority * 100000000 + button * 100000 + stick * 1000 + extra,
  // reduced to a signed 32-bit number. Priority 1, button 19, stick 23 gives 100000000 + 1900000 +
  // 23000 = 101923000. Priority 43 gives 4300000000, and taking away 2^32 (4294967296) leaves
  // 5032704. With priority 25 the sum is 2500703000, which wraps to the negative -1794264296.
  const Case cases[] = {
      {Key(0, 0, 0), 0},
      {Key(1, 0, 0), 100000000},
      {Key(1, 19, 23), 101923000},
      {Key(-1, 19, 0), -98100000},
      {Key(21, 19, 23, 999), 2101923999},
      {Key(-21, 0, 0), -2100000000},
      // Past -21..21 the value wraps (the signed product would overflow).
      {Key(22, 0, 0), -2094967296},
      {Key(-22, 0, 0), 2094967296},
      {Key(43, 0, 0), 5032704},
      {Key(25, 7, 3), -1794264296},
      {Key(INT_MAX, INT_MAX, INT_MAX, INT_MAX), 2047382647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.key.OrderValue(), c.expected)
        << "priority " << c.key.inputPriority << " button " << c.key.buttonReq << " stick " << c.key.stickReq;
  }
}

TEST(MoveInputKeyTest, KeysAreTheSameExactlyWhenTheirOrderValuesAre) {
  MoveRegistry registry;
  // Priority 43 is used because its order value wraps to the small 5032704, which other field
  // values can also add up to.
  ASSERT_EQ(Register(registry, Move("Wrapped", 43, ButtonReq::A, StickReq::Neutral)), "");
  // Priority 43 wraps onto a key that no real move has; a lookup by any key
  // with the same order value finds it, whatever its exclusivity or cost.
  MoveInputKey alias = Key(0, 50, 32, 704);
  // Exclusivity and cost are set to values the stored key does not have, so the lookup would fail
  // if either took part in the comparison.
  alias.cancelExclusive = true;
  alias.resourceReq = 40.0f;
  ASSERT_NE(registry.FindByKey(alias), nullptr);
  EXPECT_EQ(registry.FindByKey(alias)->GetName(), "Wrapped");
  // One stick step adds 1000, giving 5033704, so even a key with the same priority and button
  // misses.
  EXPECT_EQ(registry.FindByKey(Key(43, 0, 1)), nullptr);
}

TEST(MoveInputKeyTest, KeyCarriesTheMovesRequirements) {
  // Not the usual helper, because this move must be exclusive and have a cost: each field gets a
  // value that a default could not produce by accident.
  FightMove move("Dash", ClipWithEvents(1, {}), false, true, ButtonReq::D, StickReq::AnyForward, 4, 12.5f);
  const MoveInputKey key = ECS::Fight::GetMoveInputKey(move);
  EXPECT_EQ(key.buttonReq, static_cast<int>(ButtonReq::D));
  EXPECT_EQ(key.stickReq, static_cast<int>(StickReq::AnyForward));
  EXPECT_EQ(key.extra, 0);
  EXPECT_TRUE(key.cancelExclusive);
  EXPECT_FLOAT_EQ(key.resourceReq, 12.5f);
  EXPECT_EQ(key.inputPriority, 4);
}

// The moves go in out of order, so the expected list can only come from the map's ordering. A
// button step weighs 100000 and a stick step 1000, which is why "P2 B" comes before "P2 A Down"
// although its stick is neutral. Hidden has a negative order value and so ends up last, behind
// everything that input can pick.
TEST(MoveRegistryTest, ByKeyRunsFromHighestPriorityThenHigherButtonThenHigherStick) {
  MoveRegistry registry;
  Register(registry, Move("P3", 3, ButtonReq::A, StickReq::Neutral));
  Register(registry, Move("P1", 1, ButtonReq::A, StickReq::Neutral));
  Register(registry, Move("P2 A", 2, ButtonReq::A, StickReq::Neutral));
  Register(registry, Move("P2 B", 2, ButtonReq::B, StickReq::Neutral));
  Register(registry, Move("P2 A Down", 2, ButtonReq::A, StickReq::Down));
  Register(registry, Move("Hidden", -1, ButtonReq::None, StickReq::Neutral));

  std::vector<std::string> byKey;
  for (const auto& [key, move] : registry.byKey) byKey.push_back(move.GetName());
  EXPECT_EQ(byKey, (std::vector<std::string>{"P3", "P2 B", "P2 A Down", "P2 A", "P1", "Hidden"}));

  std::vector<std::string> byName;
  for (const auto& [name, move] : registry.byName) byName.push_back(name);
  // Ascending bytes: capitals before lower case.
  EXPECT_EQ(byName, (std::vector<std::string>{"Hidden", "P1", "P2 A", "P2 A Down", "P2 B", "P3"}));
}

TEST(MoveRegistryTest, TakenNamesAndKeysKeepTheFirstMoveAndSaySo) {
  struct Case {
    const char* what;
    FightMove second;
    std::string message;
  };
  // Only a move whose name and key are both taken gets the "already exists" message. If just one
  // of them is taken, the registry reports a mismatch. In all three cases the newcomer is refused.
  const Case cases[] = {
      {"same key, new name", Move("Other Jab", 1, ButtonReq::A, StickReq::Neutral), "MOVEREGISTER MISMATCH \n"},
      {"same name, same key", Move("Jab", 1, ButtonReq::A, StickReq::Neutral), "Move already exists:Jab\n"},
      {"same name, new key", Move("Jab", 2, ButtonReq::B, StickReq::Neutral), "MOVEREGISTER MISMATCH \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoveRegistry registry;
    // Three frames against the newcomer's one: the frame count shows later which of the two "Jab"
    // moves the registry holds.
    const FightMove first = Move("Jab", 1, ButtonReq::A, StickReq::Neutral, ClipWithEvents(3, {}));
    ASSERT_EQ(Register(registry, first), "");
    EXPECT_EQ(Register(registry, c.second), c.message);
    // A refused move must not slip into just one of the maps. "Jab" with priority 2 and button B
    // has a free key, so byKey would grow to 2 if the maps were filled independently.
    ASSERT_EQ(registry.byName.size(), 1u);
    ASSERT_EQ(registry.byKey.size(), 1u);
    EXPECT_EQ(registry.FindByName("Jab")->GetAnimation().frames.size(), 3u);
    EXPECT_EQ(registry.FindByName("Other Jab"), nullptr);
  }
}

// A change made through one pointer does not show through the other. Code that edits a registered
// move, or relies on a value cached in it such as the reach, has to stay with the same map.
TEST(MoveRegistryTest, BothMapsHoldTheirOwnCopy) {
  MoveRegistry registry;
  const FightMove move = Move("Jab", 1, ButtonReq::A, StickReq::Neutral);
  Register(registry, move);
  FightMove* byName = registry.FindByName("Jab");
  FightMove* byKey = registry.FindByKey(ECS::Fight::GetMoveInputKey(move));
  ASSERT_NE(byName, nullptr);
  ASSERT_NE(byKey, nullptr);
  EXPECT_NE(byName, byKey);
}

// Each frame belongs to exactly one phase, so startup, active and recovery add up to the clip's
// length in every case here.
TEST(MoveFrameSummaryTest, CountsFramesByTheirPhase) {
  using Tag = AnimEventTag;
  struct Case {
    const char* what;
    AnimationClip clip;
    ECS::Fight::MoveFrameSummary expected;
  };
  const Event makeActive{Tag::MakeActive, {}};
  const Event beginRecovery{Tag::BeginRecovery, {}};
  // Events sit on frame indexes counted from 0. With active on 4 and recovery on 6 of 10 frames,
  // frames 0 to 3 are startup, 4 and 5 active, 6 to 9 recovery: 4, 2, 4. When both tags share a
  // frame, recovery wins and active stays 0. Reopening on frame 8 adds frames 8 and 9 to the
  // active count, making 4 active and 2 recovery. Stun may be set before the active frame, as 14
  // on frame 1 is, but it shows only if the move becomes active at some point.
  const Case cases[] = {
      {"active on 4, recovery on 6", ClipWithEvents(10, {{4, {makeActive}}, {6, {beginRecovery}}}), {4, 2, 4, 0, 0, 0}},
      {"never active: no stun shown, counter hitstun kept",
       ClipWithEvents(10, {{2, {{Tag::Hitstun1, {15}}, {Tag::Blockstun1, {9}}, {Tag::CounterHitstun, {20}}}}}),
       {10, 0, 0, 0, 0, 20}},
      {"the first stun values win",
       ClipWithEvents(8, {{1, {{Tag::Hitstun1, {14}}, {Tag::Hitstun1, {99}}}},
                          {3, {makeActive, {Tag::Blockstun1, {10}}}},
                          {5, {beginRecovery, {Tag::Hitstun1, {50}}, {Tag::Blockstun1, {60}}}}}),
       {3, 2, 3, 14, 10, 0}},
      {"active and recovery on one frame", ClipWithEvents(5, {{2, {makeActive, beginRecovery}}}), {2, 0, 3, 0, 0, 0}},
      {"a second active window",
       ClipWithEvents(10, {{4, {makeActive}}, {6, {beginRecovery}}, {8, {makeActive}}}),
       {4, 4, 2, 0, 0, 0}},
      {"no frames", AnimationClip(), {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = ECS::Fight::ComputeMoveFrameData(c.clip);
    EXPECT_EQ(s.startup, c.expected.startup);
    EXPECT_EQ(s.active, c.expected.active);
    EXPECT_EQ(s.recovery, c.expected.recovery);
    EXPECT_EQ(s.hitstun, c.expected.hitstun);
    EXPECT_EQ(s.blockstun, c.expected.blockstun);
    EXPECT_EQ(s.counterHitstun, c.expected.counterHitstun);
  }
}

TEST(MoveQueryTest, DamageCancelAndBlockQueriesReadTheFirstEvent) {
  using Tag = AnimEventTag;
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::vector<Event>>> events;
    int damage, counterDamage;
    bool cancelable, unblockable;
  };
  // A cancel option counts when its second argument is 2 or 3, but not when it is 1. Only the
  // first option is looked at, so a 1 on frame 1 hides the 2 on frame 2. Damage works the same
  // way: 8 on frame 1 stands and 30 on frame 2 is ignored.
  const Case cases[] = {
      {"nothing", {}, 0, 0, false, false},
      {"first damage",
       {{1, {{Tag::Damage1, {8}}, {Tag::CounterDamage, {12}}}}, {2, {{Tag::Damage1, {30}}}}},
       8,
       12,
       false,
       false},
      {"cancel after performing", {{1, {{Tag::CancelOption, {std::string("Cross"), 2}}}}}, 0, 0, true, false},
      {"cancel on hit", {{1, {{Tag::CancelOption, {std::string("Cross"), 3}}}}}, 0, 0, true, false},
      {"busy-only cancel, later open one ignored",
       {{1, {{Tag::CancelOption, {std::string("Cross"), 1}}}}, {2, {{Tag::CancelOption, {std::string("Jab"), 2}}}}},
       0,
       0,
       false,
       false},
      {"unblockable", {{1, {{Tag::HitType, {std::string("Unblockable")}}}}}, 0, 0, false, true},
      {"only the first hit type counts",
       {{1, {{Tag::HitType, {std::string("Low")}}}}, {2, {{Tag::HitType, {std::string("Unblockable")}}}}},
       0,
       0,
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Three frames are enough to hold the events above, which sit on frames 1 and 2.
    const FightMove move = Move("M", 1, ButtonReq::A, StickReq::Any, ClipWithEvents(3, c.events));
    EXPECT_EQ(ECS::Fight::GetMoveDamage(move, false), c.damage);
    EXPECT_EQ(ECS::Fight::GetMoveDamage(move, true), c.counterDamage);
    EXPECT_EQ(ECS::Fight::IsMoveCancelable(move), c.cancelable);
    EXPECT_EQ(move.IsUnblockable(), c.unblockable);
  }
}

TEST(MoveQueryTest, UnblockableAlsoFromTheAttackData) {
  FightMove move = Move("M", 1, ButtonReq::A, StickReq::Any);
  EXPECT_FALSE(move.IsUnblockable());
  // The clip has no hit type event, so the answer can only come from the attack data. Either
  // source alone makes the move unblockable.
  move.attackData.hitType = ECS::Fight::HitType::Unblockable;
  EXPECT_TRUE(move.IsUnblockable());
}

TEST(MoveQueryTest, ReachIsTheFrontOfTheFirstAttackBoxAndIsCached) {
  using Tag = AnimEventTag;
  FightMove move = Move("M", 1, ButtonReq::A, StickReq::Any,
                        ClipWithEvents(4, {{2, {{Tag::AdjustAttackBox, {0, 60.0f, 40.0f, -100.0f, 10.0f}}}},
                                           {3, {{Tag::AdjustAttackBox, {1, 500.0f, 40.0f, 0.0f, 0.0f}}}}}));
  // Half of the box's 60 added to its offset of -100 gives -70, and the reach is that distance
  // without its sign, 70. The box on frame 3 would reach much further and must not count.
  EXPECT_FLOAT_EQ(ECS::Fight::GetMoveReach(move), 70.0f);
  EXPECT_FLOAT_EQ(move.attackData.reach, 70.0f);
  // With the events gone, the second call can only answer from attackData.reach. Whoever edits a
  // clip's boxes after the first query therefore still gets the old reach.
  move.GetAnimation().eventLists.clear();
  EXPECT_FLOAT_EQ(ECS::Fight::GetMoveReach(move), 70.0f);

  FightMove noBox = Move("N", 1, ButtonReq::A, StickReq::Any);
  EXPECT_FLOAT_EQ(ECS::Fight::GetMoveReach(noBox), 0.0f);
  EXPECT_FLOAT_EQ(noBox.attackData.reach, 0.0f);
}

TEST(FighterDataTest, CurrentMoveQueriesFollowTheMoveAndCopies) {
  using Tag = AnimEventTag;
  FighterData data;
  // A record without a current move must answer with null and zeros, since these queries are made
  // whether or not a move is running.
  EXPECT_EQ(ECS::Fight::GetCurrentMove(data), nullptr);
  EXPECT_EQ(ECS::Fight::GetCurrentTotalFrames(data), 0);
  EXPECT_FLOAT_EQ(ECS::Fight::GetCurrentReach(data), 0.0f);

  const auto clip =
      ClipWithEvents(12, {{1, {{Tag::Damage1, {9}}, {Tag::CounterDamage, {13}}}},
                          {3, {{Tag::AdjustAttackBox, {0, 80.0f, 30.0f, 150.0f, 60.0f}}, {Tag::MakeActive, {}}}},
                          {5, {{Tag::BeginRecovery, {}}}}});
  Register(data.moves, Move("Jab", 1, ButtonReq::A, StickReq::Any, clip));
  // The pointer is taken from the name map. The checks on the copies below compare against
  // FindByName, and the key map's copy of the same move has another address.
  data.currentMove = data.moves.FindByName("Jab");
  EXPECT_EQ(ECS::Fight::GetCurrentStartupFrames(data), 3);
  EXPECT_EQ(ECS::Fight::GetCurrentActiveFrames(data), 2);
  EXPECT_EQ(ECS::Fight::GetCurrentTotalFrames(data), 12);
  EXPECT_EQ(ECS::Fight::GetCurrentDamage(data, false), 9);
  EXPECT_EQ(ECS::Fight::GetCurrentDamage(data, true), 13);
  // Same rule as for the single move: 80 / 2 + 150 = 190.
  EXPECT_FLOAT_EQ(ECS::Fight::GetCurrentReach(data), 190.0f);

  // A copy must never point into the record it was copied from.
  const FighterData copy = data;
  ASSERT_NE(copy.currentMove, nullptr);
  EXPECT_EQ(copy.currentMove, copy.moves.FindByName("Jab"));
  // Assignment to an existing record is checked apart from copy construction, because C++ runs a
  // different function for it and each has to re-point currentMove.
  FighterData assigned;
  assigned = data;
  EXPECT_EQ(assigned.currentMove, assigned.moves.FindByName("Jab"));
  // Noted before the move because data is not to be relied on afterwards. Moving hands over the
  // stored moves themselves, so the address stays the same, whereas a copy gets a new one.
  FightMove* before = data.currentMove;
  const FighterData moved = std::move(data);
  EXPECT_EQ(moved.currentMove, before);
  EXPECT_EQ(moved.currentMove, moved.moves.FindByName("Jab"));
}

}  // namespace
