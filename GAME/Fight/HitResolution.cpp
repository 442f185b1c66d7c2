// Hit resolution: an attack box meeting a hurt box is taken as a grit-guard
// block, a block or a hit, with its damage, stun, pushback, effects, sounds
// and the hitstop of both fighters.
#include "Fight/HitResolution.h"

#include <cmath>

#include "Fight/FightSlots.h"
#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "Fight/FrameEvents.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionInstance.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

using ECS::Collisions::Collider;
using ECS::Collisions::ColliderType;

BlockEffect ChooseBlockEffect(float stamina, float maximum) {
  const double s = stamina;
  const double m = maximum;
  if (s >= 0.7 * m) return {"Block", 0};
  if (s >= 0.3 * m) return {"Block", 1};
  if (s > 0.0) return {"Block", 2};
  return {"GuardBreak", 0};
}

namespace {

glm::vec2 PositionOf(const Fighter& fighter) {
  const auto transform = fighter.GetTransform();
  return transform ? transform->position : glm::vec2(0.0f);
}

HitCase ChooseCase(Fighter& defender, const AttackData& attack) {
  if (defender.gritGuard) return HitCase::GritGuardBlock;
  if (!defender.guarding) return HitCase::Hit;
  const std::string state = defender.GetBaseStateName();
  if (state == "Hitstun_Medium" || state == "Attack") return HitCase::Hit;
  InputCell* cell = nullptr;
  // Back held and no face button down: holding a button spoils the block.
  const InputRequirement back{ButtonReq::None, StickReq::AnyBackward};
  if (!defender.input || !defender.input->CheckMoveInput(back, defender.mirrored, cell)) return HitCase::Hit;
  if (defender.data.stamina.current <= 0.0f) return HitCase::Hit;
  if (attack.hitType == HitType::Unblockable) return HitCase::Hit;
  return HitCase::Block;
}

void SetPushback(Fighter& defender, const AttackData& attack, float speed, unsigned int frames, bool resetScaling) {
  defender.pushbackFrames = static_cast<int>(frames);
  defender.pushbackVelocity = {(defender.mirrored ? -1.0f : 1.0f) * speed, 0.0f};
  defender.pushbackBuildUp += attack.pushbackScaling;
  if (resetScaling && attack.resetsPushbackScaling) defender.pushbackBuildUp = 0.0f;
}

void ShowStaminaLoss(Fighter& defender) {
  defender.SpawnVFX(defender, "StaminaLoss", {0.0f, 100.0f}, false, 0, {0.0f, 0.0f});
}

}  // namespace

