// Meter: a horizontal bar whose fill follows a number another component owns.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Render::RenderModels {
class RenderModel;
}

namespace UI {

class Meter : public ECS::Component {
 public:
  // Takes the owner's first render model. `watchedValue` must outlive the
  // meter (both belong to the same scene). A maximum of 0 leaves the bar
  // empty rather than dividing by it.
  void Watch(const std::string& meterName, float maximumValue, const float& watchedValue);
  // Once per tick: the fill follows the watched value when it changed.
  void UpdateFill();
  std::string GetName() override { return "Meter"; }

  std::string name = "NULL METER";
  const float* watched = nullptr;
  float maximum = 0.0f;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> model;
  float lastValue = 0.0f;

 protected:
  // watched / maximum, 0 without a maximum.
  float TargetFill() const;
  void SetFill(float fill);
  float CurrentFill() const;
  bool HasBar() const;
};

ECS::ComponentManager<Meter>& GetMeterManager();

}  // namespace UI
