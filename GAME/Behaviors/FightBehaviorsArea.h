// Joins the hit pop-ups to the game.
#pragma once

namespace ECS {

// Provides: objects.hitPopup (the "HitPopup" entry) and fight.hitPopup
// (counter hits and punishes show their sign).
void InstallFightBehaviorsArea();

}  // namespace ECS
