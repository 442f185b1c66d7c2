// Shared fixture for the computer-opponent tests: a clean scene, and two
// stand-in fighters whose states, move and spacing each test sets by hand.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AI/AI.h"
#include "Fight/FightMove.h"
#include "Fight/Fighter.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"

// What the dummy's frame asks for this tick.
enum class Answer { Nothing, Back, Forward, PressC, Other };
const char* AnswerName(Answer answer);
std::ostream& operator<<(std::ostream& out, Answer answer);

class AITest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void ResetWorld();

  // A fighter entity at x with the states the opponent compares, three body
  // boxes 100 wide and the given device. Not Init-ed: nothing of it ticks.
  std::shared_ptr<ECS::Fight::Fighter> MakeFighter(const std::string& name, int playerIndex, float x,
                                                   InputDevice* device);
  // The attacker (player 1 at x 0) and the dummy (player 2 at x 160, facing
  // left) with an AI on the dummy, after its first tick.
  void MakeFight();

  // Puts the attacker into "Attack" with `ticks` in that state, performing
  // `attack` (startup 5, active 3, recovery 10, reach 100).
  void AttackAt(int ticks);
  void SetState(ECS::Fight::Fighter& f, const std::string& state);
  void PlaceDummy(float x);

  // One tick of the dummy: its tree (the block and mood states), then the
  // component itself.
  void Tick();

  Answer Current() const;
  InputDevice& DummyDevice() const { return InputDevice::Get(2); }

  std::shared_ptr<ECS::Fight::Fighter> attacker;
  std::shared_ptr<ECS::Fight::Fighter> dummy;
  std::shared_ptr<ECS::AIComponent::AI> ai;
  ECS::Fight::FightMove attack;
};
