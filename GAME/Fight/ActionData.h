// The action a fighter has chosen, as carried by "ChangeAction".
#pragma once

#include <string>

namespace ECS::Fight {

struct ActionData {
  std::string moveName;
  bool isAttack = false;
  int player = 0;  // 1 or 2
};

}  // namespace ECS::Fight
