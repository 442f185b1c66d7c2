// The fight scene's set-up, run at every load of "Fight" (every round): the
// two fighters from the players' choices, their colours, the time-over rule,
// the round-win counters and portraits; and the HUD set-up that places the
// fighters, binds the meters and arms the round timer (training's position
// reset runs it on its own).
#pragma once

void SetupFightScene();
// Skips what is missing (a fighter, a HUD object) instead of failing.
void SetupFightHud();
