// Frame events: the "AnimEvent" listener, every tag's action, and starting
// particle effects on a fighter.
#include "Fight/FrameEvents.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <iterator>

#include "Fight/FightSounds.h"
#include "Fight/Fighter.h"
#include "SoundKit/SoundKit.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Particles/EffectEmitter.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Sound/SoundManager.h"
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
  // Keeps a reference, not a copy, so the list must outlive the reader.
  explicit EventArguments(const std::vector<AnimEventArg>& list) : list(list) {}

  // Types must match exactly, with no conversion: an int written where a float is read is a
  // failure, and so is the reverse.
  int Int(std::size_t i) { return Get<int>(i, "an int"); }
  // A count lands in an unsigned field: a negative one is malformed.
  unsigned int Count(std::size_t i) {
    // If the argument was missing or mistyped, Int has already recorded that and returned 0, so
    // the sign check below adds nothing.
    const int value = Int(i);
    if (value < 0) Fail(i, "a count of 0 or more");
    // Returning 0 keeps a negative from wrapping: -1 cast to a 32-bit unsigned would be
    // 4294967295.
    return value < 0 ? 0u : static_cast<unsigned int>(value);
  }
  float Float(std::size_t i) { return Get<float>(i, "a float"); }
  bool Bool(std::size_t i) { return Get<bool>(i, "a bool"); }
  std::string String(std::size_t i) { return Get<std::string>(i, "a string"); }

  // Tells only about arguments read so far, so a handler asks after its last read. An argument
  // that is never read, such as a surplus one, is not noticed.
  bool Ok() const { return problem.empty(); }
  const std::string& Problem() const { return problem; }

 private:
  // Shared by the typed readers. It does not stop at a failure but returns a zero value, which
  // lets a handler read all its arguments in a row and test Ok once.
  template <typename T>
  T Get(std::size_t i, const char* what) {
    if (i < list.size()) {
      if (const T* value = std::get_if<T>(&list[i])) return *value;
    }
    Fail(i, what);
    return T{};
  }
  void Fail(std::size_t i, const char* what) {
    // The first problem wins and later ones are dropped. Positions are counted from 1 in the text:
    // a bad index 1 read by Int gives "argument 2 must be an int".
    if (problem.empty()) problem = "argument " + std::to_string(i + 1) + " must be " + what;
  }

  const std::vector<AnimEventArg>& list;
  // Empty means that every read so far succeeded.
  std::string problem;
};

std::uint32_t SoundId(const std::string& name) { return SoundKit::Engine::GetIDFromString(name); }

// Maps the 0 to 2 scale of IntensityFromText to an effect name; a number outside it falls back to
// medium.
const char* AttackEffectFor(int intensity) {
  switch (intensity) {
    case 0: return "LightAttack";
    case 1: return "MediumAttack";
    case 2: return "HeavyAttack";
    default: return "MediumAttack";
  }
}

}  // namespace

// All or nothing: the six values are read and checked before the first map is written, so a bad
// list leaves an earlier set-up of the effect whole. A good one replaces it.
bool ApplyEffectSetup(FighterData& data, const std::vector<AnimEventArg>& arguments) {
  // The reader notices missing arguments but not surplus ones, so the exact count is tested here.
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

// The parameter types guarantee six arguments of the right kinds in the order ApplyEffectSetup
// reads them, so its result needs no check.
void SetupEffect(FighterData& data, const std::string& name, float x, float y, float scaleX, float scaleY, bool flip) {
  ApplyEffectSetup(data, {name, x, y, scaleX, scaleY, flip});
}

// Distance divided by the time the frames take. Were FixedStep 0.02, a distance of 10 over 5
// frames would give 10 / 0.1 = 100. Zero or negative frames give none, which also keeps the
// division away from zero; callers must handle that case.
std::optional<float> SpeedOver(float distance, int frames) {
  if (frames <= 0) return std::nullopt;
  return distance / (static_cast<float>(frames) * FixedStep);
}

// Looks up with find, so asking for an unknown effect adds no entry to the map.
glm::vec2 EffectOffset(const FighterData& data, const std::string& name) {
  const auto found = data.effectOffsets.find(name);
  return found == data.effectOffsets.end() ? glm::vec2(0.0f) : found->second;
}

// An effect never set up yields (0, 0), which SpawnVFX takes as "keep the emitter's own scale",
// not as a scale of nothing.
glm::vec2 EffectScale(const FighterData& data, const std::string& name) {
  const auto found = data.effectScales.find(name);
  return found == data.effectScales.end() ? glm::vec2(0.0f) : found->second;
}

bool EffectFlip(const FighterData& data, const std::string& name) {
  const auto found = data.effectFlips.find(name);
  return found != data.effectFlips.end() && found->second;
}

// Letter case does not matter: "HEAVY" gives 2 and "Medium" gives 1. Any other text, including an
// empty or misspelt one, counts as light (0) and is not reported.
int IntensityFromText(const std::string& text) {
  std::string lower = text;
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "heavy") return 2;
  if (lower == "medium") return 1;
  return 0;
}

