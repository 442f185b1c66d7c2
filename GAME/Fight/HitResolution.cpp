// Hit resolution: an attack box meeting a hurt box is taken as a grit-guard
// block, a block or a hit, with its damage, stun, pushback, effects, sounds
// and the hitstop of both fighters.
#include "Fight/HitResolution.h"

#include <cmath>
#include <optional>

#include "Behaviors/HitPopupBehavior.h"
#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "Fight/FighterMechanics.h"
#include "Fight/FrameEvents.h"
#include "Flow/GameFlow.h"
#include "Netplay/RollbackState.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/CollisionInstance.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Sound/SoundManager.h"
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

// The attacker and defender of one attack box meeting one hurt box.
struct HitContact {
  std::shared_ptr<Fighter> attacker;
  std::shared_ptr<Fighter> defender;
  const Collider* hurtBox = nullptr;
  glm::vec2 overlap{0.0f, 0.0f};
};

// None unless an attack box of one fighter met a hurt box of a fighter; an
// attack box on something that is no fighter hurts nobody.
std::optional<HitContact> FindContact(const ECS::Collisions::CollisionInstance& instance) {
  if (!instance.colliderA || !instance.colliderB) return std::nullopt;

  const bool attackFirst = instance.colliderA->GetType() == ColliderType::AttackBox;
  const std::shared_ptr<Collider>& attackBox = attackFirst ? instance.colliderA : instance.colliderB;
  const std::shared_ptr<Collider>& hurtBox = attackFirst ? instance.colliderB : instance.colliderA;
  if (attackBox->GetType() != ColliderType::AttackBox || hurtBox->GetType() != ColliderType::CharacterBox) {
    return std::nullopt;
  }

  const auto attackerEntity = attackBox->GetOwner();
  const auto defenderEntity = hurtBox->GetOwner();
  if (!attackerEntity || !defenderEntity) return std::nullopt;
  HitContact contact{FindFighter(*attackerEntity), FindFighter(*defenderEntity), hurtBox.get(), instance.overlap};
  if (!contact.attacker || !contact.defender) return std::nullopt;
  return contact;
}

glm::vec2 PositionOf(const Fighter& fighter) {
  const auto transform = fighter.GetTransform();
  return transform ? transform->position : glm::vec2(0.0f);
}

// Places the hit marker between the attacker's spark and the defender and
// returns the spark's offset. A deep overlap moves the spark onto the
// defender, so it does not show in empty air behind it.
glm::vec2 PlaceHitMarker(Fighter& attacker, Fighter& defender, const HitContact& contact) {
  glm::vec2 sparkOffset = EffectOffset(attacker.data, "Attack");
  const glm::vec2 attackerAt = PositionOf(attacker);
  const glm::vec2 defenderAt = PositionOf(defender);
  if (std::fabs(contact.overlap.x) > contact.hurtBox->GetSize().x - 50.0f) {
    sparkOffset.x = std::fabs(defenderAt.x - attackerAt.x);
  }
  float markerX = 0.0f;
  float markerY = 0.0f;
  if (attackerAt.x > defenderAt.x) {
    markerX = attackerAt.x - sparkOffset.x - defenderAt.x;
    markerY = attackerAt.y + sparkOffset.y - defenderAt.y;
  } else {
    markerX = defenderAt.x - (sparkOffset.x + attackerAt.x);
    markerY = sparkOffset.y;
  }
  SetupEffect(defender.data, "HitMarker", markerX, markerY, 0.0f, 0.0f, false);
  defender.SpawnVFX(defender, "HitMarker", EffectOffset(defender.data, "HitMarker"),
                    EffectFlip(defender.data, "HitMarker"), 0, EffectScale(defender.data, "HitMarker"));
  return sparkOffset;
}

// A block needs the defender guarding outside hitstun and its own attack,
// back held with no button (holding a button spoils the block), stamina
// left and an attack that can be blocked at all.
bool CanBlock(Fighter& defender, const AttackData& attack) {
  if (!defender.guarding) return false;
  const std::string state = defender.GetBaseStateName();
  if (state == "Hitstun_Medium" || state == "Attack") return false;
  InputCell* cell = nullptr;
  const InputRequirement back{ButtonReq::None, StickReq::AnyBackward};
  if (!defender.input || !defender.input->CheckMoveInput(back, defender.mirrored, cell)) return false;
  if (defender.data.stamina.current <= 0.0f) return false;
  return attack.hitType != HitType::Unblockable;
}

// The health each case takes; a counter damage of 0 falls back to the
// ordinary damage.
unsigned int DamageFor(const AttackData& attack, HitCase taken) {
  switch (taken) {
    case HitCase::GritGuardBlock: return 0;
    case HitCase::Block:
    case HitCase::GuardBreak: return attack.chipDamage;
    case HitCase::CounterHit: return attack.counterDamage != 0 ? attack.counterDamage : attack.damage;
    case HitCase::Hit: break;
  }
  return attack.damage;
}

