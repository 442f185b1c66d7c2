// Effect set-ups that frame events and hit resolution store in a fighter's
// data, and the speed a pushback or movement event asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Fight/FighterData.h"
#include "ZOLTengine/Render/Animation/AnimationClip.h"

namespace ECS::Fight {

// [name, offset x, offset y, scale x, scale y, flip], exactly those types;
// false (nothing stored) for any other list.
bool ApplyEffectSetup(FighterData& data, const std::vector<ECS::Render::Animation::AnimEventArg>& arguments);
void SetupEffect(FighterData& data, const std::string& name, float x, float y, float scaleX, float scaleY, bool flip);

// Per-tick speed of `distance` spread over `frames` ticks; none when the
// frame count cannot carry it (0 or less).
std::optional<float> SpeedOver(float distance, int frames);

// An effect map's entry, or its default when the name has none (nothing is
// added).
glm::vec2 EffectOffset(const FighterData& data, const std::string& name);
glm::vec2 EffectScale(const FighterData& data, const std::string& name);
bool EffectFlip(const FighterData& data, const std::string& name);

// "heavy" 2, "medium" 1, anything else 0, in any letter case.
int IntensityFromText(const std::string& text);

}  // namespace ECS::Fight
