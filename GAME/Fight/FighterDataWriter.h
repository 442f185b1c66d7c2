// The JSON form of fighter data and of its moves, as the fighter data
// editor saves them (the record's own SaveFighterData writes the file).
#pragma once

#include <nlohmann/json.hpp>

#include "Fight/FightMove.h"
#include "Fight/FighterData.h"

namespace ECS::Fight {

// "InputPriority", "ButtonReqs", "StickReqs", "ResourceReqs", "IsAttack",
// "CancelExclusive" and "Frames", in this order.
nlohmann::ordered_json FightMoveToJson(const FightMove& move);

}  // namespace ECS::Fight
