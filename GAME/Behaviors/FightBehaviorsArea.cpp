// The shadows' and pop-ups' installer.
#include "Behaviors/FightBehaviorsArea.h"

#include "Behaviors/HitPopupBehavior.h"
#include "Behaviors/ShadowBehavior.h"
#include "ZOLTengine/Core/EngineSlots.h"

namespace ECS {

// Registers three functions under one provider name: the shadows' step after movement and the two
// object-file readers. They are only stored here; the engine calls them through its slots.
void InstallFightBehaviorsArea() {
  const char* provider = "FightBehaviors";
  auto& behaviors = GetEngineSlots().fightBehaviors;
  behaviors.afterMovement.Provide(provider, ShadowBehaviorComponent::UpdateShadows);
  behaviors.shadow.Provide(provider, ShadowBehaviorComponent::ReadShadow);
  behaviors.hitPopup.Provide(provider, HitPopupBehaviorComponent::ReadHitPopup);
}

}  // namespace ECS
