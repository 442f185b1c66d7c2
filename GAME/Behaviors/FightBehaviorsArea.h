// Joins the fighters' shadows and the hit pop-ups to the game.
#pragma once

namespace ECS {

// Provides the engine's `fightBehaviors` group: the step after movement
// (the shadows follow their fighters) and the readers of the "Shadow" and
// "HitPopup" entries.
void InstallFightBehaviorsArea();

}  // namespace ECS
