// Move keys and the move registry.
#include "Fight/MoveRegistry.h"

#include <iostream>

namespace ECS::Fight {

// Files a fighter's moves under an input key and a name, and finds them again by either. A key is
// boiled down to one number, which the key map sorts and compares by. A move enters both maps or
// neither, so the two hold the same set of moves.
std::int32_t MoveInputKey::OrderValue() const {
  const auto u = [](int value) { return static_cast<std::uint32_t>(value); };
  // Priority 1, button 2, stick 3 and extra 0 give 100203000.
  const std::uint32_t value = ((u(inputPriority) * 1000u + u(buttonReq)) * 100u + u(stickReq)) * 1000u + u(extra);
  // Modular conversion back to signed (defined since C++20).
  return static_cast<std::int32_t>(value);
}

MoveInputKey GetMoveInputKey(const FightMove& move) {
  MoveInputKey key;
  key.buttonReq = static_cast<int>(move.buttonReq);
  key.stickReq = static_cast<int>(move.stickReq);
  key.cancelExclusive = move.cancelExclusive;
  // Carried along but left out of the order value, so moves differing only here or in
  // cancelExclusive share a key.
  key.resourceReq = move.resourceReq;
  key.inputPriority = move.inputPriority;
  return key;
}

FightMove* MoveRegistry::FindByKey(const MoveInputKey& key) {
  auto found = byKey.find(key);
  return found == byKey.end() ? nullptr : &found->second;
}

const FightMove* MoveRegistry::FindByKey(const MoveInputKey& key) const {
  auto found = byKey.find(key);
  return found == byKey.end() ? nullptr : &found->second;
}

FightMove* MoveRegistry::FindByName(const std::string& name) {
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

const FightMove* MoveRegistry::FindByName(const std::string& name) const {
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

bool RegisterMove(MoveRegistry& registry, const std::string& name, const MoveInputKey& key, const FightMove& move) {
  const bool nameTaken = registry.byName.contains(name);
  const bool keyTaken = registry.byKey.contains(key);
  if (!nameTaken && !keyTaken) {
    // Each map gets its own copy: a change made through FindByName does not show through
    // FindByKey.
    registry.byName.emplace(name, move);
    registry.byKey.emplace(key, move);
    return true;
  }
  if (nameTaken && keyTaken) {
    std::cout << "Move already exists:" << name << "\n";
  } else {
    std::cout << "MOVEREGISTER MISMATCH \n";
  }
  return false;
}

}  // namespace ECS::Fight
