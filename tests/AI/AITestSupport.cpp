// Shared fixture for the computer-opponent tests.
#include "AITestSupport.h"

#include <ostream>

#include "AI/AIChance.h"
#include "FightHarness.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Transforms/Transform2D.h"

using ECS::AIComponent::AI;
using ECS::Fight::Fighter;

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Nothing: return "nothing";
    case Answer::Back: return "back";
    case Answer::Forward: return "forward";
    case Answer::PressC: return "C";
    case Answer::Other: return "other";
  }
  // Reached only by a value outside the enumerators, since each of those returns above.
  return "?";
}

std::ostream& operator<<(std::ostream& out, Answer answer) { return out << AnswerName(answer); }

void AITest::SetUp() { ResetWorld(); }

// Drops the fixture's own shared pointers before the world is reset, so they do not keep the
// fighters or the AI alive past it.
void AITest::TearDown() {
  attacker.reset();
  dummy.reset();
  ai.reset();
  ResetWorld();
}

// The leading :: picks the free function; without it this method would call itself without end.
void AITest::ResetWorld() {
  ::ResetWorld();
  SetWindowFocused(true);
}

std::shared_ptr<Fighter> AITest::MakeFighter(const std::string& name, int playerIndex, float x, InputDevice* device) {
  const auto entity = ECS::EntityManager::Get().CreateEntity(name);
  entity->AddComponent<ECS::Transforms::Transform2D>()->position = {x, 0.0f};
  const auto f = entity->AddComponent<Fighter>();
  f->playerIndex = playerIndex;
  f->input = device;
  f->states = entity->AddComponent<ECS::Behaviors::BehaviorTree>();
  // The states carry no callbacks: they exist so that their names can be set and compared.
  for (const char* state : {"Idle", "WalkForward", "WalkBackward", "Attack", "Hitstun_Medium", "Blockstun_Medium"}) {
    f->states->AddState(ECS::Behaviors::BehaviorState(state, nullptr, nullptr, nullptr));
  }
  f->states->SetState("Idle");
  for (int i = 0; i < 3; ++i) {
    const auto box = entity->AddComponent<ECS::Collisions::Collider>();
    box->SetType("CharacterBox");
    box->SetSize(100.0f, 200.0f);
    f->hurtBoxes.push_back(box);
  }
  return f;
}

// With startup 5 and active 3 the move is active on ticks 5 to 7. The dummy at 160 stands inside
// the 162.1 that the block tests work out as the limit.
void AITest::MakeFight() {
  attack.name = "5B";
  attack.isAttack = true;
  attack.summary.startup = 5;
  attack.summary.active = 3;
  attack.summary.recovery = 10;
  attack.attackData.reach = 100.0f;

  attacker = MakeFighter("BoxerP1", 0, 0.0f, &InputDevice::Get(1));
  dummy = MakeFighter("KickboxerP2", 1, 160.0f, &InputDevice::Get(2));
  dummy->mirrored = true;
  ai = dummy->GetOwner()->AddComponent<AI>();
  ai->Update(FixedStep);
}

void AITest::AttackAt(int ticks) {
  attacker->data.currentMove = &attack;
  SetState(*attacker, "Attack");
  // Set after the state change, so the requested tick stands whatever entering the state does to
  // the counter.
  attacker->states->layers[ECS::Behaviors::BaseLayer].frameCounter = ticks;
}

void AITest::SetState(Fighter& f, const std::string& state) {
  f.states->SetState(state);
  // Leaving "Attack" drops the move. A test that wants a stale move has to put it back after this
  // call.
  if (state != "Attack") f.data.currentMove = nullptr;
}

void AITest::PlaceDummy(float x) { dummy->GetOwner()->GetComponent<ECS::Transforms::Transform2D>()->position.x = x; }

void AITest::Tick() {
  // A paused scene skips only the tree; the component below still updates.
  if (!IsScenePaused()) ai->behavior->Update();
  ai->Update(FixedStep);
}

Answer AITest::Current() const {
  const auto& cells = ai->inputFrame.cells;
  auto on = [&](std::uint32_t action) { return cells[InputCellIndex(action)].state > 0; };
  int pressed = 0;
  // A cell counts as pressed above 0, so a fresh press (1) and a held one (2) read alike, while -1
  // does not count.
  for (const auto& cell : cells) pressed += cell.state > 0 ? 1 : 0;
  if (pressed == 0) return Answer::Nothing;
  // Two inputs at once, such as back with C, are never reported as either one.
  if (pressed > 1) return Answer::Other;
  if (on(INPUT_C)) return Answer::PressC;
  // The dummy faces left: back is RIGHT.
  if (on(INPUT_RIGHT)) return dummy->mirrored ? Answer::Back : Answer::Forward;
  if (on(INPUT_LEFT)) return dummy->mirrored ? Answer::Forward : Answer::Back;
  return Answer::Other;
}
