// The fight scene's script: its set-up at every load of "Fight" (cheats, the
// pause listeners, the match-point banner, the input lock) and the round
// countdown, 3, 2, 1, "Fight", that starts the round.
#pragma once

namespace Scripts {

// Seconds from the fight set-up to each picture of the countdown and to the
// start of the round.
inline constexpr double CountdownTwoAt = 1.0;
inline constexpr double CountdownOneAt = 2.0;
inline constexpr double CountdownFightAt = 3.0;
inline constexpr double RoundStartAt = 3.5;

// Sound posted at every fight set-up.
inline constexpr unsigned FightSetupSound = 2175797879u;

void SetupFightScript();
// Every tick while the scene is "Fight", paused or not.
void RunRoundCountdown();
// Shows the two move-list panels, or hides them when shown.
void ToggleMoveLists();
// Forgets both move-list panels (the scene that holds them is being left).
void ReleaseMoveLists();

// Tests and the world reset: the script's state as at program start.
void ResetFightScriptForTests();

}  // namespace Scripts

// Puts the fight script in the scene manager's slots and the per-tick
// countdown on the scene "Fight".
void InstallFightScriptArea();
