// Where the fighter reaches areas that are built around it: particle
// emitters, the game flow, training, hit pop-ups, the object loader, the UI
// switch, sound and the rollback state. Every slot has a safe default, so a
// fight runs (headless too) with whatever of those areas is linked in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace ECS::Fight {

// What the fighter asks of one particle emitter of its entity when it starts
// an effect on it; the emitter component implements it.
class EffectEmitter {
 public:
  virtual ~EffectEmitter() = default;
  virtual std::string GetEffectName() const = 0;
  virtual void SetVariant(int variant) = 0;
  virtual void SetOffset(glm::vec2 offset) = 0;
  virtual void SetFlip(bool flip) = 0;
  virtual void SetParticleScale(glm::vec2 scale) = 0;
  virtual void SetAttackIntensity(int intensity) = 0;
  virtual void SetEffect(const std::string& name) = 0;
};

struct FightSeams {
  // --- Particle emitters: the n-th emitter (from 0) of an entity, or none.
  std::function<std::shared_ptr<EffectEmitter>(const ECS::ZOLTEntity&, int n)> emitterAt;

  // --- Game flow (default: no countdown, not training, no palette, rounds
  // are not counted).
  std::function<bool()> countdownActive;
  std::function<bool()> trainingActive;
  std::function<std::string(int playerIndex)> paletteName;
  std::function<void(int playerIndex, bool won)> setRoundOver;
  std::function<void(int playerIndex)> addRoundWin;
  std::function<void(int winner)> endRound;  // -1: nobody won

  // --- Training (default: knock-outs happen, nothing to update).
  std::function<bool()> trainingNoKO;
  std::function<void()> trainingUpdate;

  // --- Hit pop-ups: shows texture `texture` (-1 keeps the current one) on
  // the pop-up entity of that name and triggers it.
  std::function<void(const std::string& entityName, int texture)> triggerHitPopup;

  // --- Object loader: loads the object file `objectName` into the entity.
  std::function<void(const std::shared_ptr<ECS::ZOLTEntity>&, const std::string& objectName)> loadObject;

  // --- The UI manager's "Enable UI" flag (default on).
  std::function<bool()> isUIEnabled;

  // --- Sound (default: the sound manager).
  std::function<void(std::uint32_t eventId)> postSound;
  std::function<void(std::uint32_t group, std::uint32_t value)> setSwitch;
  std::function<void(std::uint32_t group, std::uint32_t state)> setState;
  std::function<void(std::uint32_t parameter, float value)> setRTPC;

  // --- Online play: brings the rollback state up to date.
  std::function<void()> syncRollbackState;
};

FightSeams& GetFightSeams();

// The slots read with their defaults.
bool IsCountdownActive();
bool IsTrainingActive();
bool IsTrainingNoKO();
bool IsFightUIEnabled();
std::string GetPlayerPaletteName(int playerIndex);
void SetRoundOver(int playerIndex, bool won);
void AddRoundWin(int playerIndex);
void EndRound(int winner);
void TriggerHitPopup(const std::string& entityName, int texture);
void PostFightSound(std::uint32_t eventId);
void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value);
void SetFightSoundState(std::uint32_t group, std::uint32_t state);
void SetFightSoundRTPC(std::uint32_t parameter, float value);
void SyncRollbackState();

}  // namespace ECS::Fight
