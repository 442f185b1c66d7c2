// Every area of the game joined to the engine, as the shipped game runs.
#pragma once

// Calls each area's installer. The palettes bound at start-up and the first
// scene are the game's own answers.
void InstallGameAreas();
