// The fighter's fifteen states with their enter, update and exit callbacks,
// and the attack and win steps they run.
#include <iostream>

#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

namespace ECS::Fight {

using ECS::Behaviors::BaseLayer;
using ECS::Behaviors::BehaviorState;
using ECS::Behaviors::OverlayLayer;
using ECS::Behaviors::StateCallback;

namespace {

using FighterStep = void (*)(Fighter&);

// The tree outlives no fighter in a scene, but a callback must never reach
// a fighter that is gone: callbacks hold the fighter weakly.
class CallbackMaker {
 public:
  explicit CallbackMaker(Fighter& fighter) : weak(fighter.GetSharedSelf()), raw(&fighter) {}

  // None for no step: the state machine skips an empty callback.
  StateCallback operator()(FighterStep step) const {
    if (!step) return nullptr;
    if (weak.expired()) {
      // A fighter made outside the fighter list (never in the game) still
      // gets working states.
      Fighter* fighter = raw;
      return [fighter, step] { step(*fighter); };
    }
    return [w = weak, step] {
      if (const auto fighter = w.lock()) step(*fighter);
    };
  }

 private:
  std::weak_ptr<Fighter> weak;
  Fighter* raw;
};

void StopVelocity(Fighter& f) {
  if (const auto physics = f.GetPhysics()) physics->SetVelocity(0.0f, 0.0f);
}

void StopLooping(Fighter& f, const std::string& moveName) {
  if (FightMove* move = f.data.moves.FindByName(moveName)) move->GetAnimation().loop = false;
}

void RewindClip(Fighter& f) { f.Rewind(); }

// --- Free to act ----------------------------------------------------------------------

// Standing guards nothing; only the tick blockstun ended on keeps a guard.
void IdleStep(Fighter& f) { f.guarding = false; }

void EnterIdle(Fighter& f) {
  f.SetCondition(ConditionFree);
  if (f.bodyBox) {
    f.bodyBox->SetSize(200.0f, 250.0f);
    f.bodyBox->SetOffset(0.0f, 0.0f);
    f.bodyBox->SetActive(true);
  }
  // A press made while still busy is kept for later: at this phase the
  // selection can only buffer.
  if (f.actionPhase < ActionPhaseFree) f.SelectAction();
  f.PlayMove("Idle");
  f.actionPhase = ActionPhaseFree;
}

// Walking forward leaves the stage edge behind.
void EnterWalkForward(Fighter& f) {
  f.cornered = false;
  f.PlayMove("WalkForward");
  f.ApplyWalkVelocity(true);
}

void WalkForwardStep(Fighter& f) {
  f.cornered = false;
  f.ApplyWalkVelocity(true);
}

void ExitWalkForward(Fighter& f) {
  StopVelocity(f);
  f.Rewind();
}

// Walking back is what lets a hit be blocked.
void EnterWalkBackward(Fighter& f) {
  f.PlayMove("WalkBackward");
  f.ApplyWalkVelocity(false);
  f.guarding = true;
}

void WalkBackwardStep(Fighter& f) { f.ApplyWalkVelocity(false); }

void ExitWalkBackward(Fighter& f) {
  StopVelocity(f);
  f.Rewind();
  f.guarding = false;
}

// --- Stun -----------------------------------------------------------------------------

// Without stun frames a stun state passes straight on (false then).
bool StunStarts(Fighter& f) {
  if (f.stunFrames > 0) return true;
  f.states->AdvanceState(BaseLayer);
  return false;
}

// Stun lasts its hitstop and its stun frames, busy throughout.
void PlayStun(Fighter& f, const char* stateName) {
  f.Rewind();
  f.SetStateDuration(stateName, f.hitstopFrames + f.stunFrames);
  f.SetCondition(ConditionBusy);
  f.PlayMove(stateName);
}

void EnterHitstun(Fighter& f) {
  if (!StunStarts(f)) return;
  f.counterWindow = false;
  f.actionPhase = ActionPhaseCommitted;
  f.guarding = false;
  PlayStun(f, "Hitstun_Medium");
  f.HardStop();
}

void HitstunStep(Fighter& f) { f.actionPhase = ActionPhaseCommitted; }

void ExitHitstun(Fighter& f) {
  f.stunFrames = 0;
  f.Rewind();
}

// Blockstun keeps the guard up, so a further hit is blocked too.
void EnterBlockstun(Fighter& f) {
  if (!StunStarts(f)) return;
  f.guarding = true;
  f.actionPhase = ActionPhaseBlockstun;
  PlayStun(f, "Blockstun_Medium");
}

// Back (or down-back) held as blockstun ends: the walk back that guards
// again starts only in the fighter's own step, after this tick's hits, so
// the guard stays up through the tick in between.
bool HoldsBack(const Fighter& f) {
  return f.input && !f.input->history.empty() &&
         CheckStickReq(StickReq::AnyBackward, f.mirrored, f.input->history.back());
}

void ExitBlockstun(Fighter& f) {
  f.actionPhase = ActionPhaseFree;
  f.guarding = HoldsBack(f);
  f.stunFrames = 0;
  f.hitstopFrames = 0;
  f.Rewind();
}

// --- The overlay ------------------------------------------------------------------------

void ExitPushback(Fighter& f) {
  f.pushbackVelocity = {0.0f, 0.0f};
  f.pushbackFrames = 0;
  f.pushbackBuildUp = 0.0f;
}

// --- The round's end ----------------------------------------------------------------------

void EnterDead(Fighter& f) {
  // Knocked out by chip damage while holding back: no guard is carried on.
  f.guarding = false;
  f.Rewind();
  f.SetCondition(ConditionBusy);
  f.actionPhase = ActionPhaseCommitted;
  f.stunFrames = 0;
  f.SetStateDuration("Dead", f.ClipFrameCount("Death"));
  StopLooping(f, "Death");
  f.PlayMove("Death");
  TriggerEvent(Sounds::Death);
}

void ExitDead(Fighter& f) { GameFlow::Get().SetRoundOver(f.playerIndex, false); }

// Only the round's first winner ends the round as the winner.
void ExitWin(Fighter& f) {
  if (f.playerIndex == RoundWinnerRecord()) GameFlow::Get().SetRoundOver(f.playerIndex, true);
}

// --- The grit guard -----------------------------------------------------------------------

void EnterGritGuardLoop(Fighter& f) {
  f.PlayMove("GGLoop");
  f.SetCondition(ConditionGritGuardLoop);
  if (f.actionPhase == ActionPhaseCommitted) f.actionPhase = ActionPhaseCancelWindow;
  f.data.stamina.drain = f.data.ggDrainRate;
}

void BecomeBusy(Fighter& f) { f.SetCondition(ConditionBusy); }

void EnterGritGuardEnd(Fighter& f) {
  f.gritGuard = false;
  f.PlayMove("GGEnd");
  // Letting go of the guard costs its whole clip: nothing starts before it
  // ends, and what is pressed meanwhile is buffered for the Idle after it.
  f.SetCondition(ConditionBusy);
  f.actionPhase = ActionPhaseCommitted;
  f.SetStateDuration("GGEnd", f.ClipFrameCount("GGEnd"));
}

void ExitGritGuardEnd(Fighter& f) {
  f.stunFrames = 0;
  f.data.stamina.drain = 0.0f;
  TriggerEvent(Sounds::GritGuardEnd);
}

// A hit taken on the guard stops the drain for as long as the block lasts.
void EnterGritGuardBlock(Fighter& f) {
  f.SetCondition(ConditionBusy);
  f.PlayMove("GGBlock");
  f.SetStateDuration("GGBlock", f.hitstopFrames + f.stunFrames);
  f.data.stamina.drain = 0.0f;
}

// One state of the fighter's machine: its name, the state that follows when
// it ends ("" for none), and its callbacks (none where it does nothing).
struct StateRow {
  const char* name;
  const char* next;
  FighterStep enter;
  FighterStep update;
  FighterStep exit;
};

// Base layer first, then the overlay ("Pushback", "Hitstop", "EmptySub").
constexpr StateRow FighterStateTable[] = {
    {"Idle", "", &EnterIdle, &IdleStep, &RewindClip},
    {"WalkForward", "Idle", &EnterWalkForward, &WalkForwardStep, &ExitWalkForward},
    {"WalkBackward", "Idle", &EnterWalkBackward, &WalkBackwardStep, &ExitWalkBackward},
    {"Hitstun_Medium", "Idle", &EnterHitstun, &HitstunStep, &ExitHitstun},
    {"Attack", "Hitstun_Medium", [](Fighter& f) { f.StartAttack(); }, nullptr, [](Fighter& f) { f.EndAttack(); }},
    {"Blockstun_Medium", "Idle", &EnterBlockstun, nullptr, &ExitBlockstun},
    {"Pushback", "", [](Fighter& f) { f.StartPushback(); }, [](Fighter& f) { f.PushbackStep(); }, &ExitPushback},
    {"Hitstop", "Pushback", [](Fighter& f) { f.StartHitstop(); }, [](Fighter& f) { f.HitstopStep(); },
     [](Fighter& f) { f.EndHitstop(); }},
    {"EmptySub", "", nullptr, nullptr, nullptr},
    {"Dead", "", &EnterDead, nullptr, &ExitDead},
    {"Win", "", [](Fighter& f) { f.EnterWin(); }, [](Fighter& f) { f.WinStep(); }, &ExitWin},
    {"GGBegin", "GGLoop", [](Fighter& f) { f.StartGritGuard(); }, nullptr, nullptr},
    {"GGLoop", "GGEnd", &EnterGritGuardLoop, [](Fighter& f) { f.GritGuardStep(); }, &BecomeBusy},
    {"GGEnd", "Idle", &EnterGritGuardEnd, nullptr, &ExitGritGuardEnd},
    {"GGBlock", "GGLoop", &EnterGritGuardBlock, [](Fighter& f) { f.SpawnGritGuardEffect(); }, &BecomeBusy},
};

}  // namespace

// Every state starts without end; its enter callback sets a duration where
// the state ends by itself.
void Fighter::AddStates() {
  const CallbackMaker make(*this);
  for (const StateRow& row : FighterStateTable) {
    states->AddState(BehaviorState(row.name, -1, row.next, make(row.enter), make(row.update), make(row.exit)));
  }
}

void Fighter::StartAttack() {
  for (const auto& box : hitBoxes) box->SetActive(false);
  SetCondition(ConditionBusy);
  candidates.clear();
  cancelOptions.clear();
  actionPhase = ActionPhaseCommitted;
  guarding = false;
  counterWindow = true;

  if (!data.currentMove) {
    // Only a switch to "Attack" from outside the selection gets here; one
    // tick of nothing ends it.
    SetStateDuration("Attack", 1);
    return;
  }
  ECS::Render::Animation::AnimationClip& clip = data.currentMove->GetAnimation();
  SetStateDuration("Attack", static_cast<int>(clip.frames.size()));
  PlayClip(&clip);

  Send(EventNames::PlayerUsedMove, {GetPlayerNumber(), data.currentMove});
}

void Fighter::EndAttack() {
  cancelOptions.clear();
  data.attackData.attackId.clear();
  data.attackData.activation = 0;
  actionPhase = ActionPhaseFree;
  if (stunFrames == 0) Send(EventNames::ClearRecentAttackID);
  // An attack without a recovery must not leave its counter window open.
  counterWindow = false;
  punishWindow = false;
}

void Fighter::EnterWin() {
  if (const auto timerEntity = ECS::EntityManager::Get().FindByName("RoundTimer")) {
    if (const auto timer = timerEntity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>()) {
      timer->SetState("Paused");
    }
  }
  actionPhase = ActionPhaseCommitted;
  if (RoundWinnerRecord() != -1) return;
  RoundWinnerRecord() = playerIndex;
  if (!UIManager::Get().uiVisible) return;

  const std::string textName = side == 1 ? "Player1WinsText" : "Player2WinsText";
  const auto text = ECS::EntityManager::Get().CreateEntity(textName);
  Objects::LoadObject(text, textName);
  GameFlow::Get().AddRoundWin(playerIndex);
  SetStateDuration("Win", 300);
}

void Fighter::WinStep() {
  const auto animator = GetAnimator();
  // A clip that has run out is none: it stands on no frame.
  if (!animator || !animator->clip) return;
  const ECS::Render::Animation::AnimationClip* clip = animator->clip;
  const int frames = static_cast<int>(clip->frames.size());
  if (frames == 0 || clip->currentFrame < frames - 1) return;
  FightMove* win = data.moves.FindByName("Win");
  if (win && clip == &win->GetAnimation()) return;

  SetStateDuration("Win", ClipFrameCount("Win") + 45);
  StopLooping(*this, "Win");
  PlayMove("Win");
  if (characterName == "Boxer") {
    if (const auto model = GetRenderModel(); model && model->offsetTransform) {
      model->offsetTransform->position.x -= 35.0f;
      model->offsetTransform->position.y -= 35.0f;
    }
  }
}

}  // namespace ECS::Fight
