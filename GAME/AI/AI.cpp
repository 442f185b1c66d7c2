// The computer opponent's set-up, tick, modes, input writing and blocking.
#include "AI/AI.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "AI/AIChance.h"
#include "AI/AIFighterFacts.h"
#include "Fight/Fighter.h"
#include "Fight/FighterData.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::AIComponent {

using namespace Facts;
using ECS::Behaviors::BehaviorState;
using ECS::Behaviors::BehaviorTree;
using ECS::Fight::Fighter;

namespace {

// Drives one fighter by writing an input frame and pushing it to that fighter's device on each
// tick, except in Controlled mode. UpdateAI runs Update on each component: it links the fighters
// while either is missing, lets the random walker draw a new direction, then pushes the frame.
// SetMode chooses a state of the component's behaviour tree, and that state's callbacks change
// inputFrame through Press, HoldBack and the neutral helpers. Cells keep their values between
// ticks, so an input stays held until something overwrites it. All draws go through one shared
// generator, so their number and order matter.
constexpr int ButtonsFirstCell = 0;     // "A", "B", "C", "D"
constexpr int DirectionsFirstCell = 4;  // "UP", "DOWN", "LEFT", "RIGHT"
constexpr int GroupSize = 4;
constexpr std::int8_t Up = -1;
constexpr std::int8_t Pressed = 1;
// How many ticks before the attack's active frames the dummy starts to
// answer: one more when it answers with "C".
constexpr int BlockLeadTicks = 2;
// With a startup of 10 and 3 active frames, TryBlock answers on ticks 7 to 12 with this lead and
// on ticks 8 to 12 with the shorter one.
constexpr int PressCLeadTicks = 3;
constexpr float BlockAfterHitSeconds = 1.25f;
constexpr float ReachBodyShare = 0.621f;

// Null when the component has no owner or the owner has no transform, so callers test the result
// first.
std::shared_ptr<ECS::Transforms::Transform2D> TransformOf(const ECS::Component& component) {
  const auto entity = component.GetOwner();
  return entity ? entity->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
}

}  // namespace

// --- Construction, tick and modes ---------------------------------------------------

AI::AI() : behavior(ECS::ComponentManager<BehaviorTree>::Instance.Create()) {}

InputFrame AI::NeutralFrame() {
  InputFrame frame;
  for (auto& cell : frame.cells) cell = InputCell{Up, 0};
  frame.condition = 0;
  return frame;
}

// Locks both weak pointers together, so neither fighter can go while the caller holds the pair.
// Test the pair before use, as either side may be null.
AI::Pair AI::Fighters() const { return Pair{fighter.lock(), opponent.lock()}; }

std::string AI::GetStateName() const {
  return behavior ? behavior->layers[ECS::Behaviors::BaseLayer].currentStateName : std::string();
}

void AI::Update(float step) {
  decisionsLeft = MaxDecisionsPerTick;

  // Runs again on every tick until both fighters exist. The first pass also builds the states,
  // even when no fighter is found yet.
  if (fighter.expired() || opponent.expired()) {
    const auto entity = GetOwner();
    SetupStates(entity ? ECS::Fight::FindFighter(*entity) : nullptr);
  }

  decisionTimer += step;
  if (decisionTimer >= decisionInterval) {
    UpdateDistance();
    if (mode == ModeRandomWalk) {
      // Button presses the walker once had; they stay switched off, but
      // their draws still move the shared generator along.
      Chance(0.0f);
      Chance(0.0f);
      Chance(0.0f);
      // Both draws happen whether or not a fighter is there, so the shared generator moves on
      // equally. The walker goes forward with a chance of 0.75 * 0.5 = 0.375, back with the same,
      // and stands still with 0.25.
      const bool walk = Chance(0.75f);
      const bool forward = Chance(0.5f);
      const auto self = fighter.lock();
      if (walk && self) {
        forward ? HoldForward(*self) : HoldBack(*self);
      } else {
        NeutralDirections();
      }
    }
    DrawNextInterval();
  }

  // The frame goes out even on ticks without a decision, which is what keeps a held direction
  // held.
  if (device && mode != ModeControlled) device->PushFrame(inputFrame);
}

