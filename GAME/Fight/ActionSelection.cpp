// Action selection, the input buffer and the "ChangeAction" listener.
#include "Fight/ActionSelection.h"

#include <iostream>

#include "Fight/Fighter.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"

namespace ECS::Fight {

namespace {

// Turns a fighter's input into its next action, in two halves joined by the "ChangeAction" event.
// SelectAction rebuilds the candidates, picks one from live input, the buffer or the guard button,
// and sends the event; OnChangeAction receives it and changes the state. Before the free action
// phase, input goes into the buffer, where the move waits until it is a candidate and may start.
bool IsAffordable(const FightMove& move, const StaminaResource& stamina) {
  return move.resourceReq == 0.0f || (move.resourceReq > 0.0f && stamina.current >= move.resourceReq);
}

bool IsWalk(const FightMove& move) { return move.name == "WalkForward" || move.name == "WalkBackward"; }

}  // namespace

InputRequirement RequirementOf(const MoveInputKey& key) {
  return InputRequirement{static_cast<ButtonReq>(key.buttonReq), static_cast<StickReq>(key.stickReq)};
}

void BuildCandidateList(Fighter& fighter) {
  fighter.candidates.clear();
  if (fighter.condition == ConditionBusy) return;

  for (const auto& [key, move] : fighter.data.moves.byKey) {
    // With resourceReq 25 a move needs at least 25 stamina; at 0 it is always affordable, and a
    // negative cost passes neither test, so such a move is never usable.
    const bool usable = move.inputPriority >= 0 && IsAffordable(move, fighter.data.stamina);
    // A cancelExclusive move is not rejected here: it falls through and can still enter by a
    // cancel option filed for the free condition.
    if (fighter.condition == ConditionFree && !move.cancelExclusive && usable) {
      fighter.candidates.push_back(key);
      continue;
    }
    // Entries of one name keep the order they were added in; the first one
    // for the fighter's condition decides.
    const auto [first, last] = fighter.cancelOptions.equal_range(move.name);
    for (auto entry = first; entry != last; ++entry) {
      if (entry->second != fighter.condition) continue;
      if (usable) fighter.candidates.push_back(key);
      break;
    }
  }
}

void Fighter::BufferMove(int window) {
  // The empty check also protects the index arithmetic below, which subtracts from the history's
  // size.
  if (!input || input->history.empty() || condition == ConditionFree) return;

  int best = bufferedMove ? bufferedMove->inputPriority : 0;
  for (const MoveInputKey& key : allKeys) {
    InputCell* cell = nullptr;
    // The age counts back from the newest frame: with 10 frames in the history, age 2 names index
    // 10 - 1 - 2 = 7. A negative age means no match.
    const int age = input->FindMoveInput(RequirementOf(key), mirrored, cell, window);
    if (age < 0) continue;
    FightMove* move = data.moves.FindByKey(key);
    if (!move || IsWalk(*move)) continue;
    // Priority 0 is never buffered. Against a best of 3, a match of 2 is dropped but another 3
    // replaces it, so the later key wins a tie.
    if (move->inputPriority == 0 || move->inputPriority < best) continue;
    bufferedMove = move;
    // Held by its frame's serial, never by address: frames move on. A move
    // matched without a cell of its own still names its frame.
    bufferedCell =
        cell ? input->HandleOf(cell)
             : InputCellHandle{input->history[input->history.size() - 1 - static_cast<std::size_t>(age)].serial, -1};
    bufferedAge = age;
    best = move->inputPriority;
  }
}

bool Fighter::SelectAction() {
  if (!input) return false;
  BuildCandidateList(*this);

  FightMove* chosen = nullptr;
  InputCell* chosenCell = nullptr;
  bool fromBuffer = false;

  if (bufferedMove) {
    // The buffer has the say.
  } else if (actionPhase < ActionPhaseFree) {
    BufferMove(InputMacroCheckMax());
  } else {
    int best = 0;
    for (const MoveInputKey& key : candidates) {
      InputCell* cell = nullptr;
      if (!input->CheckMoveInput(RequirementOf(key), mirrored, cell)) continue;
      FightMove* move = data.moves.FindByKey(key);
      if (!move || move->inputPriority < best) continue;
      // Tested before best is raised, so a press already used up cannot shut out a lower-priority
      // move with a fresh one.
      if (cell && cell->consumed) continue;
      chosen = move;
      chosenCell = cell;
      best = move->inputPriority;
    }
  }

  // A buffered move wins only if it is a candidate now; otherwise it stays buffered for a later
  // call and the guard check below gets its turn.
  if (bufferedMove && condition != ConditionBusy) {
    chosen = nullptr;
    chosenCell = nullptr;
    for (const MoveInputKey& key : candidates) {
      if (data.moves.FindByKey(key) != bufferedMove) continue;
      chosen = bufferedMove;
      chosenCell = GetBufferedCell();
      fromBuffer = true;
      break;
    }
  }

  if (!chosen) {
    InputCell* guardCell = input->FindBufferedDown(INPUT_C);
    if (!guardCell) return false;
    for (const MoveInputKey& key : candidates) {
      FightMove* move = data.moves.FindByKey(key);
      if (move && move->name == "GGBegin") {
        chosen = move;
        chosenCell = guardCell;
        break;
      }
    }
    if (!chosen) return false;
  }

  // Comes before anything is consumed or cleared, so a buffered move chosen too early or during
  // hitstop is kept and tried again on a later call.
  if (actionPhase < ActionPhaseFree || inHitstop) return false;

  ConsumeInput(chosenCell);
  // Copied: the listeners may replace the move set or the buffer.
  const ActionData action{chosen->name, chosen->isAttack, playerIndex + 1};
  Send(EventNames::ChangeAction, action);
  if (fromBuffer) ClearBuffer();
  // Reads the copy, since chosen may no longer be valid after the listeners ran. "Idle" is sent
  // like any action but reported as false.
  return action.moveName != "Idle";
}

void Fighter::OnChangeAction(const ActionData& action) {
  const bool mine = (action.player == 1 && playerIndex == 0) || (action.player == 2 && playerIndex == 1);
  if (!mine || !states) return;

  if (!action.isAttack) {
    states->SetState(action.moveName);
    return;
  }
  FightMove* move = data.moves.FindByName(action.moveName);
  if (!move) {
    std::cerr << "Fighter \"" << characterName << "\": no move \"" << action.moveName
              << "\" to perform; the action is ignored.\n";
    return;
  }
  // All attacks share the one "Attack" state, so an attack cancelled into another has to rewind
  // first. The move and its values are set before EnterState, so the state starts with the new
  // ones.
  if (GetBaseStateName() == "Attack") Rewind();
  data.attackData = move->attackData;
  data.currentMove = move;
  states->EnterState("Attack");
}

}  // namespace ECS::Fight
