// Joins the fighters to the engine.
#pragma once

namespace ECS::Fight {

// Provides: tick.actors (the fighters' update), world.playerNumber (for the
// collision pass's corner event), world.afterimages (the fighters' trails)
// and world.cameraTargets (the fight camera's follow).
void InstallFightArea();

}  // namespace ECS::Fight
