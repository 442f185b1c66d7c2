// The global physics values shown and tuned by the debug window and the
// physics editor. Each accessor returns a reference; none is saved.
#pragma once

namespace ECS::Physics {

// Share of the x velocity kept each tick once no timed force acts (0.75).
float& GetFrictionRetention();
// Passes of the solid-box push per overlapping pair (20).
int& GetPositionIterations();
// Shown in the physics editor only (2).
int& GetVelocityIterations();
// Shown in the physics editor only (true).
bool& GetLinearProjection();
// Shown in the physics editor only (false).
bool& GetWarming();
// Debug lines for every physics object's velocity and force (off).
bool& GetShowPhysicsVectors();
// Width of those debug lines (2).
int& GetPhysicsVectorWidth();

// What the tick and the frame render read; only the editor windows write,
// through the accessors above.
float FrictionRetention();
int PositionIterations();
bool ShowsPhysicsVectors();
int PhysicsVectorWidth();

// Every value above back to its start value.
void ResetPhysicsSettingsForTests();

}  // namespace ECS::Physics
