// Joins the fighters to the engine.
#pragma once

namespace ECS::Fight {

// Provides the engine's `fight` group: the fighters' update, the player
// number (for the collision pass's corner event), the afterimages (the
// fighters' trails), the camera targets (the fight camera's follow), the
// emitters' fighter facts and the meters' hitstop.
void InstallFightArea();

}  // namespace ECS::Fight
