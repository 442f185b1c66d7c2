// Frame events: the "AnimEvent" listener, every tag's action, and starting
// particle effects on a fighter.
#include "Fight/FrameEvents.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "Fight/FightSlots.h"
#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "SoundKit/SoundKit.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Trace/TraceRecord.h"

namespace ECS::Fight {

using ECS::Render::Animation::AnimEventArg;
using ECS::Render::Animation::AnimEventTag;
using ECS::Render::Animation::AnimEventTagName;

namespace {

// Reads one event's arguments by position and type. A missing or mistyped
// argument marks the event malformed; the values read are then not used.
class EventArguments {
 public:
  explicit EventArguments(const std::vector<AnimEventArg>& list) : list(list) {}

  int Int(std::size_t i) { return Get<int>(i, "an int"); }
  // A count lands in an unsigned field: a negative one is malformed.
  unsigned int Count(std::size_t i) {
    const int value = Int(i);
    if (value < 0) Fail(i, "a count of 0 or more");
    return value < 0 ? 0u : static_cast<unsigned int>(value);
  }
  float Float(std::size_t i) { return Get<float>(i, "a float"); }
  bool Bool(std::size_t i) { return Get<bool>(i, "a bool"); }
  std::string String(std::size_t i) { return Get<std::string>(i, "a string"); }

  bool Ok() const { return problem.empty(); }
  const std::string& Problem() const { return problem; }

 private:
  template <typename T>
  T Get(std::size_t i, const char* what) {
    if (i < list.size()) {
      if (const T* value = std::get_if<T>(&list[i])) return *value;
    }
    Fail(i, what);
    return T{};
  }
  void Fail(std::size_t i, const char* what) {
    if (problem.empty()) problem = "argument " + std::to_string(i + 1) + " must be " + what;
  }

  const std::vector<AnimEventArg>& list;
  std::string problem;
};

std::uint32_t SoundId(const std::string& name) { return SoundKit::Engine::GetIDFromString(name); }

const char* AttackEffectFor(int intensity) {
  switch (intensity) {
    case 0: return "LightAttack";
    case 1: return "MediumAttack";
    case 2: return "HeavyAttack";
    default: return "MediumAttack";
  }
}

}  // namespace

bool ApplyEffectSetup(FighterData& data, const std::vector<AnimEventArg>& arguments) {
  if (arguments.size() != 6) return false;
  EventArguments args(arguments);
  const std::string name = args.String(0);
  const glm::vec2 offset{args.Float(1), args.Float(2)};
  const glm::vec2 scale{args.Float(3), args.Float(4)};
  const bool flip = args.Bool(5);
  if (!args.Ok()) return false;
  data.effectOffsets[name] = offset;
  data.effectScales[name] = scale;
  data.effectFlips[name] = flip;
  return true;
}

void SetupEffect(FighterData& data, const std::string& name, float x, float y, float scaleX, float scaleY,
                 bool flip) {
  ApplyEffectSetup(data, {name, x, y, scaleX, scaleY, flip});
}

std::optional<float> SpeedOver(float distance, int frames) {
  if (frames <= 0) return std::nullopt;
  return distance / (static_cast<float>(frames) * FixedStep);
}

glm::vec2 EffectOffset(const FighterData& data, const std::string& name) {
  const auto found = data.effectOffsets.find(name);
  return found == data.effectOffsets.end() ? glm::vec2(0.0f) : found->second;
}

glm::vec2 EffectScale(const FighterData& data, const std::string& name) {
  const auto found = data.effectScales.find(name);
  return found == data.effectScales.end() ? glm::vec2(0.0f) : found->second;
}

bool EffectFlip(const FighterData& data, const std::string& name) {
  const auto found = data.effectFlips.find(name);
  return found != data.effectFlips.end() && found->second;
}

int IntensityFromText(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "heavy") return 2;
  if (lower == "medium") return 1;
  return 0;
}

void Fighter::OnAnimEvent(const Event& event) {
  const auto* payload = PayloadAs<ECS::Render::Animation::AnimEventPayload>(event);
  if (!payload) return;
  const auto animator = GetAnimator();
  if (!animator || payload->second != animator || !payload->first.events) return;
  // A copy: an event may switch clips and with them the list being read.
  const ECS::Render::Animation::AnimEventList events = *payload->first.events;
  ExecuteFrameEvents(events);
}

