// Joins the engine's own areas (text, render models, animators, particles) to start-up,
// the tick and the frame render.
#pragma once

// Provides: startup.textRendering, tick.animators, tick.particles,
// render.models, render.particles, render.text, debug.text.
void InstallEngineAreas();
