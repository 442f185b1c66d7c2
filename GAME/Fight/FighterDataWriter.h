// The JSON form of fighter data and of its moves, and the text of a fighter
// data file as the shipped files lay it out (the record's own
// SaveFighterData and the fighter data editor write the file).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Fight/FightMove.h"
#include "Fight/FighterData.h"

namespace ECS::Fight {

// "InputPriority", "ButtonReqs", "StickReqs", "ResourceReqs", "IsAttack",
// "CancelExclusive" and "Frames", in this order.
nlohmann::ordered_json FightMoveToJson(const FightMove& move);

// The layout of the fighter data files authors keep under version control:
// an indent of 4, each element of a "Frames" array on one line
// ({"Sprite": ["BXR_Ani_0101", 4]}), a line end after the last brace. A
// document read from such a file comes back as the same text, so a change
// of one value changes that value's line only.
std::string FighterDataText(const nlohmann::ordered_json& document);

// Replaces `file` whole with the document in that layout (a failed write
// leaves the old file as it was); false, with a message naming the file and
// the reason, when it is not written.
bool WriteFighterDataFile(const std::string& file, const nlohmann::ordered_json& document);

}  // namespace ECS::Fight
