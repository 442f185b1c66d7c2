// Writing fighter data back to its file, in a form the reader takes back.
#include "Fight/FighterDataWriter.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "Platform/OutputFile.h"

namespace ECS::Fight {

using Json = nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float, so a saved file
// says 0.05 and not 0.05000000074505806; whole values keep their ".0".
double FileNumber(float value) {
  // Plain to_chars picks the shortest digits that restore this exact float. It writes no
  // terminator, so the last byte of the buffer is held back for the one strtod needs.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
  *result.ptr = '\0';
  // The result is the double nearest to the short decimal, not the float widened: 0.05f becomes
  // "0.05", then the double 0.05, which dump prints as 0.05 again.
  return std::strtod(text, nullptr);
}

// With the replace handler, a string holding invalid UTF-8 is written with replacement characters;
// the default handler would throw and stop the save.
std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string Key(const std::string& key) { return Scalar(Json(key)) + ": "; }

// On one line, with a blank after each comma and colon.
void AppendInline(std::string& out, const Json& value) {
  if (value.is_object()) {
    out += '{';
    // Empty before the first member only, so an empty object gives {} and no comma trails. The
    // pieces are joined here because a compact dump would leave out the blanks.
    const char* comma = "";
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += comma + Key(it.key());
      AppendInline(out, it.value());
      comma = ", ";
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    const char* comma = "";
    for (const Json& element : value) {
      out += comma;
      AppendInline(out, element);
      comma = ", ";
    }
    out += ']';
  } else {
    out += Scalar(value);
  }
}

// One member or element per line, indented by 4 for each level; the
// elements of `inlineElements` each on one line.
void AppendIndented(std::string& out, const Json& value, int depth, bool inlineElements = false) {
  const bool object = value.is_object();
  // Scalars and empty containers stay on the key's line, so an empty "Frames" reads [] with no
  // line break inside.
  if (!(object || value.is_array()) || value.empty()) {
    AppendInline(out, value);
    return;
  }
  const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
  out += object ? "{\n" : "[\n";
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it != value.begin()) out += ",\n";
    out += inner;
    // The kind decides first because key() may only be called on an object's iterator; on an
    // array's it throws.
    if (object) {
      out += Key(it.key());
      // The flag covers just the direct elements of this array. In a whole document those elements
      // stand at depth 4, indented by 16 blanks.
      AppendIndented(out, it.value(), depth + 1, it.key() == "Frames" && it.value().is_array());
    } else if (inlineElements) {
      AppendInline(out, *it);
    } else {
      AppendIndented(out, *it, depth + 1);
    }
  }
  // No line end follows the bracket: the caller may still have to put a comma there.
  out += '\n' + std::string(static_cast<std::size_t>(depth) * 4, ' ') + (object ? '}' : ']');
}

}  // namespace

std::string FighterDataText(const Json& document) {
  std::string text;
  AppendIndented(text, document, 0);
  return text + "\n";
}

bool WriteFighterDataFile(const std::string& file, const Json& document) {
  const Platform::OutputFile written = Platform::WriteWholeFile(file, FighterDataText(document));
  if (!written.Ok()) {
    std::cerr << "Fighter data \"" << file << "\" " << written.Problem() << "; it is left as it was.\n";
  }
  return written.Ok();
}

Json FightMoveToJson(const FightMove& move) {
  Json entry = Json::object();
  entry["InputPriority"] = move.inputPriority;
  entry["ButtonReqs"] = std::string(ButtonReqName(move.buttonReq));
  entry["StickReqs"] = std::string(StickReqName(move.stickReq));
  entry["ResourceReqs"] = FileNumber(move.resourceReq);
  entry["IsAttack"] = move.isAttack;
  entry["CancelExclusive"] = move.cancelExclusive;
  // The clip's JSON wraps the frames in an outer member. Only the first member's value is kept,
  // and an empty clip is tested for first since its begin() must not be dereferenced.
  const Json clip = move.GetAnimation().ToJson();
  entry["Frames"] = clip.empty() ? Json::array() : clip.begin().value();
  return entry;
}

// Stamina's running state (current, drain, the regeneration pause) is not written, so spending
// stamina in a fight does not alter what is saved.
Json FighterData::ToJson() const {
  // ordered_json keeps insertion order, so the order of these assignments is the order of the
  // lines in the file.
  Json document = Json::object();
  document["FighterID"] = fighterId;
  document["Health"] = FileNumber(health);
  document["Maximum Stamina"] = FileNumber(stamina.maximum);
  document["Minimum Stamina"] = FileNumber(stamina.minimum);
  document["Stamina Generation"] = FileNumber(stamina.generation);
  document["Exhausted Threshold"] = FileNumber(stamina.exhaustedThreshold);
  document["Exhausted Multiplier"] = FileNumber(stamina.exhaustedMultiplier);
  document["WalkForwardSpeed"] = FileNumber(walkForwardSpeed);
  document["WalkBackwardSpeed"] = FileNumber(walkBackwardSpeed);
  document["Enhanced Threshold"] = FileNumber(stamina.enhancedThreshold);
  document["Enhanced Multiplier"] = FileNumber(stamina.enhancedMultiplier);
  document["GG Drain Rate"] = FileNumber(ggDrainRate);
  document["Block VFX Offset X"] = FileNumber(blockEffectOffsetX);
  document["Block VFX Scale X"] = FileNumber(blockEffectScale.x);
  document["Block VFX Scale Y"] = FileNumber(blockEffectScale.y);
  Json movesJson = Json::object();
  for (const auto& [name, move] : moves.byName) movesJson[name] = FightMoveToJson(move);
  document["Moves"] = std::move(movesJson);
  return document;
}

// The extension is added here, so `path` comes without it: "a/b" writes "a/b.fd".
// WriteFighterDataFile takes the full name instead.
bool FighterData::SaveFighterData(const std::string& path) const {
  return WriteFighterDataFile(path + ".fd", ToJson());
}

}  // namespace ECS::Fight
