// The computer opponent: a component that drives one fighter by writing its
// input frames (dummy, block, hand-played, random walker and moods).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Input/InputDevice.h"

namespace ECS::Behaviors {
class BehaviorTree;
}
namespace ECS::Fight {
class Fighter;
}

namespace ECS::AIComponent {

// The modes SetMode knows. Training picks Controlled, Dummy, Block and
// BlockAfterHit; the walker and the moods are never chosen by the game.
enum AIMode : int {
  ModeControlled = -1,
  ModeDummy = 0,
  ModeRandomWalk = 1,
  ModeBlock = 2,
  ModeBlockAfterHit = 3,
  ModeMoodSlow = 4,
  ModeMoodMedium = 5,
  ModeMoodFast = 6,
};

// blockMode: when the dummy blocks.
inline constexpr int BlockAlways = 0;
inline constexpr int BlockAfterHit = 1;
// blockType: how it blocks (anything else holds back).
inline constexpr int BlockTypePressC = 1;
inline constexpr int BlockTypeBackOrC = 2;

// The decision loop of a mood makes at most this many decisions between two
// ticks of the component; time beyond that is dropped.
inline constexpr int MaxDecisionsPerTick = 8;

class AI : public ECS::Component, public std::enable_shared_from_this<AI> {
 public:
  // Training asks for the dummy's opponent on every fight set-up; an entity
  // keeps the one it has.
  static constexpr bool OnePerEntity = true;

  AI();

  void Update(float step) override;
  std::string GetName() override { return "AI"; }

  void SetMode(int m);
  static bool Chance(float p);

  int mode = ModeDummy;
  InputFrame inputFrame = NeutralFrame();
  InputDevice* device = nullptr;  // the driven fighter's; devices outlive every scene
  std::shared_ptr<ECS::Behaviors::BehaviorTree> behavior;
  // Weak: the fighters may go before this component does, and a gone fighter
  // counts as missing.
  std::weak_ptr<ECS::Fight::Fighter> fighter;
  std::weak_ptr<ECS::Fight::Fighter> opponent;
  float distance = 100.0f;
  float preferredDistance = 500.0f;
  float decisionInterval = FixedStep;
  float baseInterval = FixedStep;
  float intervalJitter = FixedStep;
  float decisionTimer = 0.0f;
  float aggression = 0.0f;
  float fear = 0.0f;
  float restlessness = 0.0f;
  bool attackIntent = false;
  bool blockIntent = false;
  float opponentRetreatTime = 0.0f;
  bool opponentAttacked = false;
  bool opponentRetreated = false;
  float aggressionGain = 1.0f;
  float fearGain = 1.0f;
  int blockMode = -1;
  int blockType = 0;
  bool blockAfterHit = false;
  float blockAfterHitTime = 0.0f;

  // The base state of this component's own tree ("" before its states exist).
  std::string GetStateName() const;

  static InputFrame NeutralFrame();

 private:
  struct Pair {
    std::shared_ptr<ECS::Fight::Fighter> self;
    std::shared_ptr<ECS::Fight::Fighter> other;
    explicit operator bool() const { return self && other; }
  };
  Pair Fighters() const;

  void SetupStates(const std::shared_ptr<ECS::Fight::Fighter>& driven);
  void AddStates();
  void SetState(const std::string& name);
  void EndState();

  void UpdateDistance();
  bool InRange(const Pair& pair) const;
  void HoldForward(const ECS::Fight::Fighter& self);
  void HoldBack(const ECS::Fight::Fighter& self);
  void Press(std::uint32_t button);
  void NeutralButtons();
  void NeutralDirections();
  void TryBlock();
  void Act();
  void DrawNextInterval();
  void SetInterval(float value);
  bool TakeDecision();

  void UpdateBlockState();
  void EnterControlled();
  void ExitControlled();
  void DecideNeutral();
  void DecideAggro();
  void DecideFearful();
  void DecideAdvantage();
  void DecideDisadvantage();
  void DecideWhileTimeLeft(bool (AI::*decision)());
  // One decision each; false when the procedure stops.
  bool NeutralDecision();
  bool AggroDecision();
  bool FearfulDecision();
  bool AdvantageDecision();
  bool DisadvantageDecision();

  bool statesBuilt = false;
  int decisionsLeft = MaxDecisionsPerTick;
};

ECS::ComponentManager<AI>& GetAIManager();

// Once per tick, after the fighters: every AI component of the manager's
// list, active or not, also while the game is paused.
void UpdateAI(float step);

// Provides the engine's `ai.controllers` (the computer opponent's update).
void InstallAIArea();

}  // namespace ECS::AIComponent
