// A character's statistics and whole move set, as read from its fighter data
// file, with the queries the fighter makes of the move it is performing.
#pragma once

#include <map>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "Fight/AttackData.h"
#include "Fight/FightMove.h"
#include "Fight/MoveRegistry.h"

namespace ECS::Fight {

// Every fighter has this many hurt boxes and this many hit boxes; frame
// events address them by index, checked against these when a file is read.
inline constexpr int FighterHurtBoxCount = 5;
inline constexpr int FighterHitBoxCount = 5;

struct StaminaResource {
  float maximum = 0.0f;  // also the starting value
  float minimum = 0.0f;  // the floor
  float current = 0.0f;
  float generation = 0.0f;  // gained per tick
  float exhaustedThreshold = 0.0f;
  float exhaustedMultiplier = 0.0f;
  float enhancedMultiplier = 0.0f;
  float enhancedThreshold = 0.0f;
  float drain = 0.0f;  // lost per tick; the grit guard sets it
  bool enhanced = false;
  int regenPauseFrames = 0;  // while above 0, regeneration waits
};

// Everything but the current move, so that copying can re-aim that one
// reference at the copy's own moves.
struct FighterDataValues {
  std::string fighterId;
  float health = 150.0f;
  StaminaResource stamina;
  float walkForwardSpeed = 1.0f;
  float walkBackwardSpeed = 1.0f;
  float ggDrainRate = 0.0f;
  float blockEffectOffsetX = 0.0f;
  glm::vec2 blockEffectScale{0.0f, 0.0f};
  AttackData attackData;
  MoveRegistry moves;
  // Filled by frame events during play, read when effects start.
  std::map<std::string, glm::vec2> effectOffsets;
  std::map<std::string, glm::vec2> effectScales;
  std::map<std::string, bool> effectFlips;
  int intensity = 0;  // of the last attack: 0 light, 1 medium, 2 heavy
};

struct FighterData : FighterDataValues {
  // The move being performed, in this record's own `moves.byName`; none when
  // idle. A copy points at the copy's move of the same name.
  FightMove* currentMove = nullptr;

  FighterData() = default;
  FighterData(const FighterData& other);
  FighterData& operator=(const FighterData& other);
  // Map nodes travel with a moved map, so the reference stays good.
  FighterData(FighterData&& other) = default;
  FighterData& operator=(FighterData&& other) = default;

  // Writes path + ".fd"; false (with a message naming the file) when it
  // cannot be written.
  bool SaveFighterData(const std::string& path) const;
  nlohmann::ordered_json ToJson() const;
};

// The current move's figures; 0 without a current move.
const FightMove* GetCurrentMove(const FighterData& data);
int GetCurrentStartupFrames(const FighterData& data);
int GetCurrentActiveFrames(const FighterData& data);
int GetCurrentTotalFrames(const FighterData& data);
float GetCurrentReach(FighterData& data);
int GetCurrentDamage(const FighterData& data, bool counter);

}  // namespace ECS::Fight
