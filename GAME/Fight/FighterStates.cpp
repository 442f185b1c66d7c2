// The fighter's fifteen states with their enter, update and exit callbacks,
// and the attack and win steps they run.
#include <iostream>

#include "Fight/FightSlots.h"
#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

using ECS::Behaviors::BaseLayer;
using ECS::Behaviors::BehaviorState;
using ECS::Behaviors::OverlayLayer;
using ECS::Behaviors::StateCallback;

namespace {

// The tree outlives no fighter in a scene, but a callback must never reach
// a fighter that is gone: callbacks hold the fighter weakly.
class CallbackMaker {
 public:
  explicit CallbackMaker(Fighter& fighter) : weak(fighter.GetSharedSelf()), raw(&fighter) {}

  template <typename F>
  StateCallback operator()(F step) const {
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

}  // namespace

void Fighter::AddStates() {
  const CallbackMaker make(*this);
  auto add = [&](const char* name, const char* next, StateCallback enter, StateCallback update,
                 StateCallback exit) {
    states->AddState(BehaviorState(name, -1, next, std::move(enter), std::move(update), std::move(exit)));
  };

  add("Idle", "",
      make([](Fighter& f) {
        f.SetCondition(ConditionFree);
        if (f.bodyBox) {
          f.bodyBox->SetSize(200.0f, 250.0f);
          f.bodyBox->SetOffset(0.0f, 0.0f);
          f.bodyBox->SetActive(true);
        }
        // At this phase the selection can only buffer.
        if (f.actionPhase <= 1) f.SelectAction();
        f.PlayMove("Idle");
        f.actionPhase = 2;
      }),
      nullptr, make([](Fighter& f) { f.Rewind(); }));

  add("WalkForward", "Idle",
      make([](Fighter& f) {
        f.cornered = false;
        f.PlayMove("WalkForward");
        f.ApplyWalkVelocity(true);
      }),
      make([](Fighter& f) {
        f.cornered = false;
        f.ApplyWalkVelocity(true);
      }),
      make([](Fighter& f) {
        StopVelocity(f);
        f.Rewind();
      }));

  add("WalkBackward", "Idle",
      make([](Fighter& f) {
        f.PlayMove("WalkBackward");
        f.ApplyWalkVelocity(false);
        f.guarding = true;
      }),
      make([](Fighter& f) { f.ApplyWalkVelocity(false); }),
      make([](Fighter& f) {
        StopVelocity(f);
        f.Rewind();
        f.guarding = false;
      }));

  add("Hitstun_Medium", "Idle",
      make([](Fighter& f) {
        if (f.stunFrames <= 0) {
          f.states->AdvanceState(BaseLayer);
          return;
        }
        f.counterWindow = false;
        f.actionPhase = 0;
        f.guarding = false;
        f.Rewind();
        f.SetStateDuration("Hitstun_Medium", f.hitstopFrames + f.stunFrames);
        f.SetCondition(ConditionBusy);
        f.PlayMove("Hitstun_Medium");
        f.HardStop();
      }),
      make([](Fighter& f) { f.actionPhase = 0; }),
      make([](Fighter& f) {
        f.stunFrames = 0;
        f.Rewind();
      }));

  add("Attack", "Hitstun_Medium", make([](Fighter& f) { f.StartAttack(); }), nullptr,
      make([](Fighter& f) { f.EndAttack(); }));

  add("Blockstun_Medium", "Idle",
      make([](Fighter& f) {
        if (f.stunFrames <= 0) {
          f.states->AdvanceState(BaseLayer);
          return;
        }
        f.guarding = true;
        f.actionPhase = 1;
        f.Rewind();
        f.SetStateDuration("Blockstun_Medium", f.hitstopFrames + f.stunFrames);
        f.SetCondition(ConditionBusy);
        f.PlayMove("Blockstun_Medium");
      }),
      nullptr,
      make([](Fighter& f) {
        f.actionPhase = 2;
        f.guarding = false;
        f.stunFrames = 0;
        f.hitstopFrames = 0;
        f.Rewind();
      }));

  add("Pushback", "", make([](Fighter& f) { f.StartPushback(); }), make([](Fighter& f) { f.PushbackStep(); }),
      make([](Fighter& f) {
        f.pushbackVelocity = {0.0f, 0.0f};
        f.pushbackFrames = 0;
        f.pushbackBuildUp = 0.0f;
      }));

  add("Hitstop", "Pushback", make([](Fighter& f) { f.StartHitstop(); }), make([](Fighter& f) { f.HitstopStep(); }),
      make([](Fighter& f) { f.EndHitstop(); }));

  add("EmptySub", "", nullptr, nullptr, nullptr);

  add("Dead", "",
      make([](Fighter& f) {
        f.Rewind();
        f.SetCondition(ConditionBusy);
        f.actionPhase = 0;
        f.stunFrames = 0;
        f.SetStateDuration("Dead", f.ClipFrameCount("Death"));
        StopLooping(f, "Death");
        f.PlayMove("Death");
        PostFightSound(Sounds::Death);
      }),
      nullptr, make([](Fighter& f) { SetRoundOver(f.playerIndex, false); }));

  add("Win", "", make([](Fighter& f) { f.EnterWin(); }), make([](Fighter& f) { f.WinStep(); }),
      make([](Fighter& f) {
        if (f.playerIndex == RoundWinnerRecord()) SetRoundOver(f.playerIndex, true);
      }));

  add("GGBegin", "GGLoop", make([](Fighter& f) { f.StartGritGuard(); }), nullptr, nullptr);

  add("GGLoop", "GGEnd",
      make([](Fighter& f) {
        f.PlayMove("GGLoop");
        f.SetCondition(ConditionGritGuardLoop);
        if (f.actionPhase == 0) f.actionPhase = 3;
        f.data.stamina.drain = f.data.ggDrainRate;
      }),
      make([](Fighter& f) { f.GritGuardStep(); }), make([](Fighter& f) { f.SetCondition(ConditionBusy); }));

  add("GGEnd", "Idle",
      make([](Fighter& f) {
        f.gritGuard = false;
        f.PlayMove("GGEnd");
        f.SetCondition(ConditionFree);
        f.SetStateDuration("GGEnd", f.ClipFrameCount("GGEnd"));
      }),
      nullptr,
      make([](Fighter& f) {
        f.stunFrames = 0;
        f.data.stamina.drain = 0.0f;
        PostFightSound(Sounds::GritGuardEnd);
      }));

  add("GGBlock", "GGLoop",
      make([](Fighter& f) {
        f.SetCondition(ConditionBusy);
        f.PlayMove("GGBlock");
        f.SetStateDuration("GGBlock", f.hitstopFrames + f.stunFrames);
        f.data.stamina.drain = 0.0f;
      }),
      make([](Fighter& f) { f.SpawnGritGuardEffect(); }), make([](Fighter& f) { f.SetCondition(ConditionBusy); }));
}

void Fighter::StartAttack() {
  for (const auto& box : hitBoxes) box->SetActive(false);
  SetCondition(ConditionBusy);
  candidates.clear();
  cancelOptions.clear();
  actionPhase = 0;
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

  const std::pair<int, FightMove*> used{GetPlayerNumber(), data.currentMove};
  Event::EventWithPayload(EventNames::PlayerUsedMove, 0, used).Send();
}

void Fighter::EndAttack() {
  cancelOptions.clear();
  data.attackData.attackId.clear();
  data.attackData.activation = 0;
  actionPhase = 2;
  if (stunFrames == 0) Event(EventNames::ClearRecentAttackID, 0).Send();
  punishWindow = false;
}

void Fighter::EnterWin() {
  if (const auto timerEntity = ECS::EntityManager::Get().FindByName("RoundTimer")) {
    if (const auto timer = timerEntity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>()) {
      timer->SetState("Paused");
    }
  }
  actionPhase = 0;
  if (RoundWinnerRecord() != -1) return;
  RoundWinnerRecord() = playerIndex;
  if (!IsFightUIEnabled()) return;

  const std::string textName = side == 1 ? "Player1WinsText" : "Player2WinsText";
  const auto text = ECS::EntityManager::Get().CreateEntity(textName);
  LoadFightObject(text, textName);
  AddRoundWin(playerIndex);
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
