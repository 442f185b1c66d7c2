// The fighter data reader: statistics, moves, frames and frame events, with
// the argument checks every tag needs.
#include "Fight/FighterDataReader.h"

#include "Platform/CompilerQuirks.h"
#include "ZOLTengine/Core/JsonLimits.h"
#include "ZOLTengine/Core/OrderedJson.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "ZOLTengine/Assets/Textures/Texture.h"

namespace ECS::Fight {

using ECS::Render::Animation::AnimationClip;
using ECS::Render::Animation::AnimationFrame;
using ECS::Render::Animation::AnimEventArg;
using ECS::Render::Animation::AnimEventList;
using ECS::Render::Animation::AnimEventTag;
using ECS::Render::Animation::AnimEventTagNames;
using Json = nlohmann::ordered_json;

namespace {

// The arguments each tag takes, one letter per argument:
//   n  an int count, never negative (it lands in an unsigned field or counts frames)
//   i  any int
//   x  an int box index, 0 to 4
//   f  a float (written with a fraction: 30.0)
//   s  a string
//   b  a bool
// "" takes none; "*" takes anything (the fighter reads nothing of it).
// "Sprite" is read as frames and has its own rule.
constexpr std::array<std::string_view, AnimEventTagNames.size()> TagArguments = {
    "n",       // Damage1
    "n",       // Damage2
    "n",       // CounterDamage
    "*",       // OnHitState
    "*",       // OnBlockState
    "n",       // Hitstun1
    "n",       // Hitstun2
    "n",       // CounterHitstun
    "n",       // Hitstop
    "n",       // CounterHitstop
    "s",       // HitType
    "n",       // Blockstun1
    "n",       // Blockstun2
    "n",       // StaminaDamage
    "n",       // CounterStaminaDamage
    "n",       // ChipStaminaDamage
    "n",       // Blockstop
    "n",       // SetChipDamage1
    "n",       // SetChipDamage2
    "fn",      // PushbackOnHit
    "fn",      // PushbackOnBlock
    "f",       // PushbackScaling
    "b",       // ResetsPBScaling
    "fn",      // StartMovement
    "",        // HardStop
    "xffff",   // AdjustCharacterBox
    "xffff",   // AdjustAttackBox
    "xb",      // ToggleCharacterBox
    "",        // ToggleCollisionBox
    "ffff",    // AdjustCollisionBox
    "xb",      // ToggleAttackBox
    "*",       // ObjectPlaySound
    "",        // ReturnToIdle
    "",        // MakeActive
    "",        // BeginRecovery
    "si",      // CancelOption
    "",        // EnableWhiffCancels
    "",        // DisableAllCancels
    "b",       // SetCanTurn
    "sf",      // SpendResource
    "sf",      // GainResource
    "sn",      // PauseResourceRegen
    "s",       // WwiseEvent
    "ss",      // WwiseState
    "sf",      // WwiseRTPC
    "ss",      // WwiseSwitch
    "s",       // TriggerNonParticleFX
    "s",       // DisableFX
    "",        // Sprite (read as frames)
    "s",       // AttackIntensity
    "ff",      // VFXAttackOffset
    "ff",      // VFXBlockOffset
    "ff",      // VFXDangerOffset
    "*",       // VFXSmokeOffset
    "b",       // VFXSmokeFlip
    "sffffb",  // PlayVFX
    "sffffb",  // SetupVFX
    "sn",      // SetVFXDuration
    "n",       // GiveStaminaWhenGG
    "",        // EnableShadow
    "",        // DisableShadow
    "*",       // EnumEnd
};

const char* KindName(char kind) {
  switch (kind) {
    case 'n': return "a non-negative int";
    case 'i': return "an int";
    case 'x': return "a box index (an int from 0 to 4)";
    case 'f': return "a float";
    case 's': return "a string";
    case 'b': return "a bool";
    default: return "?";
  }
}

const char* ArgumentTypeName(const AnimEventArg& argument) {
  switch (argument.index()) {
    case 0: return "an int";
    case 1: return "a string";
    case 2: return "a float";
    case 3: return "two floats";
    default: return "a bool";
  }
}

bool FitsFloat(double value) { return std::fabs(value) <= FLT_MAX || std::isnan(value); }

// A literal in front of a temporary string: GCC 12's false -Wrestrict alarm.
GCC12_FALSE_ALARM_BEGIN("-Wrestrict")
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
GCC12_FALSE_ALARM_END

// Records problems of one move, each prefixed with where it lies.
class MoveIssues {
 public:
  MoveIssues(std::string move, FighterDataIssues& issues) : move_(std::move(move)), issues_(issues) {}
  void Error(const std::string& text) {
    issues_.errors.push_back({move_, text});
    failed_ = true;
  }
  void Warning(const std::string& text) { issues_.warnings.push_back({move_, text}); }
  bool Failed() const { return failed_; }