void Fighter::ExecuteFrameEvents(const ECS::Render::Animation::AnimEventList& events) {
  AttackData& attack = data.attackData;

  for (const auto& [tag, list] : events) {
    lastEventTag = static_cast<int>(tag);
    EventArguments args(list);

    // Each case reads every argument first and acts only when they were all
    // of the right type.
    auto setCount = [&](unsigned int& field) {
      const unsigned int value = args.Count(0);
      if (args.Ok()) field = value;
    };
    auto setBox = [&](std::vector<std::shared_ptr<ECS::Collisions::Collider>>& boxes, const char* kind) {
      const int index = args.Int(0);
      const float width = args.Float(1);
      const float height = args.Float(2);
      const float x = args.Float(3);
      const float y = args.Float(4);
      if (!args.Ok()) return;
      if (index < 0 || index >= static_cast<int>(boxes.size())) {
        TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": %s %d does not exist; frame event \"%s\" skipped.",
                      characterName.c_str(), kind, index, std::string(AnimEventTagName(tag)).c_str());
        return;
      }
      boxes[static_cast<std::size_t>(index)]->SetSize(width, height);
      boxes[static_cast<std::size_t>(index)]->SetOffset(mirrored ? -x : x, y);
    };
    auto toggleBox = [&](std::vector<std::shared_ptr<ECS::Collisions::Collider>>& boxes, const char* kind) {
      const int index = args.Int(0);
      const bool on = args.Bool(1);
      if (!args.Ok()) return;
      if (index < 0 || index >= static_cast<int>(boxes.size())) {
        TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": %s %d does not exist; frame event \"%s\" skipped.",
                      characterName.c_str(), kind, index, std::string(AnimEventTagName(tag)).c_str());
        return;
      }
      boxes[static_cast<std::size_t>(index)]->SetActive(on);
    };
    auto setPushback = [&](float& speed, unsigned int& frames) {
      const float distance = args.Float(0);
      const unsigned int count = args.Count(1);
      if (!args.Ok()) return;
      frames = count;
      if (const auto perTick = SpeedOver(distance, static_cast<int>(count))) {
        speed = -*perTick;
      } else {
        speed = 0.0f;
        TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": frame event \"%s\" spreads %g over %u frames; speed 0.",
                      characterName.c_str(), std::string(AnimEventTagName(tag)).c_str(),
                      static_cast<double>(distance), count);
      }
    };
    auto soundPair = [&](void (*apply)(std::uint32_t, std::uint32_t)) {
      const std::string group = args.String(0);
      const std::string value = args.String(1);
      if (args.Ok()) apply(SoundId(group), SoundId(value));
    };

    switch (tag) {
      case AnimEventTag::Damage1: setCount(attack.damage); break;
      case AnimEventTag::CounterDamage: setCount(attack.counterDamage); break;
      case AnimEventTag::Hitstun1: setCount(attack.hitstun); break;
      case AnimEventTag::CounterHitstun: setCount(attack.counterHitstun); break;
      case AnimEventTag::Hitstop: setCount(attack.hitstop); break;
      case AnimEventTag::CounterHitstop: setCount(attack.counterHitstop); break;
      case AnimEventTag::Blockstop: setCount(attack.blockstop); break;
      case AnimEventTag::Blockstun1:
      case AnimEventTag::Blockstun2: setCount(attack.blockstun); break;
      case AnimEventTag::StaminaDamage: setCount(attack.staminaDamage); break;
      case AnimEventTag::CounterStaminaDamage: setCount(attack.counterStaminaDamage); break;
      case AnimEventTag::ChipStaminaDamage: setCount(attack.chipStaminaDamage); break;
      case AnimEventTag::SetChipDamage1: setCount(attack.chipDamage); break;
      case AnimEventTag::GiveStaminaWhenGG: setCount(attack.ggStaminaGain); break;
      case AnimEventTag::HitType: {
        const std::string name = args.String(0);
        if (!args.Ok()) break;
        if (const auto type = HitTypeFromName(name)) {
          attack.hitType = *type;
        } else {
          TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": \"%s\" is not a hit type; frame event \"HitType\" skipped.",
                        characterName.c_str(), name.c_str());
        }
        break;
      }
      case AnimEventTag::PushbackOnHit: setPushback(attack.pushbackOnHitSpeed, attack.pushbackOnHitFrames); break;
      case AnimEventTag::PushbackOnBlock:
        setPushback(attack.pushbackOnBlockSpeed, attack.pushbackOnBlockFrames);
        break;
      case AnimEventTag::PushbackScaling: {
        const float value = args.Float(0);
        if (args.Ok()) attack.pushbackScaling = value;
        break;
      }
      case AnimEventTag::ResetsPBScaling: {
        const bool value = args.Bool(0);
        if (args.Ok()) attack.resetsPushbackScaling = value;
        break;
      }
      case AnimEventTag::StartMovement: {
        const float distance = args.Float(0);
        const int frames = args.Int(1);
        if (args.Ok()) StartMovement(distance, frames);
        break;
      }
      case AnimEventTag::HardStop: HardStop(); break;
      case AnimEventTag::AdjustCharacterBox: setBox(hurtBoxes, "character box"); break;
      case AnimEventTag::AdjustAttackBox: setBox(hitBoxes, "attack box"); break;
      case AnimEventTag::AdjustCollisionBox: {
        const float width = args.Float(0);
        const float height = args.Float(1);
        const float x = args.Float(2);
        const float y = args.Float(3);
        if (!args.Ok() || !bodyBox) break;
        bodyBox->SetSize(width, height);
        bodyBox->SetOffset(mirrored ? -x : x, y);
        break;
      }
      case AnimEventTag::ToggleCharacterBox: toggleBox(hurtBoxes, "character box"); break;
      case AnimEventTag::ToggleAttackBox: toggleBox(hitBoxes, "attack box"); break;
      case AnimEventTag::ToggleCollisionBox:
        if (bodyBox) bodyBox->SetActive(!bodyBox->IsActive());
        break;
      case AnimEventTag::ReturnToIdle:
        if (states) states->AdvanceState(ECS::Behaviors::BaseLayer);
        break;
      case AnimEventTag::MakeActive:
        if (data.currentMove) {
          attack.attackId = data.currentMove->GetAnimation().name;
          ++attack.activation;
        }
        for (const auto& box : hitBoxes) box->SetActive(true);
        break;
      case AnimEventTag::BeginRecovery:
        for (const auto& box : hitBoxes) box->SetActive(false);
        counterWindow = false;
        punishWindow = true;
        break;
      case AnimEventTag::CancelOption: {
        const std::string move = args.String(0);
        const int when = args.Int(1);
        // A multimap files an equal name after the ones already there.
        if (args.Ok()) cancelOptions.emplace(move, when);
        break;
      }
      case AnimEventTag::EnableWhiffCancels:
        SetCondition(ConditionWhiffCancel);
        if (actionPhase == 0) actionPhase = 3;
        break;
      case AnimEventTag::DisableAllCancels: SetCondition(ConditionBusy); break;
      case AnimEventTag::SpendResource:
      case AnimEventTag::GainResource: {
        const std::string resource = args.String(0);
        const float amount = args.Float(1);
        if (!args.Ok()) break;
        if (tag == AnimEventTag::SpendResource) {
          SpendResource(resource, amount);
        } else {
          GainResource(resource, amount);
        }
        break;
      }
      case AnimEventTag::WwiseEvent: {
        const std::string name = args.String(0);
        if (args.Ok()) PostFightSound(SoundId(name));
        break;
      }
      case AnimEventTag::WwiseState: soundPair(&SetFightSoundState); break;
      case AnimEventTag::WwiseSwitch: soundPair(&SetFightSoundSwitch); break;
      case AnimEventTag::WwiseRTPC: {
        const std::string name = args.String(0);
        const float value = args.Float(1);
        if (args.Ok()) SetFightSoundRTPC(SoundId(name), value);
        break;
      }
      case AnimEventTag::TriggerNonParticleFX: {
        const std::string name = args.String(0);
        if (args.Ok()) TriggerNonParticleFX(name);
        break;
      }
      case AnimEventTag::DisableFX: {
        const std::string name = args.String(0);
        if (args.Ok()) DisableFX(name);
        break;
      }
      case AnimEventTag::AttackIntensity: {
        const std::string text = args.String(0);
        if (!args.Ok()) break;
        const int intensity = IntensityFromText(text);
        attack.intensity = intensity;
        SetFightSoundSwitch(Sounds::IntensitySwitchGroup,
                            intensity >= 1 ? Sounds::IntensityMediumOrHeavy : Sounds::IntensityLight);
        data.intensity = intensity;
        break;
      }
      case AnimEventTag::VFXAttackOffset:
      case AnimEventTag::VFXBlockOffset:
      case AnimEventTag::VFXDangerOffset: {
        const glm::vec2 offset{args.Float(0), args.Float(1)};
        if (!args.Ok()) break;
        const char* name = tag == AnimEventTag::VFXAttackOffset  ? "Attack"
                           : tag == AnimEventTag::VFXBlockOffset ? "Block"
                                                                 : "Danger";
        data.effectOffsets[name] = offset;
        if (tag == AnimEventTag::VFXDangerOffset) SpawnVFX(*this, "Danger", offset, false, 0, {0.0f, 0.0f});
        break;
      }
      case AnimEventTag::VFXSmokeOffset: {
        const glm::vec2 offset = data.effectOffsets["AfterSmoke"];
        const bool flip = data.effectFlips["AfterSmoke"];
        SpawnVFX(*this, "AfterSmoke", offset, flip, 0, {0.0f, 0.0f});
        break;
      }
      case AnimEventTag::VFXSmokeFlip: {
        const bool flip = args.Bool(0);
        if (args.Ok()) data.effectFlips["AfterSmoke"] = flip;
        break;
      }
      case AnimEventTag::PlayVFX:
      case AnimEventTag::SetupVFX: {
        if (!ApplyEffectSetup(data, list)) {
          TRACE_REPORTF(TRACE_EVENT,
                        "Fighter \"%s\": frame event \"%s\" takes a name, four floats and a bool; skipped.",
                        characterName.c_str(), std::string(AnimEventTagName(tag)).c_str());
          continue;
        }
        if (tag == AnimEventTag::PlayVFX) {
          const std::string name = std::get<std::string>(list[0]);
          SpawnVFX(*this, name, EffectOffset(data, name), EffectFlip(data, name), 0, EffectScale(data, name));
        }
        break;
      }
      case AnimEventTag::EnableShadow:
        Event::EventWithPayload(EventNames::EnableShadow, 0, GetPlayerNumber()).Send();
        break;
      case AnimEventTag::DisableShadow:
        Event::EventWithPayload(EventNames::DisableShadow, 0, GetPlayerNumber()).Send();
        break;
      default:
        // Damage2, SetChipDamage2, Hitstun2, SetCanTurn, SetVFXDuration,
        // OnHitState, OnBlockState, ObjectPlaySound, PauseResourceRegen,
        // Sprite and EnumEnd have no effect in a fight.
        break;
    }

    if (!args.Ok()) {
      TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": frame event \"%s\" skipped: %s.", characterName.c_str(),
                    std::string(AnimEventTagName(tag)).c_str(), args.Problem().c_str());
    }
  }
}

void Fighter::SpawnVFX(Fighter& target, const std::string& name, glm::vec2 offset, bool flip, int variant,
                       glm::vec2 scale) {
  const auto targetEntity = target.GetOwner();
  if (!targetEntity) return;

  {
    constexpr int EmitterPositions = 9;
    for (int n = 0; n < EmitterPositions; ++n) {
      const auto emitter = GetEffectEmitter(*targetEntity, n);
      if (!emitter) continue;
      const std::string effect = emitter->GetEffectName();
      if (effect == "StaminaLoss" || effect != name) continue;
      if (name == "Block") emitter->SetVariant(variant);
      emitter->SetOffset(offset);
      emitter->SetFlip(flip);
      // A scale of 1 or less keeps the emitter's own.
      if (scale.x > 1.0f) emitter->SetParticleScale(scale);
      emitter->SetAttackIntensity(target.data.intensity);
      emitter->SetEffect(name == "Attack" ? AttackEffectFor(target.data.intensity) : name);
    }
  }

  const EventNames::ParticleBurstPayload burst{1.0f, targetEntity, name};
  Event::EventWithPayload(EventNames::ParticleCountBurst, 0, burst).Send();
}

}  // namespace ECS::Fight
