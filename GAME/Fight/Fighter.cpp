// The fighter's set-up, round reset, tick, facing and event listeners.
#include "Fight/Fighter.h"

#include <algorithm>
#include <iostream>

#include "Fight/FighterMechanics.h"
#include "Flow/GameFlow.h"
#include "Netplay/RollbackState.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Collisions/Collider.h"
#include "ZOLTengine/Collisions/CollisionInstance.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

using ECS::Behaviors::BaseLayer;
using ECS::Behaviors::OverlayLayer;

namespace {
// The default of -1 names nobody, so a record that no fighter has written yet is told apart from
// player index 0.
struct RoundWinner {
  int player = -1;
};
}  // namespace

// Hands out a reference, so callers read and write the area's one record through it, as Init does
// when it puts -1 back.
int& RoundWinnerRecord() { return AreaState<RoundWinner>("Round winner").player; }

ECS::ComponentManager<Fighter>& GetFighterManager() { return ECS::ComponentManager<Fighter>::Instance; }

std::shared_ptr<Fighter> FindFighter(const ECS::ZOLTEntity& entity) { return entity.GetComponent<Fighter>(); }

// Init takes health, stamina and allKeys from this record, so the data has to be set before Init
// runs; changing it later leaves those values as they were.
void Fighter::SetFighterData(const FighterData& newData) {
  data = newData;
  // The buffered move pointed into the old record.
  ClearBuffer();
}

void Fighter::Init(InputDevice* device) {
  RoundWinnerRecord() = -1;
  health = data.health;
  data.stamina.current = data.stamina.maximum;

  // Boxes, states and listeners all hang on the owner entity. Without one, only health, stamina,
  // the winner record and the input device are set, and states stays null, which is why later
  // methods test it.
  const auto ownerEntity = GetOwner();
  if (!ownerEntity) {
    std::cerr << "Fighter::Init: the fighter has no entity; it gets no boxes, states or listeners.\n";
    if (device) input = device;
    return;
  }

  auto addBox = [&](const char* type, bool trigger, float width, float height) {
    auto box = ownerEntity->AddComponent<ECS::Collisions::Collider>();
    box->isTrigger = trigger;
    box->SetSize(width, height);
    box->SetActive(true);
    box->SetType(type);
    return box;
  };
  // The position in the vector is the box index that frame events use, 0 to 4, so the order of
  // creation must stay fixed.
  for (int i = 0; i < FighterHurtBoxCount; ++i) hurtBoxes.push_back(addBox("CharacterBox", true, 50.0f, 50.0f));
  for (int i = 0; i < FighterHitBoxCount; ++i) hitBoxes.push_back(addBox("AttackBox", true, 50.0f, 50.0f));
  // Unlike the hurt and hit boxes, this one is no trigger.
  if (!bodyBox) bodyBox = addBox("BlockMovement", false, 200.0f, 250.0f);

  // A null device keeps whichever one was assigned before.
  if (device) input = device;

  states = ownerEntity->AddComponent<ECS::Behaviors::BehaviorTree>();
  AddStates();
  SubscribeEvents();

  allKeys.clear();
  // A move with a negative priority gets no entry: 0 is listed, -1 is not. Such a move can still
  // be played by name through PlayMove.
  for (const auto& [key, move] : data.moves.byKey) {
    if (move.inputPriority >= 0) allKeys.push_back(key);
  }

  // Comes after AddStates, so that the tree has been given its states before one is asked for by
  // name.
  states->SetState("Idle");
  Netplay::SyncRollbackState(Netplay::GetRollbackState());
}

// Restores the counters and flags of play but keeps the boxes, states and listeners that Init
// made. The round winner record is not touched here.
void Fighter::ResetForRound() {
  actionPhase = ActionPhaseCommitted;
  health = data.health;
  data.stamina.current = data.stamina.maximum;
  // A grit guard held when the round ended must not keep draining the next.
  gritGuard = false;
  // Clearing the flag is not enough, since the drain is a separate figure in the stamina record
  // that Update passes to RegenerateStamina every tick.
  data.stamina.drain = 0.0f;
  // An attack the winner threw in its Win pose must not make the next
  // round's first hit a counter or a punish.
  counterWindow = false;
  punishWindow = false;
  if (states) states->SetState("Idle");
  pushbackVelocity = {0.0f, 0.0f};
  stunFrames = 0;
  hitstopFrames = 0;
  pushbackFrames = 0;
  // The round starts wherever the fighter is placed; the stage clamp tells
  // whether that is the edge.
  cornered = false;
  cornerContact = false;
  Netplay::SyncRollbackState(Netplay::GetRollbackState());
}

