// The record of one match, from side selection to the win screen: sides,
// characters, colours, readiness, the round-win marks and their counters,
// the end of a round and of the match, and the training flag. Players are
// 0 (first) and 1 (second); a side is 1 (left), 2 (right) or 0 (none).
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/Core/AreaState.h"

namespace ECS {
class ZOLTEntity;
}

class GameFlow {
 public:
  static GameFlow& Get();

  // Empties characters, palettes, readiness, the start prompt, the winner's
  // name, the marks and the round-end handshake; posts the reset sounds.
  // Keeps the sides and the training flag.
  void Reset();
  void SetTrainingMode(bool flag);
  void LeaveTraining();
  void SelectSide(int player, int side);
  int GetPlayerSide(int player) const;
  // The palette `player` chose; empty before the choice or for no player.
  std::string PaletteName(int player) const;
  // The entity `character[player]` + "P1"/"P2"; empty when there is none.
  std::shared_ptr<ECS::ZOLTEntity> GetPlayerEntity(int player) const;
  void PickCharacter(int player, const std::string& name);
  void PickColour(int player, int colour);
  void Ready(int player);
  void ShowStartPrompt();
  void GoBack(int player);
  void AddRoundWin(int player);
  // Shows the marks on the counter of `side` ("LeftRound"/"RightRound").
  void UpdateWinCounter(const bool (&marks)[3], int side);
  void SetRoundOver(int player, bool isWinner);
  void EndRound(int player);
  void RestartMatch();
  // Forgets a round end that was under way: the round-over flags and the
  // round's winner (a new round starts with neither).
  void ClearRoundEnd();
  void OnTimeOver();
  void ChangeHealth(int player, int amount);

  std::string palette[2];
  bool roundWins[2][3] = {{false, false, false}, {false, false, false}};
  bool countdownActive = false;
  std::string character[2];
  bool ready[2] = {false, false};
  int side[2] = {0, 0};
  int roundWinner = -1;
  int matchWinner = -1;
  bool training = false;
  std::string winnerName;
  int roundNumber = 0;
  bool roundOver[2] = {false, false};

  // The start prompt "PressEnterToStart" is up.
  // The world reset puts it back even when the flow was never reached.
  static inline RegisteredStatic<bool> promptShown{"Game flow start prompt", false};

  // Tests and the world reset only: the start values of every field.
  void ResetForTests();

 private:
  GameFlow() = default;
};

// The picture of the counter of `side` showing `wins` marks (1 to 3).
std::string WinCounterTextureName(int side, int wins);

// Flips the input devices' side swap (training, outside the fight).
void ToggleSideSwap();

// Puts the game flow in the slots of the fighter, the scenes and the UI.
void InstallFlowArea();
