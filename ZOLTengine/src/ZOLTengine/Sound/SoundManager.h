// The game's only gateway to the sound engine: start and stop it, load the
// banks, and post events, parameters, states and switches by identifier.
#pragma once

#include <cstdint>

#include "SoundKit/SoundKit.h"

// The master-volume parameter (0..99) that the banks define.
inline constexpr std::uint32_t MasterVolumeRTPC = 0x8FFEBE43u;  // 2415836739
inline constexpr SoundKit::GameObjectId DefaultListenerObject = 0;
inline constexpr SoundKit::GameObjectId UniversalEmitterObject = 1;

class SoundManager {
 public:
  static SoundManager& Get();

  // Starts the engine; false at the first step that fails (the earlier steps
  // stay started, and Term is still called).
  bool Init();
  // Bank folder, language, "Init.bnk" and "Main.bnk", the two game objects.
  void LoadBanks();
  void SetRTPCValue(std::uint32_t parameter, float value);
  void SetState(std::uint32_t group, std::uint32_t state);
  void SetSwitch(std::uint32_t group, std::uint32_t switchValue);
  // Once per rendered frame: follows the window focus (muting while it is
  // away) and lets the engine render its audio.
  void Update();
  void Term();

  std::int32_t volume = 50;

  // Test support: forget the last seen focus.
  static void ResetFocusForTests();
};

// Posts a sound event on the listener object; 0 stands for no sound.
void TriggerEvent(std::uint32_t eventId);