namespace {

// One frame event being executed: the fighter whose clip sent it, its tag and
// its arguments. A handler reads every argument it takes before it acts and
// acts only when they were all of the right type.
struct FrameEvent {
  // The references are valid only while the handler runs, since the reader lives for one pass of
  // the loop in ExecuteFrameEvents. A handler must not store the event.
  Fighter& fighter;
  AnimEventTag tag;
  // The raw arguments, for handlers that pass the whole list on or check it themselves. Problems
  // found that way do not show up in args.
  const std::vector<AnimEventArg>& list;
  // Shared with ExecuteFrameEvents, which reports whatever problem the handler's reads left here.
  EventArguments& args;

  std::string TagName() const { return std::string(AnimEventTagName(tag)); }
};

using FrameEventHandler = void (*)(FrameEvent&);
using BoxList = std::vector<std::shared_ptr<ECS::Collisions::Collider>>;

// --- Attack values ----------------------------------------------------------------

template <unsigned int AttackData::*Field>
void SetAttackCount(FrameEvent& e) {
  // The field is a template argument, so each table entry gets its own plain function that fits
  // FrameEventHandler. On a bad argument the field keeps its previous value.
  const unsigned int value = e.args.Count(0);
  if (e.args.Ok()) e.fighter.data.attackData.*Field = value;
}

void SetHitType(FrameEvent& e) {
  const std::string name = e.args.String(0);
  if (!e.args.Ok()) return;
  // The argument can be a proper string and still name no hit type. The reader cannot see that, so
  // this handler reports it itself and leaves the old type in place.
  if (const auto type = HitTypeFromName(name)) {
    e.fighter.data.attackData.hitType = *type;
  } else {
    TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": \"%s\" is not a hit type; frame event \"HitType\" skipped.",
                  e.fighter.characterName.c_str(), name.c_str());
  }
}

// A distance over a frame count becomes the per-tick speed the push starts
// with; the push drives the defender away, hence the sign.
template <float AttackData::*Speed, unsigned int AttackData::*Frames>
void SetAttackPushback(FrameEvent& e) {
  const float distance = e.args.Float(0);
  const unsigned int count = e.args.Count(1);
  if (!e.args.Ok()) return;
  AttackData& attack = e.fighter.data.attackData;
  // The frame count is stored even when it is 0; the speed is then set to 0 below, so no speed
  // from an earlier event stays behind.
  attack.*Frames = count;
  // The cast cannot overflow, because Count made the value from a non-negative int.
  if (const auto perTick = SpeedOver(distance, static_cast<int>(count))) {
    // With a FixedStep of 0.02, a distance of 10 over 5 frames would be stored as -100.
    attack.*Speed = -*perTick;
  } else {
    attack.*Speed = 0.0f;
    TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": frame event \"%s\" spreads %g over %u frames; speed 0.",
                  e.fighter.characterName.c_str(), e.TagName().c_str(), static_cast<double>(distance), count);
  }
}

void SetPushbackScaling(FrameEvent& e) {
  const float value = e.args.Float(0);
  if (e.args.Ok()) e.fighter.data.attackData.pushbackScaling = value;
}

void SetResetsPushbackScaling(FrameEvent& e) {
  const bool value = e.args.Bool(0);
  if (e.args.Ok()) e.fighter.data.attackData.resetsPushbackScaling = value;
}

