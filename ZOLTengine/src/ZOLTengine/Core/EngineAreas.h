// Joins the engine's own areas (text, render models, animators) to start-up,
// the tick and the frame render.
#pragma once

// Provides: startup.textRendering, tick.animators, render.models,
// render.text, debug.text.
void InstallEngineAreas();