 private:
  std::string move_;
  FighterDataIssues& issues_;
  bool failed_ = false;
};

// JSON values become arguments by their JSON kind; null, arrays and objects
// are skipped. An integer outside int cannot be carried and is an error.
std::optional<std::vector<AnimEventArg>> ConvertArguments(const Json& values, const std::string& where,
                                                          MoveIssues& issues) {
  std::vector<AnimEventArg> arguments;
  for (const auto& value : values) {
    if (value.is_number_integer()) {
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= INT_MAX
                            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      if (!fits) {
        issues.Error(where + ": the integer " + value.dump() + " is too large");
        return std::nullopt;
      }
      arguments.emplace_back(value.get<int>());
    } else if (value.is_number_float()) {
      if (!FitsFloat(value.get<double>())) {
        issues.Error(where + ": the number " + value.dump() + " is too large");
        return std::nullopt;
      }
      arguments.emplace_back(value.get<float>());
    } else if (value.is_string()) {
      arguments.emplace_back(value.get<std::string>());
    } else if (value.is_boolean()) {
      arguments.emplace_back(value.get<bool>());
    }
  }
  return arguments;
}

// Whether `arguments` are exactly what `tag` takes; reports each mismatch.
bool CheckArguments(AnimEventTag tag, const std::vector<AnimEventArg>& arguments, const std::string& where,
                    MoveIssues& issues) {
  const std::string_view kinds = TagArguments[static_cast<std::size_t>(tag)];
  if (kinds == "*") return true;
  if (arguments.size() != kinds.size()) {
    std::string expected = kinds.empty() ? "no arguments" : std::to_string(kinds.size()) + " argument(s) (";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      expected += (i ? ", " : "");
      expected += KindName(kinds[i]);
    }
    if (!kinds.empty()) expected += ")";
    issues.Error(where + " takes " + expected + ", got " + std::to_string(arguments.size()));
    return false;
  }
  bool good = true;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const AnimEventArg& argument = arguments[i];
    const std::string which = where + " argument " + std::to_string(i + 1);
    const char kind = kinds[i];
    const int* integer = std::get_if<int>(&argument);
    bool matches = false;
    switch (kind) {
      case 'n':
      case 'i':
      case 'x': matches = integer != nullptr; break;
      case 'f': matches = std::holds_alternative<float>(argument); break;
      case 's': matches = std::holds_alternative<std::string>(argument); break;
      case 'b': matches = std::holds_alternative<bool>(argument); break;
    }
    if (!matches) {
      std::string text = which + " must be " + KindName(kind) + ", not " + ArgumentTypeName(argument);
      if (kind == 'f' && integer) text += " (write " + std::to_string(*integer) + ".0)";
      issues.Error(text);
      good = false;
      continue;
    }
    if (kind == 'n' && *integer < 0) {
      issues.Error(which + " is a count and cannot be negative (" + std::to_string(*integer) + ")");
      good = false;
    }
    if (kind == 'x') {
      const bool hurtBox = tag == AnimEventTag::AdjustCharacterBox || tag == AnimEventTag::ToggleCharacterBox;
      const int boxes = hurtBox ? FighterHurtBoxCount : FighterHitBoxCount;
      if (*integer < 0 || *integer >= boxes) {
        issues.Error(which + ": box " + std::to_string(*integer) + " does not exist (boxes are 0 to " +
                     std::to_string(boxes - 1) + ")");
        good = false;
      }
    }
  }
  if (good && tag == AnimEventTag::HitType) {
    const auto& name = std::get<std::string>(arguments[0]);
    if (!HitTypeFromName(name)) {
      issues.Error(where + ": " + Quoted(name) + " is not a hit type");
      good = false;
    }
  }
  return good;
}

