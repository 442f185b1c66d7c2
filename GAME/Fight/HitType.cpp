// Name table of the hit types.
#include "Fight/HitType.h"

#include <array>

namespace ECS::Fight {

namespace {
// Turns hit types into their data-file names and back through one table indexed by the enum's
// value, so the names must stand in the enum's order.
constexpr std::array<std::string_view, HitTypeCount> HitTypeNames = {
    "Normal", "High", "Low", "Unparryable", "Unblockable",
};
}  // namespace

std::optional<HitType> HitTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < HitTypeNames.size(); ++i) {
    if (HitTypeNames[i] == name) return static_cast<HitType>(i);
  }
  return std::nullopt;
}

std::string_view HitTypeName(HitType value) {
  const int index = static_cast<int>(value);
  // Checked before indexing, as a cast number can lie outside the enum.
  if (index < 0 || index >= HitTypeCount) return {};
  return HitTypeNames[static_cast<std::size_t>(index)];
}

}  // namespace ECS::Fight
