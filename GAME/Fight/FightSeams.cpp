// The fighter's seams and their defaults.
#include "Fight/FightSeams.h"

#include "ZOLTengine/Sound/SoundManager.h"

namespace ECS::Fight {

// Routes the fighter's requests to the surrounding areas through std::function slots kept in one
// static object, built on first use. The wrappers below test a slot before calling it, because
// calling an empty std::function throws. An empty slot yields a fixed answer, does nothing, or,
// for sound, hands the call to the sound manager. Slots are read anew on each call, so a newly
// assigned one takes effect at once.
FightSeams& GetFightSeams() {
  static FightSeams seams;
  return seams;
}

bool IsCountdownActive() {
  const auto& slot = GetFightSeams().countdownActive;
  return slot && slot();
}

bool IsTrainingActive() {
  const auto& slot = GetFightSeams().trainingActive;
  return slot && slot();
}

bool IsTrainingNoKO() {
  const auto& slot = GetFightSeams().trainingNoKO;
  return slot && slot();
}

bool IsFightUIEnabled() {
  const auto& slot = GetFightSeams().isUIEnabled;
  // The test is inverted compared with the flags above: an empty slot counts as enabled, and only
  // a slot that returns false turns the UI off.
  return !slot || slot();
}

std::string GetPlayerPaletteName(int playerIndex) {
  const auto& slot = GetFightSeams().paletteName;
  return slot ? slot(playerIndex) : std::string();
}

void SetRoundOver(int playerIndex, bool won) {
  if (const auto& slot = GetFightSeams().setRoundOver) slot(playerIndex, won);
}

void AddRoundWin(int playerIndex) {
  if (const auto& slot = GetFightSeams().addRoundWin) slot(playerIndex);
}

void EndRound(int winner) {
  if (const auto& slot = GetFightSeams().endRound) slot(winner);
}

void TriggerHitPopup(const std::string& entityName, int texture) {
  if (const auto& slot = GetFightSeams().triggerHitPopup) slot(entityName, texture);
}

void PostFightSound(std::uint32_t eventId) {
  // A filled slot replaces the sound manager rather than adding to it, so each event goes to one
  // of the two. The switch, state and RTPC functions below follow the same rule.
  if (const auto& slot = GetFightSeams().postSound) {
    slot(eventId);
  } else {
    TriggerEvent(eventId);
  }
}

void SetFightSoundSwitch(std::uint32_t group, std::uint32_t value) {
  if (const auto& slot = GetFightSeams().setSwitch) {
    slot(group, value);
  } else {
    SoundManager::Get().SetSwitch(group, value);
  }
}

void SetFightSoundState(std::uint32_t group, std::uint32_t state) {
  if (const auto& slot = GetFightSeams().setState) {
    slot(group, state);
  } else {
    SoundManager::Get().SetState(group, state);
  }
}

void SetFightSoundRTPC(std::uint32_t parameter, float value) {
  if (const auto& slot = GetFightSeams().setRTPC) {
    slot(parameter, value);
  } else {
    SoundManager::Get().SetRTPCValue(parameter, value);
  }
}

void SyncRollbackState() {
  if (const auto& slot = GetFightSeams().syncRollbackState) slot();
}

}  // namespace ECS::Fight
