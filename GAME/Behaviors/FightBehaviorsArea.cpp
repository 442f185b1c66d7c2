// The shadows' and pop-ups' installer.
#include "Behaviors/FightBehaviorsArea.h"

#include "Behaviors/HitPopupBehavior.h"
#include "Behaviors/ShadowBehavior.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Objects/ObjectSlots.h"

namespace ECS {

void InstallFightBehaviorsArea() {
  const char* provider = "FightBehaviors";
  GetEngineSlots().tick.afterMovement.Provide(provider, ShadowBehaviorComponent::UpdateShadows);
  auto& objects = Objects::GetObjectSlots();
  objects.shadow.Provide(provider, ShadowBehaviorComponent::ReadShadow);
  objects.hitPopup.Provide(provider, HitPopupBehaviorComponent::ReadHitPopup);
}

}  // namespace ECS
