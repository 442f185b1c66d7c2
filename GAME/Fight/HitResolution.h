// How a hit is taken, and the block effect a defender's stamina shows.
#pragma once

#include <string>

namespace ECS::Fight {

enum class HitCase {
  GritGuardBlock,
  Block,
  Hit,
};

struct BlockEffect {
  const char* name;  // "Block" or "GuardBreak"
  int variant;
};

// Stamina at 70 % or more of the maximum shows variant 0, at 30 % or more
// variant 1, any above 0 variant 2, none the guard break. Compared in double
// precision, as the thresholds are not exact in float.
BlockEffect ChooseBlockEffect(float stamina, float maximum);

}  // namespace ECS::Fight
