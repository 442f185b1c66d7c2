// Name tables of the button and stick requirements.
#include "ZOLTengine/Input/MoveRequirements.h"

#include <array>

namespace {
// Converts requirement values to their data-file names and back, taking a name's position as the
// enum value, so both tables must follow the order of their enums.
constexpr std::array<std::string_view, ButtonReqCount> ButtonNames = {
    "A",   "B",   "C",   "D",   "AB",   "AC",   "AD",   "BC",   "BD",    "CD",
    "ABC", "ABD", "ACD", "BCD", "Any1", "Any2", "Any3", "All4", "Reset", "None",
};

// The motion inputs at 14 to 19 convert like the others, although CheckStickReq matches none of
// them.
constexpr std::array<std::string_view, StickReqCount> StickNames = {
    "Neutral",
    "Forward",
    "Backward",
    "Up",
    "UpForward",
    "UpBackward",
    "AnyUp",
    "AnyForward",
    "AnyBackward",
    "Down",
    "DownForward",
    "DownBackward",
    "DownOrDownBackward",
    "AnyDown",
    "QCF",
    "QCB",
    "HCF",
    "HCB",
    "DPF",
    "DPB",
    "AnyNonNeutral",
    "AnyHorizontal",
    "AnyVertical",
    "Any",
};

template <typename Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    // The position becomes the value: "AB" is found at 4, which is ButtonReq::AB.
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

template <typename Enum, std::size_t N>
std::string_view ToName(const std::array<std::string_view, N>& names, Enum value) {
  const int index = static_cast<int>(value);
  // An int-based enum can hold numbers without an enumerator, such as 20 for ButtonReq, and those
  // must not index the table.
  if (index < 0 || index >= static_cast<int>(N)) return {};
  return names[static_cast<std::size_t>(index)];
}
}  // namespace

std::optional<ButtonReq> ButtonReqFromName(std::string_view name) { return FromName<ButtonReq>(ButtonNames, name); }
std::string_view ButtonReqName(ButtonReq value) { return ToName(ButtonNames, value); }
std::optional<StickReq> StickReqFromName(std::string_view name) { return FromName<StickReq>(StickNames, name); }
std::string_view StickReqName(StickReq value) { return ToName(StickNames, value); }
