// The fighter component: a fighter's data, health, boxes, states, input and
// the counters of stun, hitstop, pushback and cancels.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Fight/ActionData.h"
#include "Fight/FighterData.h"
#include "Fight/MoveRegistry.h"
#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"

namespace Assets::Textures {
struct Texture;
}
namespace ECS::Behaviors {
class BehaviorTree;
}
namespace ECS::Collisions {
class Collider;
}
namespace ECS::Physics {
class PhysicsObject2D;
}
namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Render::Animation {
class Animator2D;
class AnimationClip;
}  // namespace ECS::Render::Animation
namespace ECS::Render::RenderModels {
class RenderModel;
}

namespace ECS::Fight {

// The cancel conditions of `Fighter::condition`.
enum FighterCondition : int {
  ConditionFree = 0,
  ConditionBusy = 1,
  ConditionWhiffCancel = 2,
  ConditionHitCancel = 3,
  ConditionBlockCancel = 4,
  ConditionGritGuardLoop = 5,
};

// How free the fighter is to act (`Fighter::actionPhase`). Below
// ActionPhaseFree no new action starts and inputs are only buffered, so a
// press made while busy is performed once the fighter is free again.
enum FighterActionPhase : int {
  ActionPhaseStunnedHitstop = -1,  // hitstop while stunned
  ActionPhaseCommitted = 0,        // an attack's start, hitstun, just after hitstop
  ActionPhaseBlockstun = 1,
  ActionPhaseFree = 2,
  ActionPhaseCancelWindow = 3,  // a cancel window is open
};

// Where the fighter's x is held; reaching either edge corners it.
inline constexpr float StageHalfWidth = 825.0f;
inline constexpr int AfterimageTrailLength = 16;
inline constexpr int AfterimageLifetimeTicks = 16;

struct AfterimageSnapshot {
  glm::vec2 position{0.0f, 0.0f};
  std::shared_ptr<Assets::Textures::Texture> sprite;
};

class Fighter : public ECS::Component {
 public:
  Fighter() = default;
  ~Fighter() override = default;
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  // --- Set-up and rounds ---------------------------------------------------
  void SetFighterData(const FighterData& newData);
  void Init(InputDevice* device);
  void ResetForRound();

  // --- One tick ------------------------------------------------------------
  void Update();
  using ECS::Component::Update;

  // --- Facing and lookups ----------------------------------------------------
  void Turn();
  std::shared_ptr<Fighter> GetOpponent() const;
  int GetPlayerNumber() const { return playerIndex + 1; }
  bool IsMirrored() const { return mirrored; }
  std::shared_ptr<Fighter> GetSharedSelf() const;

  // --- Action selection and the input buffer ----------------------------------
  bool SelectAction();
  void BufferMove(int window);
  void OnChangeAction(const ActionData& action);

  // --- Frame events --------------------------------------------------------------
  void OnAnimEvent(const EventNames::AnimEventPayload& frame);
  // Runs one frame's events in order; a malformed event is skipped with a
  // message and the others still run.
  void ExecuteFrameEvents(const ECS::Render::Animation::AnimEventList& events);
  void SpawnVFX(Fighter& target, const std::string& name, glm::vec2 offset, bool flip, int variant, glm::vec2 scale);

  // --- Hit resolution --------------------------------------------------------------
  void OnHit(const ECS::Collisions::CollisionInstance& contact);

  // --- Stamina, movement, pushback, hitstop, grit guard, afterimages ----------------
  void SpendResource(const std::string& resource, float amount);
  void GainResource(const std::string& resource, float amount);
  void StartMovement(float distance, int frames);
  void HardStop();
  void ApplyWalkVelocity(bool forward);
  void MovementStep();
  void StartPushback();
  void PushbackStep();
  void ApplyPushback();
  void StartHitstop();
  void HitstopStep();
  void EndHitstop();
  void StartGritGuard();
  void GritGuardStep();
  // Whether the button is down on this tick; when it is, every held cell of
  // it in the input window is taken.
  bool ConsumeHeld(std::uint32_t button);
  void SpawnGritGuardEffect();
  void TriggerNonParticleFX(const std::string& name);
  void DisableFX(const std::string& name);
  void AfterimageStep();

