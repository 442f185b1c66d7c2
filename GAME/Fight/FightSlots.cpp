// The fighter's slots and the answers read through them.
#include "Fight/FightSlots.h"

#include "ZOLTengine/Sound/SoundManager.h"

namespace ECS::Fight {

// Passes the fighter's requests on to the slots declared in FightSlots.h. The four functions at
// the top are the fallbacks that header names for the sound slots, so they need external linkage
// and cannot move into an unnamed namespace. The wrappers further down call their slots without
// testing them first; what happens when nobody has filled a slot is settled by the slot itself.
void PostToSoundManager(std::uint32_t eventId) { TriggerEvent(eventId); }
void SetSwitchOnSoundManager(std::uint32_t group, std::uint32_t value) { SoundManager::Get().SetSwitch(group, value); }
void SetStateOnSoundManager(std::uint32_t group, std::uint32_t state) { SoundManager::Get().SetState(group, state); }
void SetRTPCOnSoundManager(std::uint32_t parameter, float value) { SoundManager::Get().SetRTPCValue(parameter, value); }

// A function-local static is built on the first call, so code that runs during static
// initialisation can already fill slots. The reference gives callers the one shared object;
// copying it would fill slots that the wrappers do not read.
FightSlots& GetFightSlots() {
  static FightSlots slots;
  return slots;
}

bool IsCountdownActive() { return GetFightSlots().gameFlow.countdownActive(); }
bool IsTrainingActive() { return GetFightSlots().gameFlow.trainingActive(); }
bool IsTrainingNoKO() { return GetFightSlots().training.noKnockOut(); }
bool IsFightUIEnabled() { return GetFightSlots().uiEnabled(); }
std::string GetPlayerPaletteName(int playerIndex) { return GetFightSlots().gameFlow.paletteName(playerIndex); }
int GetPlayerSide(int playerIndex) { return GetFightSlots().gameFlow.playerSide(playerIndex); }
void SetRoundOver(int playerIndex, bool won) { GetFightSlots().gameFlow.setRoundOver(playerIndex, won); }
void AddRoundWin(int playerIndex) { GetFightSlots().gameFlow.addRoundWin(playerIndex); }
// A draw comes through here too: the RoundDraw listener in Fighter.cpp passes -1.
void EndRound(int winner) { GetFightSlots().gameFlow.endRound(winner); }
void UpdateTraining() { GetFightSlots().training.update(); }
void TriggerHitPopup(const std::string& entityName, int texture) { GetFightSlots().hitPopup(entityName, texture); }
std::shared_ptr<EffectEmitter> GetEffectEmitter(const ECS::ZOLTEntity& entity, int n) {
  return GetFightSlots().emitterAt(entity, n);
}
void LoadFightObject(const std::shared_ptr<ECS::ZOLTEntity>& entity, const std::string& objectName) {
  GetFightSlots().loadObject(entity, objectName);
}
void PostFightSound(std::uint32_t eventId) { GetFightSlots().sound.post(eventId); }
void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value) { GetFightSlots().sound.setSwitch(group, value); }
void SetFightSoundState(std::uint32_t group, std::uint32_t state) { GetFightSlots().sound.setState(group, state); }
void SetFightSoundRTPC(std::uint32_t parameter, float value) { GetFightSlots().sound.setRTPC(parameter, value); }
void SyncRollbackState() { GetFightSlots().syncRollbackState(); }

}  // namespace ECS::Fight
