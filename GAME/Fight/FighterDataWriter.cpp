// Writing fighter data back to its file, in a form the reader takes back.
#include "Fight/FighterDataWriter.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace ECS::Fight {

using Json = nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float, so a saved file
// says 0.05 and not 0.05000000074505806; whole values keep their ".0".
double FileNumber(float value) {
  // to_chars writes no terminator, so the range it gets stops one byte short of the buffer,
  // leaving room for the '\0' that strtod needs.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
  *result.ptr = '\0';
  // Parsing the short text as a double is what drops the float's tail: 0.05f becomes "0.05", then
  // the double nearest 0.05, which the dump prints as 0.05.
  return std::strtod(text, nullptr);
}

}  // namespace

Json FightMoveToJson(const FightMove& move) {
  Json entry = Json::object();
  entry["InputPriority"] = move.inputPriority;
  entry["ButtonReqs"] = std::string(ButtonReqName(move.buttonReq));
  entry["StickReqs"] = std::string(StickReqName(move.stickReq));
  entry["ResourceReqs"] = FileNumber(move.resourceReq);
  entry["IsAttack"] = move.isAttack;
  entry["CancelExclusive"] = move.cancelExclusive;
  const Json clip = move.GetAnimation().ToJson();
  // Only the value of the clip's first member is kept, without its key. An empty clip has no first
  // member to read, so it gives an empty array.
  entry["Frames"] = clip.empty() ? Json::array() : clip.begin().value();
  return entry;
}

// Keys reach the file in the order they are assigned here, since ordered_json keeps insertion
// order. Stamina values that change during a fight (current, drain, regenPauseFrames, enhanced)
// are left out.
Json FighterData::ToJson() const {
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
  // Starting from an object makes a fighter without moves save {} rather than null.
  Json movesJson = Json::object();
  for (const auto& [name, move] : moves.byName) movesJson[name] = FightMoveToJson(move);
  document["Moves"] = std::move(movesJson);
  return document;
}

// Expects the path without its extension. An existing file is emptied on opening.
bool FighterData::SaveFighterData(const std::string& path) const {
  const std::string file = path + ".fd";
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    std::cerr << "Fighter data \"" << file << "\": cannot be written.\n";
    return false;
  }
  out << ToJson().dump(4) << "\n";
  // Flushing first brings a failed write of buffered text into the stream's state, where the test
  // below can see it.
  out.flush();
  if (!out) {
    std::cerr << "Fighter data \"" << file << "\": writing failed.\n";
    return false;
  }
  return true;
}

}  // namespace ECS::Fight
