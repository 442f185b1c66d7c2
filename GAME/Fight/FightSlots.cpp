// The fight's slots and the sound-manager fallbacks.
#include "Fight/FightSlots.h"

#include "ZOLTengine/Sound/SoundManager.h"

namespace ECS::Fight {

// Routes the fight's sounds and the round-over mark through one shared set of slots. Callers use
// the short functions at the end, which ask GetFightSlots for the slot and call it; an empty sound
// slot falls back to the sound manager functions here.
void PostToSoundManager(std::uint32_t eventId) { TriggerEvent(eventId); }
void SetSwitchOnSoundManager(std::uint32_t group, std::uint32_t value) { SoundManager::Get().SetSwitch(group, value); }
void SetStateOnSoundManager(std::uint32_t group, std::uint32_t state) { SoundManager::Get().SetState(group, state); }
void SetRTPCOnSoundManager(std::uint32_t parameter, float value) { SoundManager::Get().SetRTPCValue(parameter, value); }

FightSlots& GetFightSlots() {
  // Built on the first call, so code running during static initialisation can already use the
  // slots.
  static FightSlots slots;
  return slots;
}

void SetRoundOver(int playerIndex, bool won) { GetFightSlots().setRoundOver(playerIndex, won); }
void PostFightSound(std::uint32_t eventId) { GetFightSlots().sound.post(eventId); }
void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value) { GetFightSlots().sound.setSwitch(group, value); }
void SetFightSoundState(std::uint32_t group, std::uint32_t state) { GetFightSlots().sound.setState(group, state); }
void SetFightSoundRTPC(std::uint32_t parameter, float value) { GetFightSlots().sound.setRTPC(parameter, value); }

}  // namespace ECS::Fight
