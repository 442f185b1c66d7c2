// The main loop pass, the fixed 60 Hz simulation tick and the frame counter.
#pragma once

#include <cstdint>

#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/TickAccumulator.h"

struct GLFWwindow;

// The step every system receives: the float nearest to 1/60.
inline constexpr float FixedStep = 0.016666668f;

// One pass: pump messages, turn elapsed time into ticks, render once.
void MainLoopPass(GLFWwindow* window);
// One tick, input included.
void SimulationTick(GLFWwindow* window);
// The ordered system updates of one tick, without reading input.
void LocalSimulationStep();
// Rendering, sound and scene work, once per pass.
void RenderPass(GLFWwindow* window);

// Test support: the frame counter, focus flag and clock stamp back to start.
void ResetMainLoopForTests();
