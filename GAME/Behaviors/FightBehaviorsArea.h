// Joins the fighters' shadows and the hit pop-ups to the game.
#pragma once

namespace ECS {

// Provides: tick.afterMovement (the shadows follow their fighters),
// and objects.shadow and objects.hitPopup (the "Shadow" and "HitPopup"
// entries).
void InstallFightBehaviorsArea();

}  // namespace ECS