void Fighter::SubscribeEvents() {
  // The listeners are registered with a shared pointer, which a plain `this` cannot supply, so the
  // fighter must already be in the manager's list when Init runs.
  const std::shared_ptr<Fighter> self = GetSharedSelf();
  if (!self) {
    std::cerr << "Fighter::Init: the fighter is not in the fighter list; it hears no events.\n";
    return;
  }
  Bus::ListenFor(EventNames::FightCollEvent, self, &Fighter::OnHit);
  Bus::ListenFor(EventNames::AnimEvent, self, &Fighter::OnAnimEvent);
  Bus::Listen(EventNames::ClearRecentAttackID, [] {});
  Bus::ListenFor(EventNames::ChangeAction, self, &Fighter::OnChangeAction);
  // The event reaches both players' fighters and carries a player number, which is the index plus
  // one: number 1 concerns only the fighter with playerIndex 0.
  Bus::ListenFor(EventNames::PlayerCornered, self, [](Fighter& fighter, int player) {
    if (player != fighter.GetPlayerNumber()) return;
    fighter.cornered = true;
    fighter.cornerContact = true;
  });
  // One event settles both sides: with loser 2, the fighter of index 1 enters "Dead" and the one
  // of index 0 enters "Win".
  Bus::ListenFor(EventNames::PlayerDied, self, [](Fighter& fighter, int loser) {
    if (fighter.states) fighter.states->SetState(loser == fighter.GetPlayerNumber() ? "Dead" : "Win");
  });
  Bus::Listen(EventNames::RoundDraw, [] { GameFlow::Get().EndRound(-1); });
}

void Fighter::Update() {
  RegenerateStamina(data.stamina);

  if (bufferedMove) {
    ++bufferedAge;
    // The age is raised before the test, so with a maximum of 10 a move survives at age 10 and is
    // dropped at 11. This runs ahead of SelectAction, which therefore never sees an expired move.
    if (bufferedAge > InputMacroCheckMax() || BufferedInputCleared()) ClearBuffer();
  }

  SelectAction();
  MovementStep();
  AfterimageStep();
}

// This is a toggle, not a setter: callers compare `mirrored` first. Negating the scale keeps its
// size, so 1.5 becomes -1.5.
void Fighter::Turn() {
  mirrored = !mirrored;
  if (const auto model = GetRenderModel(); model && model->offsetTransform) {
    model->offsetTransform->scale.x = -model->offsetTransform->scale.x;
  }
}

// Gives the first fighter in the list with another player index, or null while there is none, so
// callers must check.
std::shared_ptr<Fighter> Fighter::GetOpponent() const {
  for (const auto& fighter : GetFighterManager().components) {
    if (fighter->playerIndex != playerIndex) return fighter;
  }
  return nullptr;
}

// Matches on the component's identity, and returns null when this fighter is not in the list.
std::shared_ptr<Fighter> Fighter::GetSharedSelf() const {
  for (const auto& fighter : GetFighterManager().components) {
    if (fighter->identity.id == identity.id) return fighter;
  }
  return nullptr;
}

std::shared_ptr<ECS::Transforms::Transform2D> Fighter::GetTransform() const {
  const auto ownerEntity = GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
}

std::shared_ptr<ECS::Physics::PhysicsObject2D> Fighter::GetPhysics() const {
  const auto ownerEntity = GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<ECS::Physics::PhysicsObject2D>() : nullptr;
}

std::shared_ptr<ECS::Render::Animation::Animator2D> Fighter::GetAnimator() const {
  const auto ownerEntity = GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<ECS::Render::Animation::Animator2D>() : nullptr;
}

std::shared_ptr<ECS::Render::RenderModels::RenderModel> Fighter::GetRenderModel() const {
  const auto ownerEntity = GetOwner();
  return ownerEntity ? ownerEntity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
}

void Fighter::SetCondition(int value) {
  condition = value;
  // The device holds the condition in 16 bits; the FighterCondition values, 0 to 5, fit.
  if (input) input->condition = static_cast<std::uint16_t>(value);
}

