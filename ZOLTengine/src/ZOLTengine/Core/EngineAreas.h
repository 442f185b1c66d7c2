// Joins the engine's own areas (text, palettes, render models, animators)
// to the frame render and the tick through their EngineHooks slots.
#pragma once

// Fills every empty engine slot; slots already filled (by tests or by an
// area that replaces one) are left alone.
void InstallEngineAreaHooks();