void SetAttackIntensity(FrameEvent& e) {
  const std::string text = e.args.String(0);
  if (!e.args.Ok()) return;
  const int intensity = IntensityFromText(text);
  e.fighter.data.attackData.intensity = intensity;
  // The sound switch knows two values while intensity has three: 0 selects light, 1 and 2 share
  // the other one.
  SoundManager::Get().SetSwitch(Sounds::IntensitySwitchGroup,
                                intensity >= 1 ? Sounds::IntensityMediumOrHeavy : Sounds::IntensityLight);
  // A second copy beside the one in attackData. SpawnVFX reads this one, both for the emitter's
  // intensity and to choose the "Attack" effect, so the two must be set together.
  e.fighter.data.intensity = intensity;
}

// --- Movement ------------------------------------------------------------------------

void StartMovementEvent(FrameEvent& e) {
  const float distance = e.args.Float(0);
  const int frames = e.args.Int(1);
  if (e.args.Ok()) e.fighter.StartMovement(distance, frames);
}

void HardStopEvent(FrameEvent& e) { e.fighter.HardStop(); }

// --- Boxes ---------------------------------------------------------------------------

// A box index the fighter does not have is reported and skipped rather than
// reaching past the list.
bool HasBox(const FrameEvent& e, const BoxList& boxes, const char* kind, int index) {
  // The sign is tested first because callers cast the index to an unsigned type afterwards. With
  // three boxes, 0 to 2 pass while -1 and 3 are reported.
  if (index >= 0 && index < static_cast<int>(boxes.size())) return true;
  TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": %s %d does not exist; frame event \"%s\" skipped.",
                e.fighter.characterName.c_str(), kind, index, e.TagName().c_str());
  return false;
}

// Offsets are written for the fighter's facing at the time; a later turn
// leaves them where they are.
void PlaceBox(const Fighter& fighter, ECS::Collisions::Collider& box, float width, float height, float x, float y) {
  box.SetSize(width, height);
  // Only the horizontal offset is mirrored: x = 40 becomes -40 for a mirrored fighter, while y and
  // the size stay as given.
  box.SetOffset(fighter.mirrored ? -x : x, y);
}

void AdjustBox(FrameEvent& e, BoxList& boxes, const char* kind) {
  const int index = e.args.Int(0);
  const float width = e.args.Float(1);
  const float height = e.args.Float(2);
  const float x = e.args.Float(3);
  const float y = e.args.Float(4);
  // Ok has to come first: a mistyped index reads as 0, which could name a real box. In that case
  // HasBox is not run and the loop in ExecuteFrameEvents reports the argument.
  if (!e.args.Ok() || !HasBox(e, boxes, kind, index)) return;
  PlaceBox(e.fighter, *boxes[static_cast<std::size_t>(index)], width, height, x, y);
}

// Despite the name this sets the state given in the event, so repeating the same event changes
// nothing.
void ToggleBox(FrameEvent& e, BoxList& boxes, const char* kind) {
  const int index = e.args.Int(0);
  const bool on = e.args.Bool(1);
  if (!e.args.Ok() || !HasBox(e, boxes, kind, index)) return;
  boxes[static_cast<std::size_t>(index)]->SetActive(on);
}

void AdjustCharacterBox(FrameEvent& e) { AdjustBox(e, e.fighter.hurtBoxes, "character box"); }
void AdjustAttackBox(FrameEvent& e) { AdjustBox(e, e.fighter.hitBoxes, "attack box"); }
void ToggleCharacterBox(FrameEvent& e) { ToggleBox(e, e.fighter.hurtBoxes, "character box"); }
void ToggleAttackBox(FrameEvent& e) { ToggleBox(e, e.fighter.hitBoxes, "attack box"); }

void AdjustCollisionBox(FrameEvent& e) {
  const float width = e.args.Float(0);
  const float height = e.args.Float(1);
  const float x = e.args.Float(2);
  const float y = e.args.Float(3);
  // A fighter without a body box is passed over silently; bad arguments are still reported after
  // the handler returns.
  if (!e.args.Ok() || !e.fighter.bodyBox) return;
  PlaceBox(e.fighter, *e.fighter.bodyBox, width, height, x, y);
}

void ToggleCollisionBox(FrameEvent& e) {
  // Unlike ToggleBox this flips the current state, so two such events cancel out. EnterIdle
  // switches the box on again and restores its size and offset.
  if (const auto& body = e.fighter.bodyBox) body->SetActive(!body->IsActive());
}

// --- The attack's course and its cancels ------------------------------------------------