// Keeps the requested texture name on a frame whose texture did not load,
// so that saving the file does not lose it; frames that carry no name of
// their own rely on the texture for it.
template <typename Frame>
void KeepSpriteName(Frame& frame, const std::string& textureName) {
  if constexpr (requires { frame.spriteName; }) frame.spriteName = textureName;
}

struct FrameBuilder {
  std::deque<AnimationFrame> frames;
  std::vector<std::shared_ptr<AnimEventList>> eventLists;
  std::shared_ptr<AnimEventList> pending = std::make_shared<AnimEventList>();

  // No move comes near a minute of frames; a file that asks for more is a
  // mistake, refused before it can exhaust memory.
  static constexpr std::size_t MaxFramesPerMove = 3600;

  void AddSprite(const std::string& textureName, int count, MoveIssues& issues) {
    if (frames.size() + static_cast<std::size_t>(count) > MaxFramesPerMove) {
      issues.Error("the move's frames add up to more than 3600");
      return;
    }
    AnimationFrame frame;
    frame.sprite = Assets::Textures::GetOrLoadTexture(textureName);
    KeepSpriteName(frame, textureName);
    if (!pending->empty()) {
      eventLists.push_back(pending);
      if (frames.empty()) {
        issues.Warning(std::to_string(pending->size()) +
                       " frame event(s) before the first \"Sprite\" belong to no frame and never run");
      } else {
        frames.back().eventList = static_cast<int>(eventLists.size());
      }
      frames.push_back(frame);
      for (int i = 1; i < count; ++i) frames.push_back(frame);
    } else {
      for (int i = 0; i < count; ++i) frames.push_back(frame);
    }
    pending = std::make_shared<AnimEventList>();
  }
};

std::optional<float> ReadNumber(const Json& object, const char* key, MoveIssues& issues, bool required) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) issues.Error(Quoted(key) + " is missing");
    return std::nullopt;
  }
  if (!found->is_number() || !FitsFloat(found->get<double>())) {
    issues.Error(Quoted(key) + " must be a number, not " + found->dump());
    return std::nullopt;
  }
  return found->get<float>();
}

std::optional<bool> ReadFlag(const Json& object, const char* key, MoveIssues& issues) {
  const auto found = object.find(key);
  if (found == object.end()) return false;
  if (!found->is_boolean()) {
    issues.Error(Quoted(key) + " must be true or false, not " + found->dump());
    return std::nullopt;
  }
  return found->get<bool>();
}

std::optional<std::string> ReadText(const Json& object, const char* key, MoveIssues& issues) {
  const auto found = object.find(key);
  if (found == object.end()) {
    issues.Error(Quoted(key) + " is missing");
    return std::nullopt;
  }
  if (!found->is_string()) {
    issues.Error(Quoted(key) + " must be a string, not " + found->dump());
    return std::nullopt;
  }
  return found->get<std::string>();
}

