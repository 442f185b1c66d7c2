// The fight scene's set-up, run at every load of "Fight" (every round): the
// two fighters from the players' choices, their colours, the time-over rule,
// the round-win counters and portraits; and the HUD set-up that places the
// fighters, binds the meters and arms the round timer (training's position
// reset runs it on its own).
#pragma once

#include <string>

void SetupFightScene();
// Skips what is missing (a fighter, a HUD object) instead of failing.
void SetupFightHud();

// The face picture of a fighter ("HealthUI/" + code): "BXR" for the Boxer,
// "KBR" for any other character, numbered by its second or third colours.
std::string PortraitCode(const std::string& character, const std::string& palette);
