// The mood-driven opponent: the decisions of "Neutral", "Aggro", "Fearful",
// "Advantage" and "Disadvantage", and the common last step of each.
#include <cmath>

#include "AI/AI.h"
#include "AI/AIFighterFacts.h"
#include "Fight/Fighter.h"
#include "Fight/FighterData.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"

namespace ECS::AIComponent {

using ECS::Fight::Fighter;
using namespace Facts;

namespace {

// Turns what the opponent is doing into growing or shrinking aggression, fear and restlessness,
// and those into button presses, walking and blocking. A state callback enters the shared loop,
// which runs that mood's decision while the timer and budget allow. A decision reads both
// fighters' states, adjusts the feelings and intents, and ends in Act unless it stops early. Act
// writes the input cells and may itself switch the mood. The feelings and intents live in the
// component, so they carry over from one mood to the next.
constexpr float CloseEnoughSpacing = 10.0f;
// The wide gap to CalmThreshold stops moods from flickering. Aggro and Fearful start above 5 and
// end below 0.25; at a drain of one per second of decision time, that takes about 4.75 seconds if
// nothing else changes the feeling.
constexpr float MoodThreshold = 5.0f;
constexpr float CalmThreshold = 0.25f;

}  // namespace

// Every procedure loops while a decision's worth of time is left; a state
// switch inside one runs the new state's entry at once, which may decide too.

void AI::DecideWhileTimeLeft(bool (AI::*decision)()) {
  if (!Fighters()) return;
  while (TakeDecision()) {
    // A decision that returns false has changed mood or lost a fighter, so this loop must not go
    // on deciding for the old mood.
    if (!(this->*decision)()) return;
  }
}

void AI::DecideNeutral() { DecideWhileTimeLeft(&AI::NeutralDecision); }
void AI::DecideAggro() { DecideWhileTimeLeft(&AI::AggroDecision); }
void AI::DecideFearful() { DecideWhileTimeLeft(&AI::FearfulDecision); }
void AI::DecideAdvantage() { DecideWhileTimeLeft(&AI::AdvantageDecision); }
void AI::DecideDisadvantage() { DecideWhileTimeLeft(&AI::DisadvantageDecision); }

bool AI::NeutralDecision() {
  const Pair pair = Fighters();
  if (!pair) return false;
  // Paid before any change of mood, so that the next mood's entry cannot spend the same interval
  // again.
  decisionTimer -= decisionInterval;
  opponentAttacked = false;
  UpdateDistance();

  const std::string theirs = StateOf(*pair.other);
  if (theirs == "Idle") {
    if (opponentRetreatTime > 0.0f) opponentRetreatTime -= 0.5f;
    if (Chance(0.5f)) {
      aggression += 0.45f * decisionInterval * aggressionGain;
    } else if (Chance(0.5f)) {
      fear += 0.35f * decisionInterval * fearGain;
    }
    // Adds 2 per second of decision time, so an opponent idling for just over two seconds passes
    // the limit of 4 and provokes an attack.
    restlessness += 2.0f * decisionInterval;
  } else if (theirs == "WalkForward") {
    // The interval is squared, so short intervals add very little: at 0.1 seconds and gains of 1,
    // fear grows by 0.01 and aggression by 0.0025.
    fear += decisionInterval * decisionInterval * fearGain;
    aggression += 0.25f * decisionInterval * decisionInterval * aggressionGain;
    restlessness -= 0.5f * decisionInterval;
  } else if (theirs == "WalkBackward") {
    opponentRetreatTime += decisionInterval;
    opponentRetreated = true;
    aggression += decisionInterval * aggressionGain;
    restlessness += decisionInterval;
  } else if (theirs == "Attack") {
    restlessness = 0.0f;
    opponentAttacked = true;
    if (InRange(pair)) {
      blockIntent = true;
    } else {
      attackIntent = true;
    }
    if (CurrentMoveUnblockable(*pair.other)) blockIntent = true;
  } else if (theirs == "Hitstun_Medium") {
    SetState("Advantage");
    return false;
  }

  const std::string mine = StateOf(*pair.self);
  if (mine == "Hitstun_Medium") {
    SetState("Disadvantage");
    return false;
  }
  if (mine == "Blockstun_Medium") fear += 1.0f;

  if (restlessness > 4.0f) {
    attackIntent = true;
    restlessness = 0.0f;
  }

  Act();
  DrawNextInterval();
  return true;
}

bool AI::AggroDecision() {
  const Pair pair = Fighters();
  if (!pair) return false;
  decisionTimer -= decisionInterval;
  // Intents are judged afresh here, so one left by an earlier decision cannot trigger an attack or
  // block.
  attackIntent = false;
  blockIntent = false;
  opponentAttacked = false;
  opponentRetreated = false;
  UpdateDistance();

  const std::string theirs = StateOf(*pair.other);
  if (theirs == "WalkBackward") opponentRetreated = true;
  if (theirs == "Blockstun_Medium") {
    aggression -= 1.0f;
  } else if (theirs == "Attack") {
    if (!InRange(pair)) attackIntent = true;
    if (Chance(0.15f)) {
      blockIntent = true;
      TryBlock();
    }
  }

  const std::string mine = StateOf(*pair.self);
  if (mine == "Blockstun_Medium") {
    HoldBack(*pair.self);
    attackIntent = true;
  } else if (mine == "Hitstun_Medium") {
    aggression -= 1.0f;
    attackIntent = false;
  }

  if (aggression < CalmThreshold) {
    SetState("Neutral");
    return false;
  }

  Act();
  return true;
}

bool AI::FearfulDecision() {
  const Pair pair = Fighters();
  if (!pair) return false;
  decisionTimer -= decisionInterval;

  if (StateOf(*pair.other) == "Attack" && !InRange(pair)) attackIntent = true;

  if (fear < CalmThreshold) {
    SetState("Neutral");
    return false;
  }
  fear -= decisionInterval;
  Act();
  return true;
}

bool AI::AdvantageDecision() {
  const Pair pair = Fighters();
  if (!pair) return false;
  UpdateDistance();

  if (StateOf(*pair.other) == "Attack") {
    // With 30 total frames and 22 ticks gone, 8 are left and an attack is tried; with 25 gone, the
    // 5 left only raise aggression.
    const int left = ECS::Fight::GetCurrentTotalFrames(pair.other->data) - TicksInState(*pair.other);
    if (left > 6) {
      attackIntent = true;
    } else {
      aggression += 2.0f * decisionInterval * aggressionGain;
    }
  } else if (pair.other->stunFrames > 0) {
    aggression += 0.5f * decisionInterval * aggressionGain;
  } else if (TicksInState(*pair.other) > 5) {
    EndState();
  }

  Act();
  // Cleared after acting, so the intent serves a single decision.
  attackIntent = false;
  decisionTimer -= decisionInterval;
  return true;
}

bool AI::DisadvantageDecision() {
  const Pair pair = Fighters();
  if (!pair) return false;
  UpdateDistance();

  if (pair.self->stunFrames > 0) {
    fear += 0.15f * decisionInterval * fearGain;
  } else {
    EndState();
  }

  Act();
  decisionTimer -= decisionInterval;
  return true;
}

void AI::Act() {
  const Pair pair = Fighters();
  if (!pair) return;
  NeutralButtons();
  NeutralDirections();

  if (attackIntent) {
    // At the default preferred distance of 500 the limit is 575: at 560 it presses a button, at
    // 600 it walks closer.
    if (distance <= preferredDistance * 1.15f) {
      if (opponentRetreatTime > 0.5f) {
        Press(INPUT_A);
      } else if (opponentRetreated) {
        Press(INPUT_B);
      } else {
        Press(Chance(0.5f) ? INPUT_A : INPUT_B);
      }
    } else {
      HoldForward(*pair.self);
    }
  }

  if (blockIntent) {
    // Comes after the attack so that blocking has the last word on the cells: a "C" block replaces
    // the attack button, and holding back replaces the walk forward.
    TryBlock();
    return;
  }

  const std::string state = GetStateName();
  if (state == "Neutral") {
    if (opponentAttacked && !InRange(pair) && distance <= 2.0f * preferredDistance) {
      SetState("Advantage");
      return;
    }
    if (aggression > MoodThreshold) SetState("Aggro");
    // Checked second, so when both feelings are above the threshold, fear has the later say.
    if (fear > MoodThreshold) SetState("Fearful");
    // With the default distance of 500, this holds for anything under 510.
    if (std::fabs(preferredDistance - distance) < CloseEnoughSpacing || distance <= preferredDistance) {
      if (Chance(0.65f)) {
        HoldBack(*pair.self);
      } else {
        HoldForward(*pair.self);
      }
    }
  } else if (state == "Aggro") {
    if (opponentRetreated) {
      if (attackIntent) {
        Press(INPUT_B);
      } else {
        HoldForward(*pair.self);
      }
    }
    aggression -= decisionInterval;
  } else if (state == "Fearful") {
    if (distance > preferredDistance || std::fabs(preferredDistance - distance) < CloseEnoughSpacing) {
      HoldBack(*pair.self);
    } else if (Chance(0.5f) || Chance(0.5f)) {
      TryBlock();
    }
  } else {
    TryBlock();
  }
}

}  // namespace ECS::AIComponent