// "InputPriority": required and of int size; outside -21..21 the input keys
// of different moves can collide, which is worth a warning.
int ReadInputPriority(const Json& entry, MoveIssues& issues) {
  const auto priority = entry.find("InputPriority");
  if (priority == entry.end()) {
    issues.Error("\"InputPriority\" is missing");
    return 0;
  }
  if (!priority->is_number() || std::fabs(priority->get<double>()) >= 2147483648.0) {
    issues.Error("\"InputPriority\" must be a number of int size, not " + priority->dump());
    return 0;
  }
  const int inputPriority = priority->get<int>();
  if (inputPriority < -21 || inputPriority > 21) {
    issues.Warning("\"InputPriority\" " + std::to_string(inputPriority) +
                   " lies outside -21..21, where input keys can collide");
  }
  return inputPriority;
}

// A button or stick requirement by name; a name that is none is read as the
// fallback with a warning, so a typing mistake still loads the fighter.
template <typename Requirement, typename FromName>
Requirement ReadRequirement(const Json& entry, const char* key, FromName fromName, Requirement fallback,
                            const char* kind, const char* fallbackName, MoveIssues& issues) {
  const auto name = ReadText(entry, key, issues);
  if (!name) return fallback;
  if (const auto value = fromName(*name)) return *value;
  issues.Warning(Quoted(key) + " " + Quoted(*name) + " is no " + kind + "; read as " + Quoted(fallbackName));
  return fallback;
}

// One member of "Frames": a sprite run, or a frame event for the frame that
// the next sprite run ends.
void ReadFrame(const Json& element, const std::string& where, FrameBuilder& builder, MoveIssues& issues) {
  if (!element.is_object() || element.empty()) {
    issues.Error(where + " must be an object with one member, not " + element.dump());
    return;
  }
  if (element.size() > 1) {
    issues.Warning(where + " has " + std::to_string(element.size()) + " members; only " +
                   Quoted(element.begin().key()) + " is read");
  }
  const std::string& tagName = element.begin().key();
  const Json& values = element.begin().value();
  const std::string at = where + " " + Quoted(tagName);
  const auto tag = ECS::Render::Animation::AnimEventTagFromName(tagName);
  if (!tag) {
    issues.Error(where + ": " + Quoted(tagName) + " is not a frame-event tag");
    return;
  }
  if (!values.is_array()) {
    issues.Error(at + ": the arguments must be an array, not " + values.dump());
    return;
  }
  if (*tag == AnimEventTag::Sprite) {
    if (values.size() != 2 || !values[0].is_string() || !values[1].is_number()) {
      issues.Error(at + " takes a texture name and a frame count, not " + values.dump());
      return;
    }
    // The count is read as an int (a fraction is cut off). A run longer
    // than any clip could use is a typing mistake, refused before it can
    // exhaust memory.
    constexpr double MaxSpriteRun = 100000;
    const double count = values[1].get<double>();
    if (!(count >= 0) || count > MaxSpriteRun) {
      issues.Error(at + ": the count " + values[1].dump() + " cannot be used (0 to 100000)");
      return;
    }
    builder.AddSprite(values[0].get<std::string>(), static_cast<int>(count), issues);
    return;
  }
  auto arguments = ConvertArguments(values, at, issues);
  if (!arguments || !CheckArguments(*tag, *arguments, at, issues)) return;
  builder.pending->emplace_back(*tag, std::move(*arguments));
}

// "Frames" is optional: a move without it has an empty clip.
void ReadFrames(const Json& entry, FrameBuilder& builder, MoveIssues& issues) {
  const auto framesEntry = entry.find("Frames");
  if (framesEntry == entry.end()) return;
  if (!framesEntry->is_array() && !framesEntry->is_object()) {
    issues.Error("\"Frames\" must be an array");
    return;
  }
  int index = 0;
  for (const auto& element : *framesEntry) {
    ReadFrame(element, "Frames[" + std::to_string(index++) + "]", builder, issues);
  }
  if (!builder.pending->empty()) {
    issues.Warning(
        std::to_string(builder.pending->size()) +
        " frame event(s) after the last \"Sprite\" are dropped; end with {\"Sprite\": [name, 0]} to keep them");
  }
}

