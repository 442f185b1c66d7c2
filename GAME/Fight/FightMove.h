// One move of a fighter: its clip with frame events, the input that picks it,
// its frame summary and the queries made of it during play.
#pragma once

#include <string>

#include "Fight/AttackData.h"
#include "ZOLTengine/Input/MoveRequirements.h"
#include "ZOLTengine/Render/Animation/AnimationClip.h"

namespace ECS::Fight {

// Startup, active and recovery frame counts, and the first stun values the
// clip names: what the training display and the computer opponent show and
// plan with.
struct MoveFrameSummary {
  int startup = 0;
  int active = 0;
  int recovery = 0;
  int hitstun = 0;
  int blockstun = 0;
  int counterHitstun = 0;
};

class FightMove {
 public:
  FightMove() = default;
  // The clip is copied and summarised once here, so play never rescans it.
  FightMove(std::string name, const ECS::Render::Animation::AnimationClip& clip, bool isAttack, bool cancelExclusive,
            ButtonReq buttonReq, StickReq stickReq, int inputPriority, float resourceReq);

  ECS::Render::Animation::AnimationClip& GetAnimation() { return animation; }
  const ECS::Render::Animation::AnimationClip& GetAnimation() const { return animation; }
  const std::string& GetName() const { return name; }

  // The attack data's hit type, or else the first "HitType" event of the
  // clip: a move's own copy holds defaults until it is performed.
  bool IsUnblockable() const;

  int inputPriority = 0;  // negative: never picked by input
  float resourceReq = 0.0f;
  ButtonReq buttonReq = ButtonReq::None;
  StickReq stickReq = StickReq::AnyNonNeutral;
  ECS::Render::Animation::AnimationClip animation;
  MoveFrameSummary summary;
  bool isAttack = false;
  bool cancelExclusive = false;
  AttackData attackData;
  std::string name;
};

// Frame-by-frame count: the frame carrying "MakeActive" still counts as
// startup and the one carrying "BeginRecovery" as active. A clip that never
// becomes active has no stun to show.
MoveFrameSummary ComputeMoveFrameData(const ECS::Render::Animation::AnimationClip& clip);

// The first "Damage1" (or, for a counter hit, "CounterDamage") argument; 0
// when the clip has none.
int GetMoveDamage(const FightMove& move, bool counter);

// Whether the first "CancelOption" opens its cancel once the attack has
// been performed (condition 2 or later).
bool IsMoveCancelable(const FightMove& move);

// |width / 2 + x| of the first "AdjustAttackBox": how far in front the move
// reaches. Cached in the move's attack data; 0 (not cached) without one.
float GetMoveReach(FightMove& move);

}  // namespace ECS::Fight
