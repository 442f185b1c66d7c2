// PhysicsObject2D: velocity, timed forces and friction that move an entity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"

namespace ECS::Physics {

// One push that acts for a number of ticks.
struct TimedForce {
  std::string name;                 // a label; forces read from object files have none
  glm::vec2 direction{0.0f, 0.0f};  // used as given, not normalised
  glm::vec2 offset{0.0f, 0.0f};     // saved with the object, no part in the motion
  float magnitude = 0.0f;
  // Ticks the force acts: 1 or more acts that many ticks, 0 acts once and a
  // negative duration never runs out.
  std::int32_t duration = 0;
  std::int32_t framesLeft = 0;  // set to `duration` when the force is made
};

class PhysicsObject2D : public ECS::Component {
 public:
  // One step: apply and count down the forces, move the owner's first
  // transform by the velocity (per tick, not scaled by dt), then let friction
  // slow the x velocity once no force is left.
  void Update(float dt) override;
  // Rewrites the stored JSON from the fields and returns a copy of it.
  nlohmann::ordered_json ToJson() override;
  std::string GetName() override;

  void AddForce(const TimedForce& force) { forces.push_back(force); }
  void SetVelocity(float x, float y) { velocity = {x, y}; }

  float mass = 1.0f;               // divides the collision push
  float pushFactor = 1.0f;         // multiplies the collision push applied to this object
  glm::vec2 velocity{0.0f, 0.0f};  // world units per tick
  glm::vec2 previousVelocity{0.0f, 0.0f};
  glm::vec2 forceDelta{0.0f, 0.0f};  // this tick's sum of force pushes
  glm::vec2 previousForceDelta{0.0f, 0.0f};
  std::vector<TimedForce> forces;  // in the order they were added

 private:
  bool reportedMissingTransform = false;
};

// Once per tick, after the state machines: every active physics object.
// Does nothing while the game is paused.
void UpdatePhysics(float dt);

}  // namespace ECS::Physics