// Only the events the clip keeps: those dropped after the last sprite never run.
bool ClipHasEvent(const AnimationClip& clip, AnimEventTag wanted) {
  for (const auto& list : clip.eventLists) {
    if (!list) continue;
    for (const auto& [tag, arguments] : *list) {
      if (tag == wanted) return true;
    }
  }
  return false;
}

std::optional<FightMove> ReadMove(const std::string& moveName, const Json& entry, MoveIssues& issues) {
  if (!entry.is_object()) {
    issues.Error("the move entry must be an object");
    return std::nullopt;
  }

  const int inputPriority = ReadInputPriority(entry, issues);
  const auto isAttack = ReadFlag(entry, "IsAttack", issues);
  const auto cancelExclusive = ReadFlag(entry, "CancelExclusive", issues);
  const ButtonReq buttonReq =
      ReadRequirement(entry, "ButtonReqs", &ButtonReqFromName, ButtonReq::None, "button requirement", "None", issues);
  const StickReq stickReq = ReadRequirement(entry, "StickReqs", &StickReqFromName, StickReq::AnyNonNeutral,
                                            "stick requirement", "AnyNonNeutral", issues);
  const float resourceReq = ReadNumber(entry, "ResourceReqs", issues, false).value_or(0.0f);

  FrameBuilder builder;
  ReadFrames(entry, builder, issues);
  if (issues.Failed()) return std::nullopt;

  AnimationClip clip(moveName, std::move(builder.frames), std::move(builder.eventLists), true);
  if (*isAttack && !ClipHasEvent(clip, AnimEventTag::BeginRecovery)) {
    issues.Warning(
        "the attack has no \"BeginRecovery\": its hit boxes stay out and a hit taken during it counts as "
        "a counter hit until it ends");
  }
  return FightMove(moveName, clip, *isAttack, *cancelExclusive, buttonReq, stickReq, inputPriority, resourceReq);
}

void PrintIssues(const std::string& path, const FighterDataIssues& issues) {
  auto print = [&path](const FighterDataIssue& issue, const char* kind) {
    std::cerr << "Fighter data \"" << path << "\"";
    if (!issue.move.empty()) std::cerr << ", move \"" << issue.move << "\"";
    std::cerr << kind << ": " << issue.text << ".\n";
  };
  for (const auto& warning : issues.warnings) print(warning, " (warning)");
  for (const auto& error : issues.errors) print(error, "");
}

// A cancel into a move the file does not have can never be taken.
void CheckCancelTargets(const MoveRegistry& registry, FighterDataIssues& issues) {
  for (const auto& [name, move] : registry.byName) {
    for (const auto& list : move.GetAnimation().eventLists) {
      for (const auto& [tag, arguments] : *list) {
        if (tag != AnimEventTag::CancelOption) continue;
        const auto& target = std::get<std::string>(arguments[0]);
        if (!registry.FindByName(target)) {
          issues.warnings.push_back(
              {name, "\"CancelOption\" names " + Quoted(target) + ", which is no move of this file"});
        }
      }
    }
  }
}

