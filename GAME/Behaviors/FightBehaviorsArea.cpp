// The hit pop-ups' installer.
#include "Behaviors/FightBehaviorsArea.h"

#include "Behaviors/HitPopupBehavior.h"
#include "Fight/FightSlots.h"
#include "ZOLTengine/Objects/ObjectSlots.h"

namespace ECS {

void InstallFightBehaviorsArea() {
  const char* provider = "FightBehaviors";
  auto& objects = Objects::GetObjectSlots();
  objects.hitPopup.Provide(provider, HitPopupBehaviorComponent::ReadHitPopup);
  Fight::GetFightSlots().hitPopup.Provide(provider, HitPopupBehaviorComponent::TriggerHitPopupOn);
}

}  // namespace ECS