void AI::SetMode(int m) {
  mode = m;
  decisionsLeft = MaxDecisionsPerTick;

  if (device) {
    if (m >= 0) {
      device->joystickId = -2;
    } else if (m == ModeControlled) {
      device->joystickId = GameFlow::Get().GetPlayerSide(1) == 2 ? 1 : 0;
    }
  }

  // The mode is already stored here, but a number above the moods changes no pace and no state.
  if (m > ModeMoodFast) return;
  if (m >= ModeMoodSlow) {
    // The pace comes first and the backlog goes: "Neutral" decides on entry,
    // and a timer grown outside the moods would make it decide for every
    // tick that ever passed.
    switch (m) {
      case ModeMoodSlow:
        baseInterval = 10.0f * FixedStep;
        intervalJitter = 2.0f * FixedStep;
        break;
      case ModeMoodMedium:
        baseInterval = 6.0f * FixedStep;
        intervalJitter = 1.0f * FixedStep;
        break;
      default:
        // The two range checks above leave only ModeMoodFast for this case: 3 steps, later redrawn
        // as 2 or 4.
        baseInterval = 3.0f * FixedStep;
        intervalJitter = 1.0f * FixedStep;
        break;
    }
    SetInterval(baseInterval);
    decisionTimer = 0.0f;
    SetState("Neutral");
    return;
  }

  switch (m) {
    case ModeControlled: SetState("Controlled"); break;
    case ModeDummy: SetState("Dummy"); break;
    case ModeRandomWalk:
      baseInterval = 10.0f * FixedStep;
      intervalJitter = 2.0f * FixedStep;
      break;
    case ModeBlock: SetState("Block"); break;
    default: break;  // 3 only changes the block fields, which training writes
  }
}

bool AI::Chance(float p) { return DrawChance(p); }

// The floor of one step keeps the interval above zero. The field defaults need it: base minus
// jitter is 0 there and is raised to one FixedStep.
void AI::SetInterval(float value) { decisionInterval = std::max(value, FixedStep); }

void AI::DrawNextInterval() {
  SetInterval(Chance(0.5f) ? baseInterval + intervalJitter : baseInterval - intervalJitter);
}

bool AI::TakeDecision() {
  if (decisionTimer < decisionInterval) return false;
  if (decisionsLeft <= 0) {
    // The budget is spent, so the remaining backlog is dropped; otherwise a long interval without
    // decisions would carry over into the following ticks.
    decisionTimer = 0.0f;
    return false;
  }
  --decisionsLeft;
  return true;
}

// --- States -------------------------------------------------------------------------

void AI::SetupStates(const std::shared_ptr<Fighter>& driven) {
  if (!statesBuilt) {
    statesBuilt = true;
    // Replaces the tree made in the constructor with one that belongs to the entity. It must come
    // before AddStates, which fills whichever tree behavior holds.
    if (const auto entity = GetOwner()) behavior = entity->AddComponent<BehaviorTree>();
    AddStates();
    SetState("Dummy");
    // -1 matches neither blocking rule, so the "Block" state only writes neutral input until
    // blockMode is set.
    blockMode = -1;
    blockType = 0;
  }

  // A null fighter is stored too, which makes Update try again on the next tick. The opponent and
  // device keep their earlier values in that case.
  fighter = driven;
  if (!driven) return;
  opponent = driven->GetOpponent();
  device = driven->input;
  if (device) device->joystickId = -2;
}

void AI::AddStates() {
  if (!behavior) return;
  // Callbacks hold the component weakly: the tree may outlive it in the
  // manager's list until the scene's components are cleared.
  const std::weak_ptr<AI> weak = weak_from_this();
  // Turns a member function into a state callback that does nothing once the component is gone.
  auto call = [weak](void (AI::*procedure)()) -> ECS::Behaviors::StateCallback {
    return [weak, procedure] {
      if (const auto self = weak.lock()) ((*self).*procedure)();
    };
  };
  auto add = [this](const std::string& name, const std::string& next, ECS::Behaviors::StateCallback enter,
                    ECS::Behaviors::StateCallback update, ECS::Behaviors::StateCallback exit) {
    behavior->AddState(BehaviorState(name, -1, next, std::move(enter), std::move(update), std::move(exit)));
  };
  // The moods use one procedure for entry and update, so a decision can fall on the very tick the
  // state is entered.
  add("Neutral", "", call(&AI::DecideNeutral), call(&AI::DecideNeutral), nullptr);
  add("Fearful", "", call(&AI::DecideFearful), call(&AI::DecideFearful), nullptr);
  add("Aggro", "", call(&AI::DecideAggro), call(&AI::DecideAggro), nullptr);
  // This state and "Disadvantage" name "Neutral" as their successor, which is where EndState takes
  // them.
  add("Advantage", "Neutral", call(&AI::DecideAdvantage), call(&AI::DecideAdvantage), nullptr);
  add("Disadvantage", "Neutral", call(&AI::DecideDisadvantage), call(&AI::DecideDisadvantage), nullptr);
  // A dummy keeps the last frame written: neutral unless an earlier mode
  // left a press in it.
  add("Dummy", "", nullptr, nullptr, nullptr);
  add("Block", "", nullptr, call(&AI::UpdateBlockState), nullptr);
  add("Controlled", "", call(&AI::EnterControlled), nullptr, call(&AI::ExitControlled));
}

void AI::SetState(const std::string& name) {
  if (behavior) behavior->SetState(name, false, ECS::Behaviors::BaseLayer);
}

void AI::EndState() {
  if (behavior) behavior->AdvanceState(ECS::Behaviors::BaseLayer);
}