void ReturnToIdle(FrameEvent& e) {
  // Advances to the next state rather than naming Idle. From "Attack" the table's next state is
  // "Hitstun_Medium", whose enter step passes straight on to "Idle" when there are no stun frames.
  if (e.fighter.states) e.fighter.states->AdvanceState(ECS::Behaviors::BaseLayer);
}

void MakeActive(FrameEvent& e) {
  Fighter& fighter = e.fighter;
  AttackData& attack = fighter.data.attackData;
  if (fighter.data.currentMove) {
    // The clip's name identifies the attack and the counter tells its active phases apart: a clip
    // with two of these events reaches activation 2. EndAttack clears both, so counting starts
    // again from 0.
    attack.attackId = fighter.data.currentMove->GetAnimation().name;
    ++attack.activation;
  }
  // Switches on every hit box, with or without a current move. A clip that wants only some of them
  // must switch the others off in a later event.
  for (const auto& box : fighter.hitBoxes) box->SetActive(true);
}

void BeginRecovery(FrameEvent& e) {
  for (const auto& box : e.fighter.hitBoxes) box->SetActive(false);
  // The counter window, open since StartAttack, closes here and the punish window takes its place
  // until EndAttack closes that too.
  e.fighter.counterWindow = false;
  e.fighter.punishWindow = true;
}

// The options belong to one attack: StartAttack and EndAttack both empty the map, so a clip has to
// list its cancels each time it plays.
void CancelOption(FrameEvent& e) {
  const std::string move = e.args.String(0);
  const int when = e.args.Int(1);
  // A multimap files an equal name after the ones already there.
  if (e.args.Ok()) e.fighter.cancelOptions.emplace(move, when);
}

void EnableWhiffCancels(FrameEvent& e) {
  e.fighter.SetCondition(ConditionWhiffCancel);
  // Only a committed fighter is moved to the cancel window; a fighter in another phase, such as
  // free, keeps it.
  if (e.fighter.actionPhase == ActionPhaseCommitted) e.fighter.actionPhase = ActionPhaseCancelWindow;
}

// Changes the condition alone; actionPhase stays as an earlier EnableWhiffCancels left it.
void DisableAllCancels(FrameEvent& e) { e.fighter.SetCondition(ConditionBusy); }

// --- Resources -------------------------------------------------------------------------

void SpendResourceEvent(FrameEvent& e) {
  const std::string resource = e.args.String(0);
  const float amount = e.args.Float(1);
  // The resource name is handed on as written; only its type is checked here.
  if (e.args.Ok()) e.fighter.SpendResource(resource, amount);
}

void GainResourceEvent(FrameEvent& e) {
  const std::string resource = e.args.String(0);
  const float amount = e.args.Float(1);
  if (e.args.Ok()) e.fighter.GainResource(resource, amount);
}

// --- Sound -----------------------------------------------------------------------------

void PostSoundEvent(FrameEvent& e) {
  const std::string name = e.args.String(0);
  if (e.args.Ok()) TriggerEvent(SoundId(name));
}

template <void (SoundManager::*Apply)(std::uint32_t, std::uint32_t)>
void SetSoundPair(FrameEvent& e) {
  // One body serves states and switches, because both SoundManager methods take a group id and a
  // value id. The template argument picks the method.
  const std::string group = e.args.String(0);
  const std::string value = e.args.String(1);
  if (e.args.Ok()) (SoundManager::Get().*Apply)(SoundId(group), SoundId(value));
}

void SetSoundParameter(FrameEvent& e) {
  const std::string name = e.args.String(0);
  const float value = e.args.Float(1);
  if (e.args.Ok()) SoundManager::Get().SetRTPCValue(SoundId(name), value);
}

// --- Effects ---------------------------------------------------------------------------

void TriggerNonParticleEffect(FrameEvent& e) {
  const std::string name = e.args.String(0);
  if (e.args.Ok()) e.fighter.TriggerNonParticleFX(name);
}

void DisableEffect(FrameEvent& e) {
  const std::string name = e.args.String(0);
  if (e.args.Ok()) e.fighter.DisableFX(name);
}

// Reads an effect offset and stores it under the effect's name; none when
// the arguments were not two floats.
std::optional<glm::vec2> StoreEffectOffset(FrameEvent& e, const char* effect) {
  // Braces evaluate from left to right, so when both arguments are wrong the report names the
  // first.
  const glm::vec2 offset{e.args.Float(0), e.args.Float(1)};
  if (!e.args.Ok()) return std::nullopt;
  e.fighter.data.effectOffsets[effect] = offset;
  return offset;
}