void Fighter::PlayClip(ECS::Render::Animation::AnimationClip* clip) {
  const auto animator = GetAnimator();
  if (!animator || !clip) return;
  // The outgoing clip and its frame are saved before anything is overwritten. The frame counter
  // lives in the clip itself, so when the same clip is replayed from frame 7, resetting first
  // would record 0 instead of 7.
  animator->previousClip = animator->clip;
  animator->previousFrame = animator->clip ? animator->clip->currentFrame : 0;
  animator->clip = clip;
  // A clip played again starts over, not where it was last left.
  clip->currentFrame = 0;
  animator->finished = false;
}

// Changes the clip only; data.currentMove and the condition stay as they are. An unknown name
// leaves the present clip playing.
bool Fighter::PlayMove(const std::string& moveName) {
  FightMove* move = data.moves.FindByName(moveName);
  if (!move) {
    std::cout << "No Anim numbnuts\n";
    return false;
  }
  PlayClip(&move->GetAnimation());
  return true;
}

void Fighter::Rewind() {
  const auto animator = GetAnimator();
  if (animator && animator->clip) animator->clip->currentFrame = 0;
}

// Counts single frames, not "Sprite" entries: runs of 4 and 3 give 7.
int Fighter::ClipFrameCount(const std::string& moveName) const {
  const FightMove* move = data.moves.FindByName(moveName);
  return move ? static_cast<int>(move->GetAnimation().frames.size()) : 0;
}

std::string Fighter::GetBaseStateName() const {
  return states ? states->layers[BaseLayer].currentStateName : std::string();
}

std::string Fighter::GetOverlayStateName() const {
  return states ? states->layers[OverlayLayer].currentStateName : std::string();
}

void Fighter::SetStateDuration(const std::string& stateName, int duration) {
  if (!states) return;
  const auto found = states->states.find(stateName);
  if (found != states->states.end()) found->second->duration = duration;
}

InputCell* Fighter::GetBufferedCell() { return input ? input->FindCell(bufferedCell) : nullptr; }

// With a limit of 60, a missing serial in a history of 60 frames gives false, and in one of 3
// frames gives true. Without an input device the answer is true, so Update drops the move.
bool Fighter::BufferedInputCleared() const {
  if (!input) return true;
  for (const InputFrame& frame : input->history) {
    if (frame.serial == bufferedCell.serial) return false;
  }
  // Its frame is gone. A full history drops its oldest frame every tick, so
  // the input merely rolled out and the move stays buffered without a cell;
  // a history holding less was cleared, and the buffer goes with it.
  return input->history.size() < InputHistoryLimit;
}

void Fighter::ClearBuffer() {
  bufferedMove = nullptr;
  bufferedCell = {};
  bufferedAge = 0;
}

void UpdateFighters() {
  if (IsScenePaused()) return;
  auto& list = GetFighterManager().components;

  // Facing is settled before either fighter ticks, so both act on the same positions. Only the
  // first two in the list are turned.
  if (list.size() >= 2) {
    const auto first = list[0];
    const auto second = list[1];
    const auto t0 = first->GetTransform();
    const auto t1 = second->GetTransform();
    if (t0 && t1) {
      // The fighter on the left is unmirrored and the one on the right mirrored. At equal x
      // neither branch runs, and both keep their facing.
      if (t0->position.x < t1->position.x) {
        if (first->mirrored) first->Turn();
        if (!second->mirrored) second->Turn();
      }
      if (t0->position.x > t1->position.x) {
        if (!first->mirrored) first->Turn();
        if (second->mirrored) second->Turn();
      }
    }
  }

  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::shared_ptr<Fighter> fighter = list[i];
    // An inactive fighter skips the stage clamp and the corner update as well as its tick.
    if (!fighter->active) continue;
    fighter->Update();
    // Cornered only while at the edge: whatever moved the fighter away (its
    // own move, a push, a reset) leaves the corner behind with it.
    bool atEdge = false;
    if (const auto transform = fighter->GetTransform()) {
      float& x = transform->position.x;
      x = std::clamp(x, -StageHalfWidth, StageHalfWidth);
      // Exact comparison works here because the clamp returns the bound itself: 900 becomes
      // exactly 825 and counts as the edge, while 824.5 is left alone and does not.
      atEdge = x == -StageHalfWidth || x == StageHalfWidth;
    }
    fighter->cornered = atEdge || fighter->cornerContact;
    // A contact counts for one pass only. The PlayerCornered listener has to set it again before
    // the next one, or the fighter is cornered by its position alone.
    fighter->cornerContact = false;
  }

  // Runs after the loop, so training sees positions already clamped and corner flags already
  // updated.
  if (GameFlow::Get().training && !list.empty()) {
    TrainingSettings::Get().Update();
  }
}

}  // namespace ECS::Fight