  // --- Steps of the attack and win states ---------------------------------------------
  void StartAttack();
  void EndAttack();
  void EnterWin();
  void WinStep();

  // --- Component lookups on the owner (none when missing) ----------------------------
  std::shared_ptr<ECS::Transforms::Transform2D> GetTransform() const;
  std::shared_ptr<ECS::Physics::PhysicsObject2D> GetPhysics() const;
  std::shared_ptr<ECS::Render::Animation::Animator2D> GetAnimator() const;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> GetRenderModel() const;

  // Writes the cancel condition here and on the input device.
  void SetCondition(int value);
  // Plays the named move's clip from its first frame; false without one.
  bool PlayMove(const std::string& moveName);
  void PlayClip(ECS::Render::Animation::AnimationClip* clip);
  // The playing clip back to its first frame.
  void Rewind();
  // The frame count of the named move's clip; 0 without such a move.
  int ClipFrameCount(const std::string& moveName) const;
  // The base layer's state (or "" without states).
  std::string GetBaseStateName() const;
  std::string GetOverlayStateName() const;
  // Sets the duration of the named state (and of the running copy).
  void SetStateDuration(const std::string& stateName, int duration);
  // The buffered move's input cell, or none once its frame has left the
  // history (a cleared history drops the buffered move with it).
  InputCell* GetBufferedCell();
  bool BufferedInputCleared() const;
  void ClearBuffer();

  int lastEventTag = 0;
  float health = 0.0f;
  int stunFrames = 0;
  int hitstopFrames = 0;
  int condition = ConditionFree;
  int actionPhase = ActionPhaseFree;
  bool inHitstop = false;
  bool guarding = false;
  // At the stage edge: held by the stage clamp or a corner box touched this
  // tick, and given up on the first tick with neither.
  bool cornered = false;
  bool cornerContact = false;  // a corner box touched during this tick
  glm::vec2 pushbackVelocity{0.0f, 0.0f};
  int pushbackFrames = 0;
  float pushbackBuildUp = 0.0f;
  bool frozen = false;
  std::vector<MoveInputKey> candidates;
  std::vector<MoveInputKey> allKeys;
  std::multimap<std::string, int> cancelOptions;
  FighterData data;
  FightMove* bufferedMove = nullptr;  // in data.moves.byKey
  InputCellHandle bufferedCell;
  int bufferedAge = 0;
  bool counterWindow = false;
  bool punishWindow = false;
  bool mirrored = false;
  bool afterimageOn = false;
  int afterimageTicks = 0;
  std::deque<AfterimageSnapshot> afterimages;
  std::vector<std::shared_ptr<ECS::Collisions::Collider>> hurtBoxes;
  std::vector<std::shared_ptr<ECS::Collisions::Collider>> hitBoxes;
  InputDevice* input = nullptr;  // never owned
  std::shared_ptr<ECS::Behaviors::BehaviorTree> states;
  std::string characterName;
  std::shared_ptr<ECS::Collisions::Collider> bodyBox;
  int playerIndex = 0;
  int side = 1;
  bool gritGuard = false;
  // The attack as the collision pass of the frame `attackAtPassFrame` found
  // it: a trade lands the hit of an attack that a hit taken earlier in the
  // same pass has already ended.
  AttackData attackAtPass;
  std::int32_t attackAtPassFrame = INT32_MIN;

 private:
  void AddStates();
  void SubscribeEvents();
};

// The player index of the first fighter to enter "Win" this round; -1 after
// every Init.
int& RoundWinnerRecord();

ECS::ComponentManager<Fighter>& GetFighterManager();

// Once per tick, after the animators: facing, every active fighter's tick,
// the stage clamp and the training tick. Nothing while the game is paused.
void UpdateFighters();

// The fighter on an entity, or none.
std::shared_ptr<Fighter> FindFighter(const ECS::ZOLTEntity& entity);

}  // namespace ECS::Fight