void SetAttackEffectOffset(FrameEvent& e) { StoreEffectOffset(e, "Attack"); }
void SetBlockEffectOffset(FrameEvent& e) { StoreEffectOffset(e, "Block"); }

// The danger effect shows the moment its place is given.
void ShowDangerEffect(FrameEvent& e) {
  if (const auto offset = StoreEffectOffset(e, "Danger")) {
    // A zero scale leaves the emitter's own scale in place, and the variant 0 matters only for
    // "Block".
    e.fighter.SpawnVFX(e.fighter, "Danger", *offset, false, 0, {0.0f, 0.0f});
  }
}

// The smoke's place and flip come from earlier events; an effect never set
// up starts at (0, 0) unflipped, and the entries it reads are kept.
void ShowSmokeEffect(FrameEvent& e) {
  FighterData& data = e.fighter.data;
  const glm::vec2 offset = data.effectOffsets["AfterSmoke"];
  const bool flip = data.effectFlips["AfterSmoke"];
  e.fighter.SpawnVFX(e.fighter, "AfterSmoke", offset, flip, 0, {0.0f, 0.0f});
}

void SetSmokeFlip(FrameEvent& e) {
  const bool flip = e.args.Bool(0);
  // Takes effect at the next smoke only: ShowSmokeEffect reads the flip at once, so this event has
  // to stand before it in the list.
  if (e.args.Ok()) e.fighter.data.effectFlips["AfterSmoke"] = flip;
}

// Stores the set-up; false (reported) when the arguments are not a name, four
// floats and a bool.
bool StoreEffectSetup(FrameEvent& e) {
  // Works from the raw list with a reader of its own, so args stays clean and the failure is
  // reported here once, not again by ExecuteFrameEvents.
  if (ApplyEffectSetup(e.fighter.data, e.list)) return true;
  TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": frame event \"%s\" takes a name, four floats and a bool; skipped.",
                e.fighter.characterName.c_str(), e.TagName().c_str());
  return false;
}

void SetupEffectEvent(FrameEvent& e) { StoreEffectSetup(e); }

void PlayEffect(FrameEvent& e) {
  if (!StoreEffectSetup(e)) return;
  const FighterData& data = e.fighter.data;
  // std::get cannot throw here: the set-up succeeded, so the first argument is a string.
  const std::string name = std::get<std::string>(e.list[0]);
  // The values are read back from the maps just written, so playing an effect also leaves its
  // set-up in force for later use.
  e.fighter.SpawnVFX(e.fighter, name, EffectOffset(data, name), EffectFlip(data, name), 0, EffectScale(data, name));
}

void EnableShadow(FrameEvent& e) { Send(EventNames::EnableShadow, e.fighter.GetPlayerNumber()); }

void DisableShadow(FrameEvent& e) { Send(EventNames::DisableShadow, e.fighter.GetPlayerNumber()); }

// --- The table -------------------------------------------------------------------------

struct TagHandler {
  // Pairs a tag with its action. The order of entries in the table does not matter, since
  // IndexHandlers files them by tag.
  AnimEventTag tag;
  FrameEventHandler handler;
};

