// The global physics values and their start values.
#include "ZOLTengine/Physics/PhysicsSettings.h"

#include "ZOLTengine/Core/AreaState.h"

namespace ECS::Physics {
namespace {
// Keeps one set of tunable values in a function-local static and hands out references into it, so
// a write through an accessor is what the next reader sees. The accessors do not check or clamp
// what is written.
struct PhysicsSettings {
  float frictionRetention = 0.75f;
  int positionIterations = 20;
  int velocityIterations = 2;
  bool linearProjection = true;
  bool warming = false;
  bool showPhysicsVectors = false;
  int physicsVectorWidth = 2;
};

PhysicsSettings& Settings() { return AreaState<PhysicsSettings>("Physics settings"); }
}  // namespace

float& GetFrictionRetention() { return Settings().frictionRetention; }
int& GetPositionIterations() { return Settings().positionIterations; }
int& GetVelocityIterations() { return Settings().velocityIterations; }
bool& GetLinearProjection() { return Settings().linearProjection; }
bool& GetWarming() { return Settings().warming; }
bool& GetShowPhysicsVectors() { return Settings().showPhysicsVectors; }
int& GetPhysicsVectorWidth() { return Settings().physicsVectorWidth; }

float FrictionRetention() { return Settings().frictionRetention; }
int PositionIterations() { return Settings().positionIterations; }
bool ShowsPhysicsVectors() { return Settings().showPhysicsVectors; }
int PhysicsVectorWidth() { return Settings().physicsVectorWidth; }

// Assigns over the existing object, so references handed out earlier stay valid and read the start
// values again.
void ResetPhysicsSettingsForTests() { Settings() = PhysicsSettings{}; }

}  // namespace ECS::Physics
