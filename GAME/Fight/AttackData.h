// The values of the attack in progress: a move's defaults, filled in by the
// frame events of the playing clip and read by hit resolution.
#pragma once

#include <string>

#include "Fight/HitType.h"

namespace ECS::Fight {

// Counts and amounts are unsigned; the fighter data reader refuses negative
// values for them, so nothing here can wrap.
struct AttackData {
  std::string attackId;  // the clip name, set when the attack becomes active
  int activation = 0;    // +1 per active window, 2 once it has hit
  unsigned int damage = 0;
  unsigned int chipDamage = 0;
  unsigned int hitstun = 0;
  unsigned int counterHitstun = 0;
  unsigned int blockstun = 0;
  unsigned int ggStaminaGain = 0;
  unsigned int counterDamage = 0;
  unsigned int staminaDamage = 0;
  unsigned int chipStaminaDamage = 0;
  unsigned int counterStaminaDamage = 0;
  unsigned int hitstop = 0;
  unsigned int counterHitstop = 0;
  unsigned int blockstop = 0;
  float pushbackOnHitSpeed = 0.0f;
  float pushbackOnBlockSpeed = 0.0f;
  unsigned int pushbackOnHitFrames = 0;
  unsigned int pushbackOnBlockFrames = 0;
  float pushbackScaling = 0.05f;
  bool resetsPushbackScaling = false;
  float moveSpeed = 0.0f;
  int moveFrames = 0;
  float reach = 0.0f;  // cached by the reach query; 0 means not yet known
  HitType hitType = HitType::Normal;
  int intensity = 0;  // 0 light, 1 medium, 2 heavy
};

}  // namespace ECS::Fight
