// Joins the fighters' shadows and the hit pop-ups to the game.
#pragma once

namespace ECS {

// Provides: tick.afterMovement (the shadows follow their fighters),
// objects.shadow and objects.hitPopup (the "Shadow" and "HitPopup" entries)
// and fight.hitPopup (counter hits and punishes show their sign).
void InstallFightBehaviorsArea();

}  // namespace ECS