// Clears the frame because it is not pushed while the mode is Controlled; an old press would
// otherwise come back with the next mode that pushes it.
void AI::EnterControlled() {
  NeutralButtons();
  NeutralDirections();
  if (device) device->joystickId = -1;
}

void AI::ExitControlled() {
  if (device) device->joystickId = -2;
}

// --- Input writing ----------------------------------------------------------------------

void AI::NeutralButtons() {
  for (int i = 0; i < GroupSize; ++i) inputFrame.cells[ButtonsFirstCell + i].state = Up;
}

void AI::NeutralDirections() {
  for (int i = 0; i < GroupSize; ++i) inputFrame.cells[DirectionsFirstCell + i].state = Up;
}

// Releases the other buttons first, so at most one is down. A code whose cell lies outside 0 to 3
// leaves all four up, and directions are untouched.
void AI::Press(std::uint32_t button) {
  NeutralButtons();
  const int cell = InputCellIndex(button);
  if (cell >= ButtonsFirstCell && cell < ButtonsFirstCell + GroupSize) inputFrame.cells[cell].state = Pressed;
}

// Forward is towards the side the fighter faces: left when mirrored, right otherwise. HoldBack
// uses the opposite pair.
void AI::HoldForward(const Fighter& self) {
  NeutralDirections();
  inputFrame.cells[InputCellIndex(self.mirrored ? INPUT_LEFT : INPUT_RIGHT)].state = Pressed;
}

void AI::HoldBack(const Fighter& self) {
  NeutralDirections();
  inputFrame.cells[InputCellIndex(self.mirrored ? INPUT_RIGHT : INPUT_LEFT)].state = Pressed;
}

// --- Spacing and blocking -------------------------------------------------------------------

void AI::UpdateDistance() {
  const auto other = opponent.lock();
  // When a fighter or transform is missing, the last measured distance stays in force.
  if (!other) return;
  const auto mine = TransformOf(*this);
  const auto theirs = TransformOf(*other);
  if (!mine || !theirs) return;
  distance = glm::length(theirs->position - mine->position);
}

bool AI::InRange(const Pair& pair) const {
  // Adds a share of this fighter's own body to the reach of the opponent's move. A reach of 100
  // and a box width of 50 give 100 + 31.05, so a distance of 131 counts as in range. The distance
  // must be fresh, so TryBlock measures it first.
  return distance <= ECS::Fight::GetCurrentReach(pair.other->data) + ThirdBodyBoxWidth(*pair.self) * ReachBodyShare;
}

void AI::TryBlock() {
  const Pair pair = Fighters();
  if (!pair) return;
  if (StateOf(*pair.other) != "Attack") return;

  const int ticks = TicksInState(*pair.other);
  const int startup = ECS::Fight::GetCurrentStartupFrames(pair.other->data);
  const int active = ECS::Fight::GetCurrentActiveFrames(pair.other->data);
  const int lead = blockType == BlockTypePressC ? PressCLeadTicks : BlockLeadTicks;
  // The window opens the lead before the active frames and closes after the last of them. Outside
  // it the neutral frame from UpdateBlockState stands.
  if (ticks < startup - lead || ticks >= startup + active) return;

  UpdateDistance();
  if (!InRange(pair)) return;

  if (blockType == BlockTypePressC || (blockType == BlockTypeBackOrC && CurrentMoveUnblockable(*pair.other))) {
    Press(INPUT_C);
  } else {
    HoldBack(*pair.self);
  }
}

void AI::UpdateBlockState() {
  // Starting from neutral on every tick means a block lasts only while TryBlock keeps asking for
  // it.
  NeutralButtons();
  NeutralDirections();
  const Pair pair = Fighters();
  if (!pair) return;

  if (blockMode == BlockAlways) {
    TryBlock();
  } else if (blockMode == BlockAfterHit) {
    const std::string state = StateOf(*pair.self);
    if (state == "Hitstun_Medium" || state == "Blockstun_Medium") {
      blockAfterHit = true;
      // Set again on each tick of stun, so the countdown begins only once the fighter has left it.
      blockAfterHitTime = BlockAfterHitSeconds;
    } else if (blockAfterHit) {
      blockAfterHitTime -= FixedStep;
      // Comes before the expiry test, so the tick that takes the time below zero still gets its
      // chance to block.
      TryBlock();
      if (blockAfterHitTime < 0.0f) blockAfterHit = false;
    }
  }
}

// --- The system and the hook -------------------------------------------------------------------

ECS::ComponentManager<AI>& GetAIManager() { return ECS::ComponentManager<AI>::Instance; }

void UpdateAI(float step) {
  auto& list = GetAIManager().components;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The copied pointer keeps the component alive through its own update, and the index stays
    // usable if the list grows meanwhile.
    const std::shared_ptr<AI> ai = list[i];
    ai->Update(step);
  }
}

void InstallAIArea() { GetEngineSlots().ai.controllers.Provide("AI", UpdateAI); }

}  // namespace ECS::AIComponent