// The grit guard takes no health at all.
float HealthAfter(const Fighter& defender, const AttackData& attack, HitCase taken) {
  if (taken == HitCase::GritGuardBlock) return defender.health;
  return defender.health - static_cast<float>(DamageFor(attack, taken));
}

HitOutcome ChooseOutcome(Fighter& defender, const AttackData& attack) {
  HitOutcome outcome;
  if (defender.gritGuard) {
    outcome.taken = HitCase::GritGuardBlock;
  } else if (CanBlock(defender, attack)) {
    const float staminaLeft = StaminaAfterSpending(defender.data.stamina, static_cast<float>(attack.chipStaminaDamage));
    outcome.blockEffect = ChooseBlockEffect(staminaLeft, defender.data.stamina.maximum);
    outcome.taken = std::string(outcome.blockEffect.name) == "GuardBreak" ? HitCase::GuardBreak : HitCase::Block;
  } else {
    outcome.taken = defender.counterWindow ? HitCase::CounterHit : HitCase::Hit;
    outcome.punish = defender.punishWindow;
  }
  // Training without knock-outs keeps a beaten dummy standing.
  const bool standsAnyway = GameFlow::Get().training && TrainingSettings::Get().noKO;
  outcome.knockOut = !(HealthAfter(defender, attack, outcome.taken) > 0.0f) && !standsAnyway;
  return outcome;
}

const char* StunStateFor(HitCase taken) {
  switch (taken) {
    case HitCase::GritGuardBlock: return "GGBlock";
    case HitCase::Block:
    case HitCase::GuardBreak: return "Blockstun_Medium";
    case HitCase::Hit:
    case HitCase::CounterHit: break;
  }
  return "Hitstun_Medium";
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

// A hit or block gives the attacker its cancels for that case and opens its
// cancel window when it was still committed.
void OpenAttackerCancels(Fighter& attacker, FighterCondition condition) {
  // An attacker struck on the same tick (a trade) has no attack left to cancel.
  if (attacker.GetBaseStateName() == "Hitstun_Medium") return;
  attacker.SetCondition(condition);
  if (attacker.actionPhase == ActionPhaseCommitted) attacker.actionPhase = ActionPhaseCancelWindow;
}

void TakeOnGritGuard(Fighter& defender, Fighter& attacker, const AttackData& attack) {
  defender.stunFrames = static_cast<int>(attack.blockstun);
  defender.hitstopFrames = attacker.hitstopFrames = static_cast<int>(attack.blockstop);
  // Twice the block pushback; the build-up is never reset here.
  SetPushback(defender, attack, attack.pushbackOnBlockSpeed * 2.0f, attack.pushbackOnBlockFrames, false);
  defender.SpendResource("Stamina", static_cast<float>(attack.chipStaminaDamage));
  if (attack.ggStaminaGain != 0) defender.GainResource("Stamina", static_cast<float>(attack.ggStaminaGain));
  TriggerEvent(Sounds::GritGuardBlock);
}

// A guard break is only its effect: the defender still takes the block.
void TakeOnBlock(Fighter& defender, Fighter& attacker, const AttackData& attack, const HitOutcome& outcome) {
  defender.health -= static_cast<float>(attack.chipDamage);
  defender.SpendResource("Stamina", static_cast<float>(attack.chipStaminaDamage));
  defender.stunFrames = static_cast<int>(attack.blockstun);
  if (attack.chipStaminaDamage != 0) ShowStaminaLoss(defender);
  defender.hitstopFrames = attacker.hitstopFrames = static_cast<int>(attack.blockstop);
  SetPushback(defender, attack, attack.pushbackOnBlockSpeed, attack.pushbackOnBlockFrames, true);
  OpenAttackerCancels(attacker, ConditionBlockCancel);
  TriggerEvent(defender.characterName == "Kickboxer" ? Sounds::BlockByKickboxer : Sounds::BlockByOther);
  defender.SpawnVFX(defender, outcome.blockEffect.name,
                    {defender.data.blockEffectOffsetX, EffectOffset(attacker.data, "Attack").y}, false,
                    outcome.blockEffect.variant, defender.data.blockEffectScale);
}

void TakeHit(Fighter& defender, Fighter& attacker, const AttackData& attack, const HitOutcome& outcome,
             glm::vec2 sparkOffset) {
  const bool counter = outcome.taken == HitCase::CounterHit;
  attacker.SpawnVFX(attacker, "Attack", sparkOffset, EffectFlip(attacker.data, "Attack"), 0,
                    EffectScale(attacker.data, "Attack"));
  if (counter || outcome.punish) {
    HitPopupBehaviorComponent::TriggerHitPopupOn(defender.playerIndex == 0 ? "HitSplashL" : "HitSplashR",
                                                 outcome.punish ? 1 : 0);
    attacker.SpawnVFX(attacker, "CounterHit", EffectOffset(attacker.data, "CounterHit"),
                      EffectFlip(attacker.data, "CounterHit"), 0, EffectScale(attacker.data, "CounterHit"));
  }
  if (counter) {
    // A counter hitstun of 0 falls back to the ordinary one, but the counter
    // hitstop is taken even when it is 0.
    defender.SpendResource("Stamina", static_cast<float>(attack.counterStaminaDamage));
    defender.stunFrames = static_cast<int>(attack.counterHitstun != 0 ? attack.counterHitstun : attack.hitstun);
    defender.health -= static_cast<float>(DamageFor(attack, HitCase::CounterHit));
    if (attack.counterStaminaDamage != 0) ShowStaminaLoss(defender);
    defender.hitstopFrames = attacker.hitstopFrames = static_cast<int>(attack.counterHitstop);
  } else {
    defender.health -= static_cast<float>(attack.damage);
    defender.SpendResource("Stamina", static_cast<float>(attack.staminaDamage));
    defender.stunFrames = static_cast<int>(attack.hitstun);
    if (attack.staminaDamage != 0) ShowStaminaLoss(defender);
    defender.hitstopFrames = attacker.hitstopFrames = static_cast<int>(attack.hitstop);
  }
  SetPushback(defender, attack, attack.pushbackOnHitSpeed, attack.pushbackOnHitFrames, true);
  OpenAttackerCancels(attacker, ConditionHitCancel);
  Send(EventNames::PlayerHit, defender.GetPlayerNumber());
}

// The intensity switch picks the variant of the hit sound; a heavy attack
// leaves the switch as its frame event set it.
void PlayHitSounds(const Fighter& defender, const AttackData& attack) {
  bool heavy = false;
  if (attack.intensity == 1) {
    SoundManager::Get().SetSwitch(Sounds::IntensitySwitchGroup, Sounds::IntensityMediumOrHeavy);
  } else if (attack.intensity == 2) {
    heavy = true;
  } else {
    SoundManager::Get().SetSwitch(Sounds::IntensitySwitchGroup, Sounds::IntensityLight);
  }
  if (attack.damage == 0) return;
  std::uint32_t sound = Sounds::HitOnOther;
  if (attack.attackId == "Demon Knee" || heavy) {
    sound = Sounds::HeavyHit;
  } else if (defender.characterName == "Kickboxer") {
    sound = Sounds::HitOnKickboxer;
  }
  TriggerEvent(sound);
  if (defender.characterName == "Boxer" && attack.attackId == "Iron Sway") TriggerEvent(Sounds::Death);
}

// Both fighters' attacks as this frame's collision pass found them, taken
// on its first fight contact, before anything is resolved.
void TakeAttacksAtPassStart() {
  const std::int32_t frame = GetCurrentFrame();
  for (const auto& fighter : GetFighterManager().components) {
    if (!fighter || fighter->attackAtPassFrame == frame) continue;
    fighter->attackAtPassFrame = frame;
    fighter->attackAtPass = fighter->data.attackData;
  }
}

// The attack that lands on this contact, or none. The gate is read from the
// attack as the pass found it: when both fighters' attacks connect on one
// tick, the hit resolved first ends the other's attack, and that attack
// still lands as it would have alone.
const AttackData* AttackThatLands(Fighter& attacker) {
  if (attacker.data.attackData.activation == 1) return &attacker.data.attackData;
  const bool thisPass = attacker.attackAtPassFrame == GetCurrentFrame();
  if (thisPass && attacker.attackAtPass.activation == 1) return &attacker.attackAtPass;
  return nullptr;
}

}  // namespace

