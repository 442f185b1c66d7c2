// The fighter's continuous mechanics that are not tied to one fighter:
// stamina regeneration and the clamp every stamina change goes through.
#pragma once

#include "Fight/FighterData.h"

namespace ECS::Fight {

// The first step of every fighter tick: regeneration at the normal,
// enhanced or exhausted rate, less the drain, within the bounds. Stands
// still while the round countdown runs.
void RegenerateStamina(StaminaResource& stamina);

// `value` within [minimum, maximum] of the resource.
float ClampStamina(const StaminaResource& stamina, float value);

// The current stamina once `amount` is spent, within the bounds.
float StaminaAfterSpending(const StaminaResource& stamina, float amount);

}  // namespace ECS::Fight
