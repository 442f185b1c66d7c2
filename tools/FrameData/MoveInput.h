// The input words that perform a fighter's moves, and when a fighter is
// free to start one: shared by the frame-data measurement and the scripted
// players of the balance mode.
#pragma once

#include <cstdint>
#include <vector>

#include "Fight/FightMove.h"
#include "Fight/Fighter.h"

namespace FrameData {

// Player 1 stands on the left facing right; player 2 on the right facing left.
std::uint32_t Forward(int player);
std::uint32_t Back(int player);

std::uint32_t ButtonWord(ButtonReq req);
// The word of the move's button and stick for a fighter placed as `player`.
std::uint32_t MoveWord(const ECS::Fight::FightMove& move, int player);

// Standing, walking and out of hitstop: a press now starts a move.
bool CanAct(const ECS::Fight::Fighter& fighter);

// The attacks a player can pick by input, in name order.
std::vector<const ECS::Fight::FightMove*> Attacks(const ECS::Fight::Fighter& fighter);

}  // namespace FrameData
