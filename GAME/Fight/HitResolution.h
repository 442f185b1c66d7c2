// How a hit is taken, and the block effect a defender's stamina shows.
#pragma once

#include <string>

namespace ECS::Fight {

enum class HitCase {
  GritGuardBlock,
  Block,
  GuardBreak,  // a block that takes the last stamina: still a block
  Hit,
  CounterHit,  // a hit on an attack before its recovery
};

struct BlockEffect {
  const char* name;  // "Block" or "GuardBreak"
  int variant;
};

// Everything hit resolution decides before it changes anything.
struct HitOutcome {
  HitCase taken = HitCase::Hit;
  bool punish = false;    // a hit on an attack in its recovery
  bool knockOut = false;  // the defender's health ends at 0 or below
  BlockEffect blockEffect{"Block", 0};
};

// Stamina at 70 % or more of the maximum shows variant 0, at 30 % or more
// variant 1, any above 0 variant 2, none the guard break. Compared in double
// precision, as the thresholds are not exact in float.
BlockEffect ChooseBlockEffect(float stamina, float maximum);

}  // namespace ECS::Fight
