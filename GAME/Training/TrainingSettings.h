// Training mode: the dummy's computer opponent and the training menu's
// options, the refill that keeps both fighters standing, the start-position
// resets and the two frame-data panels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZOLTengine/Input/MoveRequirements.h"

namespace ECS {
class ZOLTEntity;
}
namespace ECS::AIComponent {
class AI;
}
namespace ECS::Fight {
class FightMove;
class Fighter;
}  // namespace ECS::Fight

class TrainingSettings {
 public:
  static TrainingSettings& Get();

  // Sets the mode up for the fight scene just loaded (training only).
  void Init();
  // Once per tick after the fighters, in a training fight.
  void Update();

  // The fighters of both players; the dummy gets its computer opponent.
  void FindFighters();
  // Finds or builds "DataDisplayP1" and "DataDisplayP2", both hidden.
  void SetupDataDisplays();
  // Preset 0..5: both fighters reset for a round at one of the start places.
  void ResetPositions(int preset);
  void SetDataDisplayVisible(bool p1Display, bool visible);
  bool IsDataDisplayVisible(bool p1Display) const;
  // A move is shown on the panel on the other player's side.
  void ShowMoveData(bool secondPlayersMove, const ECS::Fight::FightMove& move);
  static std::string GetMoveNotation(const ECS::Fight::FightMove& move);

  // The training menu's options, as its scrollers send them.
  void ChangeAIMode(int option);
  void ChangeBlockMode(int option);
  void ChangeBlockType(int option);

  // Seconds after the last hit during which health is only kept above 0.
  static constexpr float NoKOHold = 0.75f;
  static constexpr float RefillPerTick = 5.0f;

  float noKOCountdown = 0.0f;
  float resetWindow = 0.0f;
  float resetWindowLength = 0.15f;
  // Weak: the fighters, the dummy's opponent and the panels go with their
  // scene, and a link to one that is gone counts as missing.
  std::weak_ptr<ECS::ZOLTEntity> firstFighter;
  bool noKO = true;
  std::weak_ptr<ECS::ZOLTEntity> secondFighter;
  std::weak_ptr<ECS::AIComponent::AI> dummyAI;
  float sideA[3] = {0.0f, 0.0f, 0.0f};
  float sideB[3] = {0.0f, 0.0f, 0.0f};
  std::vector<InputRequirement> resetSelections;
  std::weak_ptr<ECS::ZOLTEntity> p1Display;
  std::weak_ptr<ECS::ZOLTEntity> p2Display;

  // Tests and the world reset only: the values of a fresh program.
  void ResetForTests();

 private:
  TrainingSettings() = default;
  void AddListeners();
  void KeepFightersStanding(ECS::Fight::Fighter& first, ECS::Fight::Fighter& second);
  void CheckReset(ECS::Fight::Fighter& first);
};

// Provides the fighter's training slots (the set-up, the tick, no knock-outs)
// and the object loader's "TrainingSettings" entry.
void InstallTrainingArea();
