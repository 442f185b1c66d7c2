// The hit types an attack can carry, with the names fighter data files use.
#pragma once

#include <optional>
#include <string_view>

namespace ECS::Fight {

// Values are kept in attack data and compared by number: never reorder.
// Only Unblockable changes how a hit is resolved; the others are labels.
enum class HitType : int {
  Normal,
  High,
  Low,
  Unparryable,
  Unblockable,
};

inline constexpr int HitTypeCount = 5;

// Exact, case-sensitive lookup; none for a name outside the table.
std::optional<HitType> HitTypeFromName(std::string_view name);
// Empty for a value outside the table.
std::string_view HitTypeName(HitType value);

}  // namespace ECS::Fight
