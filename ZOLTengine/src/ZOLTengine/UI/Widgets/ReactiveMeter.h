// ReactiveMeter: the ghost bar behind a fighter's health bar; it keeps the
// health from before a combo and catches up once the stun is over.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/UI/Widgets/Meter.h"

namespace ECS {
class ZOLTEntity;
}

namespace UI {

class ReactiveMeter : public Meter {
 public:
  // `hold` must outlive the meter, like the watched value.
  void Watch(const std::string& meterName, float maximumValue, const float& watchedValue, const int& hold, int holdAt,
             const std::shared_ptr<ECS::ZOLTEntity>& fighter);
  // Once per tick: still during hitstop, held while the hold differs from
  // its resting value, then draining toward the watched value.
  void UpdateFill();

  const int* holdWatched = nullptr;
  int holdValue = 0;
  float drainStep = 0.01f;
  int lastHold = 0;
  std::weak_ptr<ECS::ZOLTEntity> fighterEntity;
};

ECS::ComponentManager<ReactiveMeter>& GetReactiveMeterManager();

}  // namespace UI