void Fighter::OnHit(const ECS::Collisions::CollisionInstance& hit) {
  TakeAttacksAtPassStart();
  const std::optional<HitContact> contact = FindContact(hit);
  if (!contact || contact->defender->identity.id != identity.id) return;

  Fighter& attacker = *contact->attacker;
  Fighter& defender = *this;
  const AttackData* landing = AttackThatLands(attacker);
  if (!landing) return;
  const AttackData& attack = *landing;
  // An activation hits at most once.
  attacker.data.attackData.activation = 2;
  attacker.attackAtPass.activation = 2;

  const glm::vec2 sparkOffset = PlaceHitMarker(attacker, defender, *contact);
  const HitOutcome outcome = ChooseOutcome(defender, attack);

  switch (outcome.taken) {
    case HitCase::GritGuardBlock: TakeOnGritGuard(defender, attacker, attack); break;
    case HitCase::Block:
    case HitCase::GuardBreak: TakeOnBlock(defender, attacker, attack, outcome); break;
    case HitCase::Hit:
    case HitCase::CounterHit: TakeHit(defender, attacker, attack, outcome, sparkOffset); break;
  }

  // A knock-out leaves the state to the fighters' "Player Died" listeners.
  if (outcome.knockOut) {
    Send(EventNames::PlayerDied, defender.GetPlayerNumber());
  } else if (defender.states) {
    defender.states->EnterState(StunStateFor(outcome.taken));
  }
  PlayHitSounds(defender, attack);

  if (defender.states) defender.states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  if (attacker.states) attacker.states->SetState("Hitstop", true, ECS::Behaviors::OverlayLayer);
  Netplay::SyncRollbackState(Netplay::GetRollbackState());
}

}  // namespace ECS::Fight
