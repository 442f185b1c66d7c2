// The widgets' per-tick walks.
#include "ZOLTengine/UI/Widgets/WidgetUpdates.h"

#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/UI/Widgets/Meter.h"
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"
#include "ZOLTengine/UI/Widgets/Scroller.h"
#include "ZOLTengine/UI/Widgets/Spinner.h"

namespace UI {
namespace {

// Index walks: an update may add widgets (a scene script loading an object).
template <typename T, typename Step>
void WalkActive(ECS::ComponentManager<T>& manager, Step step) {
  auto& list = manager.components;
  // The size is read again on each pass, so widgets added during the walk are updated in the same
  // tick.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The copy keeps the widget alive through its step, even if the list reallocates or drops it.
    const std::shared_ptr<T> widget = list[i];
    if (widget->active) step(*widget);
  }
}

}  // namespace

void UpdateWidgets() {
  auto& scrollers = GetScrollerManager().components;
  for (std::size_t i = 0; i < scrollers.size(); ++i) {
    const std::shared_ptr<Scroller> scroller = scrollers[i];
    // Inactive scrollers are visited too, unlike in WalkActive: that is how their option objects
    // get switched off.
    if (scroller->optionObject) scroller->optionObject->SetActive(scroller->active);
  }
  WalkActive(GetMeterManager(), [](Meter& m) { m.UpdateFill(); });
  // Meter does not declare UpdateFill virtual, so the lambda's parameter type is what selects the
  // draining version.
  WalkActive(GetReactiveMeterManager(), [](ReactiveMeter& m) { m.UpdateFill(); });
  WalkActive(GetSpinnerManager(), [](Spinner& s) { s.Turn(); });
}

}  // namespace UI
