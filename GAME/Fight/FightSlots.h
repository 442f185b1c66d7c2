// What the fighter asks of the areas around it (particle emitters, the game
// flow, training, hit pop-ups, the object loader, the UI, sound, online
// play), as slots of the engine's join mechanism (ZOLTengine/Core/Slot.h).
// Each is answered by the area that owns it; the fallbacks keep a fight
// running (headless too) with whatever of those areas is linked in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "ZOLTengine/Core/Slot.h"
#include "ZOLTengine/Particles/EffectEmitter.h"

namespace ECS {
class ZOLTEntity;
}

namespace ECS::Fight {

// The particle emitters of the fighter's entity, as the engine's particle
// area offers them.
using EffectEmitter = Particles::EffectEmitter;

// The sound manager: the fallback of the sound slots.
void PostToSoundManager(std::uint32_t eventId);
void SetSwitchOnSoundManager(std::uint32_t group, std::uint32_t value);
void SetStateOnSoundManager(std::uint32_t group, std::uint32_t state);
void SetRTPCOnSoundManager(std::uint32_t parameter, float value);

struct FightSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // The particle emitters: the n-th emitter (from 0) of an entity, or none.
  Slot<std::shared_ptr<EffectEmitter>(const ECS::ZOLTEntity&, int n)> emitterAt{"fight", "emitterAt", Need::Shipped};

  // The game flow: the round countdown, the players' choices and the round's
  // end (empty: no countdown, not training, no palette, rounds not counted).
  struct GameFlow {
    Slot<bool()> countdownActive{"gameFlow", "countdownActive", Need::Shipped};
    Slot<bool()> trainingActive{"gameFlow", "trainingActive", Need::Shipped};
    Slot<std::string(int playerIndex)> paletteName{"gameFlow", "paletteName", Need::Shipped};
    Slot<int(int playerIndex)> playerSide{"gameFlow", "playerSide", Need::Shipped};  // 1 left, 2 right, 0 none
    Slot<void(int playerIndex, bool won)> setRoundOver{"gameFlow", "setRoundOver", Need::Shipped};
    Slot<void(int playerIndex)> addRoundWin{"gameFlow", "addRoundWin", Need::Shipped};
    Slot<void(int winner)> endRound{"gameFlow", "endRound", Need::Shipped};  // -1: nobody won
  } gameFlow;

  // Training (empty: knock-outs happen, nothing to update).
  struct Training {
    Slot<bool()> noKnockOut{"training", "noKnockOut", Need::Shipped};
    Slot<void()> update{"training", "update", Need::Shipped};
    // Sets training up for a new fight scene (the fight set-up calls it in
    // training only).
    Slot<void()> init{"training", "init", Need::Optional};
  } training;

  // Hit pop-ups: shows texture `texture` (-1 keeps the current one) on the
  // pop-up entity of that name and triggers it.
  Slot<void(const std::string& entityName, int texture)> hitPopup{"fight", "hitPopup", Need::Shipped};

  // The object loader: loads the object file `objectName` into the entity.
  Slot<void(const std::shared_ptr<ECS::ZOLTEntity>&, const std::string& objectName)> loadObject{"fight", "loadObject",
                                                                                                Need::Shipped};

  // The UI manager's "Enable UI" flag (empty: on).
  Slot<bool()> uiEnabled{"fight", "uiEnabled", Need::Shipped, [] { return true; }};

  // Sound; tests record it instead.
  struct Sound {
    Slot<void(std::uint32_t eventId)> post{"fightSound", "post", Need::Optional, PostToSoundManager};
    Slot<void(std::uint32_t group, std::uint32_t value)> setSwitch{"fightSound", "setSwitch", Need::Optional,
                                                                   SetSwitchOnSoundManager};
    Slot<void(std::uint32_t group, std::uint32_t state)> setState{"fightSound", "setState", Need::Optional,
                                                                  SetStateOnSoundManager};
    Slot<void(std::uint32_t parameter, float value)> setRTPC{"fightSound", "setRTPC", Need::Optional,
                                                             SetRTPCOnSoundManager};
  } sound;

  // Online play: brings the rollback state up to date.
  Slot<void()> syncRollbackState{"fight", "syncRollbackState", Need::Shipped};
};

FightSlots& GetFightSlots();

// The slots read with their fallbacks.
bool IsCountdownActive();
bool IsTrainingActive();
bool IsTrainingNoKO();
bool IsFightUIEnabled();
std::string GetPlayerPaletteName(int playerIndex);
int GetPlayerSide(int playerIndex);
void SetRoundOver(int playerIndex, bool won);
void AddRoundWin(int playerIndex);
void EndRound(int winner);
void UpdateTraining();
void TriggerHitPopup(const std::string& entityName, int texture);
std::shared_ptr<EffectEmitter> GetEffectEmitter(const ECS::ZOLTEntity& entity, int n);
void LoadFightObject(const std::shared_ptr<ECS::ZOLTEntity>& entity, const std::string& objectName);
void PostFightSound(std::uint32_t eventId);
void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value);
void SetFightSoundState(std::uint32_t group, std::uint32_t state);
void SetFightSoundRTPC(std::uint32_t parameter, float value);
void SyncRollbackState();

}  // namespace ECS::Fight
