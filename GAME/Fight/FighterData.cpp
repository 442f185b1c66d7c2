// The fighter data record's copying and its current-move queries.
#include "Fight/FighterData.h"

namespace ECS::Fight {

// The base copy gives this record its own move map, so the source's pointer would aim into the
// other record. The base is initialized first, so `moves` is already filled when the name is
// looked up.
FighterData::FighterData(const FighterData& other)
    : FighterDataValues(other),
      currentMove(other.currentMove ? moves.FindByName(other.currentMove->GetName()) : nullptr) {}

FighterData& FighterData::operator=(const FighterData& other) {
  if (this == &other) return *this;
  FighterDataValues::operator=(other);
  // Must follow the base assignment, which replaces the moves the old pointer aimed into.
  currentMove = other.currentMove ? moves.FindByName(other.currentMove->GetName()) : nullptr;
  return *this;
}

const FightMove* GetCurrentMove(const FighterData& data) { return data.currentMove; }

int GetCurrentStartupFrames(const FighterData& data) {
  return data.currentMove ? data.currentMove->summary.startup : 0;
}

int GetCurrentActiveFrames(const FighterData& data) { return data.currentMove ? data.currentMove->summary.active : 0; }

int GetCurrentTotalFrames(const FighterData& data) {
  if (!data.currentMove) return 0;
  const MoveFrameSummary& summary = data.currentMove->summary;
  // Startup 5, active 3 and recovery 10 give 18.
  return summary.startup + summary.active + summary.recovery;
}

float GetCurrentReach(FighterData& data) { return data.currentMove ? GetMoveReach(*data.currentMove) : 0.0f; }

// A 0 may just mean that no move is current.
int GetCurrentDamage(const FighterData& data, bool counter) {
  return data.currentMove ? GetMoveDamage(*data.currentMove, counter) : 0;
}

}  // namespace ECS::Fight