// Every tag that acts in a fight. Damage2, SetChipDamage2, Hitstun2,
// SetCanTurn, SetVFXDuration, OnHitState, OnBlockState, ObjectPlaySound,
// PauseResourceRegen, Sprite and EnumEnd are carried by fighter data for
// other tools and have no effect here.
constexpr TagHandler TagHandlers[] = {
    {AnimEventTag::Damage1, &SetAttackCount<&AttackData::damage>},
    {AnimEventTag::CounterDamage, &SetAttackCount<&AttackData::counterDamage>},
    {AnimEventTag::Hitstun1, &SetAttackCount<&AttackData::hitstun>},
    {AnimEventTag::CounterHitstun, &SetAttackCount<&AttackData::counterHitstun>},
    {AnimEventTag::Hitstop, &SetAttackCount<&AttackData::hitstop>},
    {AnimEventTag::CounterHitstop, &SetAttackCount<&AttackData::counterHitstop>},
    {AnimEventTag::Blockstop, &SetAttackCount<&AttackData::blockstop>},
    {AnimEventTag::Blockstun1, &SetAttackCount<&AttackData::blockstun>},
    {AnimEventTag::Blockstun2, &SetAttackCount<&AttackData::blockstun>},
    {AnimEventTag::StaminaDamage, &SetAttackCount<&AttackData::staminaDamage>},
    {AnimEventTag::CounterStaminaDamage, &SetAttackCount<&AttackData::counterStaminaDamage>},
    {AnimEventTag::ChipStaminaDamage, &SetAttackCount<&AttackData::chipStaminaDamage>},
    {AnimEventTag::SetChipDamage1, &SetAttackCount<&AttackData::chipDamage>},
    {AnimEventTag::GiveStaminaWhenGG, &SetAttackCount<&AttackData::ggStaminaGain>},
    {AnimEventTag::HitType, &SetHitType},
    {AnimEventTag::PushbackOnHit,
     &SetAttackPushback<&AttackData::pushbackOnHitSpeed, &AttackData::pushbackOnHitFrames>},
    {AnimEventTag::PushbackOnBlock,
     &SetAttackPushback<&AttackData::pushbackOnBlockSpeed, &AttackData::pushbackOnBlockFrames>},
    {AnimEventTag::PushbackScaling, &SetPushbackScaling},
    {AnimEventTag::ResetsPBScaling, &SetResetsPushbackScaling},
    {AnimEventTag::AttackIntensity, &SetAttackIntensity},
    {AnimEventTag::StartMovement, &StartMovementEvent},
    {AnimEventTag::HardStop, &HardStopEvent},
    {AnimEventTag::AdjustCharacterBox, &AdjustCharacterBox},
    {AnimEventTag::AdjustAttackBox, &AdjustAttackBox},
    {AnimEventTag::AdjustCollisionBox, &AdjustCollisionBox},
    {AnimEventTag::ToggleCharacterBox, &ToggleCharacterBox},
    {AnimEventTag::ToggleAttackBox, &ToggleAttackBox},
    {AnimEventTag::ToggleCollisionBox, &ToggleCollisionBox},
    {AnimEventTag::ReturnToIdle, &ReturnToIdle},
    {AnimEventTag::MakeActive, &MakeActive},
    {AnimEventTag::BeginRecovery, &BeginRecovery},
    {AnimEventTag::CancelOption, &CancelOption},
    {AnimEventTag::EnableWhiffCancels, &EnableWhiffCancels},
    {AnimEventTag::DisableAllCancels, &DisableAllCancels},
    {AnimEventTag::SpendResource, &SpendResourceEvent},
    {AnimEventTag::GainResource, &GainResourceEvent},
    {AnimEventTag::WwiseEvent, &PostSoundEvent},
    {AnimEventTag::WwiseState, &SetSoundPair<&SoundManager::SetState>},
    {AnimEventTag::WwiseSwitch, &SetSoundPair<&SoundManager::SetSwitch>},
    {AnimEventTag::WwiseRTPC, &SetSoundParameter},
    {AnimEventTag::TriggerNonParticleFX, &TriggerNonParticleEffect},
    {AnimEventTag::DisableFX, &DisableEffect},
    {AnimEventTag::VFXAttackOffset, &SetAttackEffectOffset},
    {AnimEventTag::VFXBlockOffset, &SetBlockEffectOffset},
    {AnimEventTag::VFXDangerOffset, &ShowDangerEffect},
    {AnimEventTag::VFXSmokeOffset, &ShowSmokeEffect},
    {AnimEventTag::VFXSmokeFlip, &SetSmokeFlip},
    {AnimEventTag::PlayVFX, &PlayEffect},
    {AnimEventTag::SetupVFX, &SetupEffectEvent},
    {AnimEventTag::EnableShadow, &EnableShadow},
    {AnimEventTag::DisableShadow, &DisableShadow},
};

// Compares each entry with those after it, which covers every pair once. It runs at compile time
// only, so the cost does not reach the game.
constexpr bool EachTagHasOneHandler() {
  for (std::size_t i = 0; i < std::size(TagHandlers); ++i) {
    for (std::size_t j = i + 1; j < std::size(TagHandlers); ++j) {
      if (TagHandlers[i].tag == TagHandlers[j].tag) return false;
    }
  }
  return true;
}
// Without this a tag listed twice would compile, and IndexHandlers would quietly keep the later
// handler.
static_assert(EachTagHasOneHandler(), "a frame-event tag is listed twice in TagHandlers");

