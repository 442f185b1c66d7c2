/*
 * Builds one bit mask of input flags from a move's button and stick requirements, and reads off a
 * fighter whether it can start a move and which attacks it has. Left and right depend on the
 * player number, so the same move gives mirrored words for the two sides. Attacks drops moves
 * whose button part is 0, so a word built for one of its results is never empty.
 */
#include "MoveInput.h"

#include "ZOLTengine/Input/InputDevice.h"

namespace FrameData {

using ECS::Fight::Fighter;
using ECS::Fight::FightMove;

std::uint32_t Forward(int player) { return player == 1 ? INPUT_RIGHT : INPUT_LEFT; }
std::uint32_t Back(int player) { return player == 1 ? INPUT_LEFT : INPUT_RIGHT; }

std::uint32_t ButtonWord(ButtonReq req) {
  switch (req) {
    case ButtonReq::A: return INPUT_A;
    case ButtonReq::B: return INPUT_B;
    case ButtonReq::C: return INPUT_C;
    case ButtonReq::D: return INPUT_D;
    case ButtonReq::AB: return INPUT_A | INPUT_B;
    case ButtonReq::AC: return INPUT_A | INPUT_C;
    case ButtonReq::AD: return INPUT_A | INPUT_D;
    case ButtonReq::BC: return INPUT_B | INPUT_C;
    case ButtonReq::BD: return INPUT_B | INPUT_D;
    case ButtonReq::CD: return INPUT_C | INPUT_D;
    default: return 0;
  }
}

namespace {

std::uint32_t StickWord(StickReq req, int player) {
  switch (req) {
    case StickReq::Forward:
    case StickReq::AnyForward: return Forward(player);
    case StickReq::Backward:
    case StickReq::AnyBackward: return Back(player);
    case StickReq::Down:
    case StickReq::AnyDown:
    // Plain down is enough for DownOrDownBackward, so its word does not depend on the side.
    case StickReq::DownOrDownBackward: return INPUT_DOWN;
    case StickReq::DownForward: return INPUT_DOWN | Forward(player);
    case StickReq::DownBackward: return INPUT_DOWN | Back(player);
    case StickReq::Up:
    case StickReq::AnyUp: return INPUT_UP;
    default: return 0;
  }
}

}  // namespace

std::uint32_t MoveWord(const FightMove& move, int player) {
  // For player 2, DownForward with A gives INPUT_DOWN | INPUT_LEFT | INPUT_A.
  return ButtonWord(move.buttonReq) | StickWord(move.stickReq, player);
}

bool CanAct(const Fighter& fighter) {
  const std::string state = fighter.GetBaseStateName();
  return (state == "Idle" || state == "WalkForward" || state == "WalkBackward") && !fighter.inHitstop;
}

std::vector<const FightMove*> Attacks(const Fighter& fighter) {
  std::vector<const FightMove*> attacks;
  for (const auto& [name, move] : fighter.data.moves.byName) {
    // The pointers lead into the fighter's own move map, so they must not outlive it.
    if (move.isAttack && move.inputPriority >= 0 && ButtonWord(move.buttonReq) != 0) attacks.push_back(&move);
  }
  return attacks;
}

}  // namespace FrameData