std::optional<FighterData> ReadFighterData(const Json& document, FighterDataIssues& issues) {
  MoveIssues top("", issues);
  if (!document.is_object()) {
    top.Error("the document must be a JSON object");
    return std::nullopt;
  }
  FighterData data;
  if (auto id = ReadText(document, "FighterID", top)) data.fighterId = *id;
  auto number = [&](const char* key, float& field) {
    if (auto value = ReadNumber(document, key, top, true)) field = *value;
  };
  number("Health", data.health);
  number("WalkForwardSpeed", data.walkForwardSpeed);
  number("WalkBackwardSpeed", data.walkBackwardSpeed);
  number("Maximum Stamina", data.stamina.maximum);
  number("Minimum Stamina", data.stamina.minimum);
  number("Stamina Generation", data.stamina.generation);
  number("Exhausted Threshold", data.stamina.exhaustedThreshold);
  number("Exhausted Multiplier", data.stamina.exhaustedMultiplier);
  number("Enhanced Threshold", data.stamina.enhancedThreshold);
  number("Enhanced Multiplier", data.stamina.enhancedMultiplier);
  number("GG Drain Rate", data.ggDrainRate);
  data.stamina.current = data.stamina.maximum;

  if (auto offset = ReadNumber(document, "Block VFX Offset X", top, false)) data.blockEffectOffsetX = *offset;
  if (document.contains("Block VFX Scale X") && document.contains("Block VFX Scale Y")) {
    const auto x = ReadNumber(document, "Block VFX Scale X", top, true);
    const auto y = ReadNumber(document, "Block VFX Scale Y", top, true);
    if (x && y) data.blockEffectScale = {*x, *y};
  } else if (document.contains("Block VFX Scale X") || document.contains("Block VFX Scale Y")) {
    top.Warning("\"Block VFX Scale X\" and \"Block VFX Scale Y\" are read only as a pair; both stay 0");
  }

  const auto moves = document.find("Moves");
  if (moves != document.end() && !moves->is_object() && !moves->is_array()) {
    top.Error("\"Moves\" must be an object of moves");
  } else if (moves != document.end()) {
    bool anyFailed = false;
    std::vector<std::pair<std::string, FightMove>> read;
    int index = 0;
    for (auto member = moves->begin(); member != moves->end(); ++member, ++index) {
      const std::string name = moves->is_array() ? std::to_string(index) : member.key();
      MoveIssues moveIssues(name, issues);
      if (auto move = ReadMove(name, member.value(), moveIssues)) {
        read.emplace_back(name, std::move(*move));
      } else {
        anyFailed = true;
      }
    }
    if (anyFailed) return std::nullopt;
    for (const auto& [name, move] : read) {
      if (!RegisterMove(data.moves, name, GetMoveInputKey(move), move)) {
        issues.warnings.push_back({name,
                                   "not registered: its name or its input key (InputPriority, ButtonReqs, "
                                   "StickReqs) is already taken"});
      }
    }
    CheckCancelTargets(data.moves, issues);
  }
  if (top.Failed()) return std::nullopt;
  return data;
}

}  // namespace

std::optional<FightMove> ReadFightMove(const std::string& moveName, const Json& entry, FighterDataIssues* issues) {
  FighterDataIssues local;
  MoveIssues moveIssues(moveName, issues ? *issues : local);
  auto move = ReadMove(moveName, entry, moveIssues);
  if (!issues) {
    for (const auto& warning : local.warnings) {
      std::cerr << "Move \"" << moveName << "\" (warning): " << warning.text << ".\n";
    }
    for (const auto& error : local.errors) std::cerr << "Move \"" << moveName << "\": " << error.text << ".\n";
  }
  return move;
}

std::optional<FighterData> LoadFighterDataFile(const std::string& path, FighterDataIssues* issuesOut) {
  const auto text = ReadRegularFile(path);
  if (!text) return std::nullopt;

  FighterDataIssues issues;
  std::optional<FighterData> data;
  try {
    // Parsed in linear time: a file of many keys must not cost the square of
    // its size.
    const OrderedJsonResult parsed = ParseOrderedJson(*text);
    if (parsed.document) {
      data = ReadFighterData(*parsed.document, issues);
    } else {
      issues.errors.push_back({"", "does not parse: " + parsed.error});
    }
  } catch (const nlohmann::json::exception& error) {
    issues.errors.push_back({"", std::string("does not parse: ") + error.what()});
  }
  if (!issues.errors.empty()) data.reset();
  PrintIssues(path, issues);
  if (!data) std::cerr << "Fighter data \"" << path << "\" not loaded: it has errors.\n";
  if (issuesOut) *issuesOut = std::move(issues);
  return data;
}

std::optional<FighterData> LoadFighterData(const std::string& name) {
  return LoadFighterDataFile("./Assets/FighterData/" + name + ".fd");
}

}  // namespace ECS::Fight
