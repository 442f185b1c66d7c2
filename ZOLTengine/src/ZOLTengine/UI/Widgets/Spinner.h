// Spinner: turns its object at a fixed speed (the loading spinner).
#pragma once

#include <memory>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Transforms {
class Transform2D;
}

namespace UI {

class Spinner : public ECS::Component {
 public:
  // Degrees per tick; takes the owner's first transform.
  void SetSpeed(float degreesPerTick);
  // Once per tick, paused or not; nothing before SetSpeed.
  void Turn();

  float speed = 0.0f;
  std::shared_ptr<ECS::Transforms::Transform2D> transform;
};

ECS::ComponentManager<Spinner>& GetSpinnerManager();

}  // namespace UI
