// The input key a move is filed under, and the registry that files every
// move of a fighter by key and by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Fight/FightMove.h"

namespace ECS::Fight {

struct MoveInputKey {
  int buttonReq = 0;
  int stickReq = 0;
  int extra = 0;  // 0 in every key the game builds
  bool cancelExclusive = false;
  float resourceReq = 0.0f;
  int inputPriority = 0;

  // (priority * 1000 + button) * 100 + stick) * 1000 + extra, wrapping at 32
  // bits. Worked in unsigned arithmetic so the wrap is defined; exact while
  // the priority lies within -21..21. Only this value tells keys apart.
  std::int32_t OrderValue() const;
};

// Highest order value first: the highest priority, then the higher button,
// then the higher stick value.
struct MoveKeyDescending {
  bool operator()(const MoveInputKey& a, const MoveInputKey& b) const { return a.OrderValue() > b.OrderValue(); }
};

MoveInputKey GetMoveInputKey(const FightMove& move);

// Both maps own a copy of every registered move.
struct MoveRegistry {
  std::map<MoveInputKey, FightMove, MoveKeyDescending> byKey;
  std::map<std::string, FightMove> byName;  // ascending byte order

  FightMove* FindByKey(const MoveInputKey& key);
  const FightMove* FindByKey(const MoveInputKey& key) const;
  FightMove* FindByName(const std::string& name);
  const FightMove* FindByName(const std::string& name) const;
};

// Files the move under its name and key when neither is taken, else prints
// why on the standard output and keeps the first. True when filed.
bool RegisterMove(MoveRegistry& registry, const std::string& name, const MoveInputKey& key, const FightMove& move);

}  // namespace ECS::Fight
