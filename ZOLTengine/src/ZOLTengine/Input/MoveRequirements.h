// The button and stick requirements of a move, with the names the fighter
// data files spell them by.
#pragma once

#include <optional>
#include <string_view>

// Values are stored in data and folded into move keys: keep the order.
enum class ButtonReq : int {
  A,
  B,
  C,
  D,
  AB,
  AC,
  AD,
  BC,
  BD,
  CD,
  ABC,
  ABD,
  ACD,
  BCD,
  Any1,
  Any2,
  Any3,
  All4,
  Reset,
  None,
};

enum class StickReq : int {
  Neutral,
  Forward,
  Backward,
  Up,
  UpForward,
  UpBackward,
  AnyUp,
  AnyForward,
  AnyBackward,
  Down,
  DownForward,
  DownBackward,
  DownOrDownBackward,
  AnyDown,
  QCF,
  QCB,
  HCF,
  HCB,
  DPF,
  DPB,
  AnyNonNeutral,
  AnyHorizontal,
  AnyVertical,
  Any,
};

inline constexpr int ButtonReqCount = 20;
inline constexpr int StickReqCount = 24;

// What the history checks read of a move's input; a move's own key carries
// more (its priority) and can be passed wherever this is asked for.
struct InputRequirement {
  ButtonReq buttonReq = ButtonReq::None;
  StickReq stickReq = StickReq::Any;
};

// Exact, case-sensitive lookups. A value outside its table has no name (an
// empty view), and a name outside it no value.
std::optional<ButtonReq> ButtonReqFromName(std::string_view name);
std::string_view ButtonReqName(ButtonReq value);
std::optional<StickReq> StickReqFromName(std::string_view name);
std::string_view StickReqName(StickReq value);
