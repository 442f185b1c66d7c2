// Meter: watching a value and following it with the bar's fill.
#include "ZOLTengine/UI/Widgets/Meter.h"

#include <cmath>
#include <iostream>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

namespace UI {

// A bar's fill follows a float owned elsewhere. Watch stores its address and maximum, and
// UpdateFill then compares it with the last value seen and sets the mesh's fill on a change.
ECS::ComponentManager<Meter>& GetMeterManager() { return ECS::ComponentManager<Meter>::Instance; }

// The address is kept, not a copy, so the value must outlive its use by the meter.
void Meter::Watch(const std::string& meterName, float maximumValue, const float& watchedValue) {
  const auto entity = GetOwner();
  model = entity ? entity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  name = meterName;
  maximum = maximumValue;
  watched = &watchedValue;
  if (!model) std::cerr << "Meter \"" << name << "\": its object has no render model; the meter shows nothing.\n";
  if (maximum == 0.0f) std::cerr << "Meter \"" << name << "\": a maximum of 0; the bar stays empty.\n";
}

bool Meter::HasBar() const { return watched && model && model->mesh; }

// A value of 30 with a maximum of 120 gives 0.25; the result is not clamped.
float Meter::TargetFill() const { return maximum == 0.0f ? 0.0f : *watched / maximum; }

void Meter::SetFill(float fill) { model->mesh->SetFillPercent(fill); }

float Meter::CurrentFill() const { return model->mesh->fillPercent; }

void Meter::UpdateFill() {
  // Must come first, as the fill helpers dereference these pointers unchecked.
  if (!HasBar()) return;
  const float value = *watched;
  if (value != lastValue || std::isnan(value) || std::isnan(lastValue)) SetFill(TargetFill());
  lastValue = value;
}

}  // namespace UI