using HandlerByTag = std::array<FrameEventHandler, ECS::Render::Animation::AnimEventTagNames.size()>;

// Turns the list into an array indexed by the tag's number, so finding a handler takes one step.
// Tags not listed keep the null pointer from the empty braces. A tag beyond the array would fail
// to compile, as this is evaluated as a constant.
constexpr HandlerByTag IndexHandlers() {
  HandlerByTag byTag{};
  for (const TagHandler& entry : TagHandlers) byTag[static_cast<std::size_t>(entry.tag)] = entry.handler;
  return byTag;
}

constexpr HandlerByTag HandlersByTag = IndexHandlers();

// None for a tag without effect.
FrameEventHandler HandlerFor(AnimEventTag tag) {
  const auto index = static_cast<std::size_t>(tag);
  // One comparison is enough: a negative tag number becomes a huge unsigned index and also yields
  // none.
  return index < HandlersByTag.size() ? HandlersByTag[index] : nullptr;
}

}  // namespace

void Fighter::OnAnimEvent(const EventNames::AnimEventPayload& frame) {
  const auto animator = GetAnimator();
  // Frames of other animators arrive here too, so a fighter acts only on those sent by its own. A
  // frame without an event list is ignored.
  if (!animator || frame.second != animator || !frame.first.events) return;
  // A copy: an event may switch clips and with them the list being read.
  const ECS::Render::Animation::AnimEventList events = *frame.first.events;
  ExecuteFrameEvents(events);
}

// Runs the events in list order, which matters because some read what earlier ones stored. Each
// event gets a fresh reader, so a malformed one is skipped without stopping those after it.
void Fighter::ExecuteFrameEvents(const ECS::Render::Animation::AnimEventList& events) {
  for (const auto& [tag, list] : events) {
    // Set before the lookup, so tags without a handler are recorded as well.
    lastEventTag = static_cast<int>(tag);
    EventArguments args(list);
    FrameEvent event{*this, tag, list, args};
    // For a tag without a handler no argument is read, so args stays Ok and nothing is reported,
    // whatever the list holds.
    if (const FrameEventHandler handler = HandlerFor(tag)) handler(event);
    // Has to follow the handler, since problems come to light only as it reads its arguments.
    if (!args.Ok()) {
      TRACE_REPORTF(TRACE_EVENT, "Fighter \"%s\": frame event \"%s\" skipped: %s.", characterName.c_str(),
                    event.TagName().c_str(), args.Problem().c_str());
    }
  }
}

// Entity, emitters and intensity all come from the target; the fighter this is called on plays no
// part. Whether a scale applies is decided by x alone: (2, 0.5) is passed on whole, (1, 3) is not.
void Fighter::SpawnVFX(Fighter& target, const std::string& name, glm::vec2 offset, bool flip, int variant,
                       glm::vec2 scale) {
  const auto targetEntity = target.GetOwner();
  if (!targetEntity) return;

  constexpr int EmitterPositions = 9;
  // Tries positions 0 to 8 and does not stop at the first match, so every emitter carrying the
  // effect's name is set up.
  for (int n = 0; n < EmitterPositions; ++n) {
    const auto emitter = Particles::EffectEmitterAt(*targetEntity, n);
    if (!emitter) continue;
    const std::string effect = emitter->GetEffectName();
    // "StaminaLoss" emitters are left untouched here even when that effect is the one asked for;
    // the burst below is still sent.
    if (effect == "StaminaLoss" || effect != name) continue;
    if (name == "Block") emitter->SetVariant(variant);
    emitter->SetOffset(offset);
    emitter->SetFlip(flip);
    // A scale of 1 or less keeps the emitter's own.
    if (scale.x > 1.0f) emitter->SetParticleScale(scale);
    emitter->SetAttackIntensity(target.data.intensity);
    // Only "Attack" is swapped for a name by strength: intensity 2 gives "HeavyAttack". Other
    // effects go by their own name.
    emitter->SetEffect(name == "Attack" ? AttackEffectFor(target.data.intensity) : name);
  }

  // Sent after the loop, so the emitters are already set up when the burst is announced. It goes
  // out even if no emitter matched.
  Send(EventNames::ParticleCountBurst, {1.0f, targetEntity, name});
}

}  // namespace ECS::Fight
