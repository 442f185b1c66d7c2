// The fight's sound and the round-end mark, as slots of the engine's join
// mechanism (ZOLTengine/Core/Slot.h).
//
// The fighter, the fight script and the game flow post their sounds through
// the sound slots. Empty, each answers with the sound manager; the fight
// harness and the flow tests provide recorders instead, so a scripted
// fight's sounds are part of its digest.
//
// Everything else the fighter needs of the game flow, training, pop-ups and
// the object loader it calls directly.
#pragma once

#include <cstdint>

#include "ZOLTengine/Core/Slot.h"

namespace ECS::Fight {

// The sound manager: the fallback of the sound slots.
void PostToSoundManager(std::uint32_t eventId);
void SetSwitchOnSoundManager(std::uint32_t group, std::uint32_t value);
void SetStateOnSoundManager(std::uint32_t group, std::uint32_t state);
void SetRTPCOnSoundManager(std::uint32_t parameter, float value);

struct FightSlots {
  using Need = Join::Need;
  template <typename Signature>
  using Slot = Join::Slot<Signature>;

  // Called by the fighter, the fight script and the game flow whenever they
  // play a sound (through PostFightSound and its neighbours below). Nothing
  // in the shipped game provides them: the fallback hands each call to the
  // sound manager.
  struct Sound {
    // An event, by its id.
    Slot<void(std::uint32_t eventId)> post{"fightSound", "post", Need::Optional, PostToSoundManager};
    // A switch group's value.
    Slot<void(std::uint32_t group, std::uint32_t value)> setSwitch{"fightSound", "setSwitch", Need::Optional,
                                                                   SetSwitchOnSoundManager};
    // A state group's state.
    Slot<void(std::uint32_t group, std::uint32_t state)> setState{"fightSound", "setState", Need::Optional,
                                                                  SetStateOnSoundManager};
    // A game parameter's value.
    Slot<void(std::uint32_t parameter, float value)> setRTPC{"fightSound", "setRTPC", Need::Optional,
                                                             SetRTPCOnSoundManager};
  } sound;

  // Called by the Dead and Win states when they end: marks the fighter's
  // round over (`GameFlow::SetRoundOver`, provided by the game flow), which
  // ends the round once both have. Empty, the round is not ended: the fight
  // harness runs fighters with no match around them and keeps ticking past
  // the end a match would have.
  Slot<void(int playerIndex, bool won)> setRoundOver{"gameFlow", "setRoundOver", Need::Shipped};
};

FightSlots& GetFightSlots();

// The slots, read with their fallbacks.
void SetRoundOver(int playerIndex, bool won);
void PostFightSound(std::uint32_t eventId);
void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value);
void SetFightSoundState(std::uint32_t group, std::uint32_t state);
void SetFightSoundRTPC(std::uint32_t parameter, float value);

}  // namespace ECS::Fight