void Fighter::OnHit(const Event& event) {
  const auto* instance = PayloadAs<ECS::Collisions::CollisionInstance>(event);
  if (!instance || !instance->colliderA || !instance->colliderB) return;

  const bool attackFirst = instance->colliderA->GetType() == ColliderType::AttackBox;
  const std::shared_ptr<Collider>& attackBox = attackFirst ? instance->colliderA : instance->colliderB;
  const std::shared_ptr<Collider>& hurtBox = attackFirst ? instance->colliderB : instance->colliderA;
  if (attackBox->GetType() != ColliderType::AttackBox || hurtBox->GetType() != ColliderType::CharacterBox) return;

  // An attack box on something that is no fighter hurts nobody.
  const auto attackerEntity = attackBox->GetOwner();
  const auto defenderEntity = hurtBox->GetOwner();
  if (!attackerEntity || !defenderEntity) return;
  const auto attacker = FindFighter(*attackerEntity);
  const auto defender = FindFighter(*defenderEntity);
  if (!attacker || !defender || defender->identity.id != identity.id) return;

  Fighter& T = *attacker;
  Fighter& D = *this;
  AttackData& A = T.data.attackData;
  if (A.activation != 1) return;
  A.activation = 2;

  // Hit marker, placed between the attacker's spark and the defender.
  glm::vec2 attackOffset = EffectOffset(T.data, "Attack");
  const glm::vec2 posT = PositionOf(T);
  const glm::vec2 posD = PositionOf(D);
  if (std::fabs(instance->overlap.x) > hurtBox->GetSize().x - 50.0f) attackOffset.x = std::fabs(posD.x - posT.x);
  float markerX = 0.0f;
  float markerY = 0.0f;
  if (posT.x > posD.x) {
    markerX = posT.x - attackOffset.x - posD.x;
    markerY = posT.y + attackOffset.y - posD.y;
  } else {
    markerX = posD.x - (attackOffset.x + posT.x);
    markerY = attackOffset.y;
  }
  SetupEffect(D.data, "HitMarker", markerX, markerY, 0.0f, 0.0f, false);
  SpawnVFX(D, "HitMarker", EffectOffset(D.data, "HitMarker"), EffectFlip(D.data, "HitMarker"), 0,
           EffectScale(D.data, "HitMarker"));

  const HitCase hitCase = ChooseCase(D, A);
  const char* stunState = "Hitstun_Medium";

  switch (hitCase) {
    case HitCase::GritGuardBlock:
      D.stunFrames = static_cast<int>(A.blockstun);
      D.hitstopFrames = T.hitstopFrames = static_cast<int>(A.blockstop);
      // Twice the block pushback; the build-up is never reset here.
      SetPushback(D, A, A.pushbackOnBlockSpeed * 2.0f, A.pushbackOnBlockFrames, false);
      stunState = "GGBlock";
      D.SpendResource("Stamina", static_cast<float>(A.chipStaminaDamage));
      if (A.ggStaminaGain != 0) D.GainResource("Stamina", static_cast<float>(A.ggStaminaGain));
      PostFightSound(Sounds::GritGuardBlock);
      break;

    case HitCase::Block: {
      D.health -= static_cast<float>(A.chipDamage);
      D.SpendResource("Stamina", static_cast<float>(A.chipStaminaDamage));
      D.stunFrames = static_cast<int>(A.blockstun);
      if (A.chipStaminaDamage != 0) ShowStaminaLoss(D);
      D.hitstopFrames = T.hitstopFrames = static_cast<int>(A.blockstop);
      SetPushback(D, A, A.pushbackOnBlockSpeed, A.pushbackOnBlockFrames, true);
      stunState = "Blockstun_Medium";
      T.SetCondition(ConditionBlockCancel);
      if (T.actionPhase == 0) T.actionPhase = 3;
      PostFightSound(D.characterName == "Kickboxer" ? Sounds::BlockByKickboxer : Sounds::BlockByOther);
      // The last stamina gone shows the guard break; the block still holds.
      const BlockEffect effect = ChooseBlockEffect(D.data.stamina.current, D.data.stamina.maximum);
      SpawnVFX(D, effect.name, {D.data.blockEffectOffsetX, EffectOffset(T.data, "Attack").y}, false, effect.variant,
               D.data.blockEffectScale);
      break;
    }

    case HitCase::Hit:
      SpawnVFX(T, "Attack", attackOffset, EffectFlip(T.data, "Attack"), 0, EffectScale(T.data, "Attack"));
      if (D.counterWindow || D.punishWindow) {
        TriggerHitPopup(D.playerIndex == 0 ? "HitSplashL" : "HitSplashR", D.punishWindow ? 1 : 0);
        SpawnVFX(T, "CounterHit", EffectOffset(T.data, "CounterHit"), EffectFlip(T.data, "CounterHit"), 0,
                 EffectScale(T.data, "CounterHit"));
      }
      if (D.counterWindow) {
        D.SpendResource("Stamina", static_cast<float>(A.counterStaminaDamage));
        D.stunFrames = static_cast<int>(A.counterHitstun != 0 ? A.counterHitstun : A.hitstun);
        D.health -= static_cast<float>(A.counterDamage != 0 ? A.counterDamage : A.damage);
        if (A.counterStaminaDamage != 0) ShowStaminaLoss(D);
        D.hitstopFrames = T.hitstopFrames = static_cast<int>(A.counterHitstop);
      } else {
        D.health -= static_cast<float>(A.damage);
        D.SpendResource("Stamina", static_cast<float>(A.staminaDamage));
        D.stunFrames = static_cast<int>(A.hitstun);
        if (A.staminaDamage != 0) ShowStaminaLoss(D);
        D.hitstopFrames = T.hitstopFrames = static_cast<int>(A.hitstop);
      }
      SetPushback(D, A, A.pushbackOnHitSpeed, A.pushbackOnHitFrames, true);
      stunState = "Hitstun_Medium";
      T.SetCondition(ConditionHitCancel);
      if (T.actionPhase == 0) T.actionPhase = 3;
      Event::EventWithPayload(EventNames::PlayerHit, 0, D.GetPlayerNumber()).Send();
      break;
  }

  if (D.health > 0.0f || (IsTrainingActive() && IsTrainingNoKO())) {
    if (D.states) D.states->EnterState(stunState);
  } else {
    Event::EventWithPayload(EventNames::PlayerDied, 0, D.GetPlayerNumber()).Send();
  }

  bool heavy = false;
  if (A.intensity == 1) {
    SetFightSoundSwitch(Sounds::IntensitySwitchGroup, Sounds::IntensityMediumOrHeavy);
  } else if (A.intensity == 2) {
    heavy = true;
  } else {
    SetFightSoundSwitch(Sounds::IntensitySwitchGroup, Sounds::IntensityLight);
  }
  if (A.damage != 0) {
    std::uint32_t sound = Sounds::HitOnOther;
    if (A.attackId == "Demon Knee" || heavy) {
      sound = Sounds::HeavyHit;
    } else if (D.characterName == "Kickboxer") {
      sound = Sounds::HitOnKickboxer;
    }
    PostFightSound(sound);
    if (D.characterName == "Boxer" && A.attackId == "Iron Sway") PostFightSound(Sounds::Death);
  }

  if (D.states) D.states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  if (T.states) T.states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  SyncRollbackState();
}

}  // namespace ECS::Fight
