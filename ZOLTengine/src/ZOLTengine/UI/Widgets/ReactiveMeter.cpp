// ReactiveMeter: hitstop, the stun hold and the drain.
#include "ZOLTengine/UI/Widgets/ReactiveMeter.h"

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"

namespace UI {
// Feeds a bar that freezes in hitstop, holds while the hold value is off its resting value, and
// otherwise follows the watched number.
ECS::ComponentManager<ReactiveMeter>& GetReactiveMeterManager() {
  return ECS::ComponentManager<ReactiveMeter>::Instance;
}

void ReactiveMeter::Watch(const std::string& meterName, float maximumValue, const float& watchedValue, const int& hold,
                          int holdAt, const std::shared_ptr<ECS::ZOLTEntity>& fighter) {
  Meter::Watch(meterName, maximumValue, watchedValue);
  holdWatched = &hold;
  holdValue = holdAt;
  fighterEntity = fighter;
}

void ReactiveMeter::UpdateFill() {
  if (!HasBar()) return;
  const auto fighter = fighterEntity.lock();
  if (fighter && GetEngineSlots().fight.hitstop(*fighter).value_or(false)) return;
  const int hold = holdWatched ? *holdWatched : holdValue;
  if (hold != holdValue) {
    lastHold = hold;
    return;
  }
  // The first update after a hold jumps straight to the target. Drops without a hold drain by
  // drainStep instead: from 0.80 toward 0.50, the next fill is 0.79. Rises apply at once.
  if (lastHold != holdValue) SetFill(TargetFill());
  const float current = CurrentFill();
  const float target = TargetFill();
  SetFill(current > target ? current - drainStep : target);
  lastHold = hold;
}

}  // namespace UI
