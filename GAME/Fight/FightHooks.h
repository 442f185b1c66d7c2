// Connects the fighters to the engine: the tick's fighter system and the
// lookups the collision pass, the render models and the camera ask of them.
#pragma once

namespace ECS::Fight {

// Fills EngineHooks::updateFighters, the collision pass's player-number
// lookup, the render models' afterimage lookup and the camera's fighter
// position reader. Call once at start-up, before the first scene.
void InstallFightHooks();

}  // namespace ECS::Fight
