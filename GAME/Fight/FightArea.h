// Joins the fighters to the engine.
#pragma once

namespace ECS::Fight {

// Provides: tick.actors (the fighters' update), world.playerNumber (for the
// collision pass's corner event), world.afterimages (the fighters' trails),
// world.cameraTargets (the fight camera's follow), particles.fighterFacts
// and widgets.hitstop.
void InstallFightArea();

}  // namespace ECS::Fight
