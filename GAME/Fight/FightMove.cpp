// Moves: construction, the frame summary and the event queries.
#include "Fight/FightMove.h"

#include <cmath>
#include <utility>
#include <variant>

namespace ECS::Fight {

using ECS::Render::Animation::AnimationClip;
using ECS::Render::Animation::AnimEventArg;
using ECS::Render::Animation::AnimEventList;
using ECS::Render::Animation::AnimEventTag;

namespace {

// The arguments of the first event of `tag`, list by list, or none.
const std::vector<AnimEventArg>* FirstEvent(const AnimationClip& clip, AnimEventTag tag) {
  // Lists are searched in the order the clip stores them, not in the order its frames play them,
  // so "first" here need not be the earliest on screen.
  for (const auto& list : clip.eventLists) {
    if (!list) continue;
    for (const auto& [eventTag, arguments] : *list) {
      if (eventTag == tag) return &arguments;
    }
  }
  return nullptr;
}

// A file-read clip always carries the argument types of its tags; a clip
// built elsewhere may not, and then the value is taken as missing.
template <typename T>
const T* Argument(const std::vector<AnimEventArg>* arguments, std::size_t index) {
  if (!arguments || index >= arguments->size()) return nullptr;
  // get_if returns null when the argument holds another type, so a mismatch looks the same to
  // callers as a missing argument.
  return std::get_if<T>(&(*arguments)[index]);
}

const AnimEventList* EventListOf(const AnimationClip& clip, int index) {
  // Frames number their event lists from 1, and 0 or less means no list. With three lists, index 3
  // gives eventLists[2] and index 4 gives null.
  if (index <= 0 || index > static_cast<int>(clip.eventLists.size())) return nullptr;
  return clip.eventLists[static_cast<std::size_t>(index - 1)].get();
}

bool Holds(const AnimEventList& list, AnimEventTag tag) {
  for (const auto& event : list) {
    if (event.first == tag) return true;
  }
  return false;
}

// The first int argument of `tag` in one list.
std::optional<int> FirstIntIn(const AnimEventList& list, AnimEventTag tag) {
  for (const auto& [eventTag, arguments] : list) {
    if (eventTag != tag) continue;
    if (const int* value = Argument<int>(&arguments, 0)) return *value;
    // Only the first event of the tag counts: if its argument is not an int, later events of the
    // same tag are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// The summary is computed once from the clip passed in. Changing frames later through
// GetAnimation() does not update it.
FightMove::FightMove(std::string name, const AnimationClip& clip, bool isAttack, bool cancelExclusive,
                     ButtonReq buttonReq, StickReq stickReq, int inputPriority, float resourceReq)
    : inputPriority(inputPriority),
      resourceReq(resourceReq),
      buttonReq(buttonReq),
      stickReq(stickReq),
      animation(clip),
      summary(ComputeMoveFrameData(clip)),
      isAttack(isAttack),
      cancelExclusive(cancelExclusive),
      name(std::move(name)) {}

bool FightMove::IsUnblockable() const {
  if (attackData.hitType == HitType::Unblockable) return true;
  const std::string* hitType = Argument<std::string>(FirstEvent(animation, AnimEventTag::HitType), 0);
  return hitType && *hitType == HitTypeName(HitType::Unblockable);
}

MoveFrameSummary ComputeMoveFrameData(const AnimationClip& clip) {
  MoveFrameSummary summary;
  int* counter = &summary.startup;
  bool hitstunSet = false;
  bool blockstunSet = false;
  bool counterHitstunSet = false;
  for (const auto& frame : clip.frames) {
    // The frame is counted before its events move the counter on. With five frames, MakeActive on
    // the third and BeginRecovery on the fourth, the result is startup 3, active 1, recovery 1. If
    // one frame carries both events, recovery wins because it is tested second.
    ++*counter;
    const AnimEventList* list = EventListOf(clip, frame.eventList);
    if (!list) continue;
    if (Holds(*list, AnimEventTag::MakeActive)) counter = &summary.active;
    if (Holds(*list, AnimEventTag::BeginRecovery)) counter = &summary.recovery;
    // Each stun value is the first one the clip names, wherever it stands.
    auto takeFirst = [list](AnimEventTag tag, bool& set, int& value) {
      if (set) return;
      if (auto found = FirstIntIn(*list, tag)) {
        value = *found;
        set = true;
      }
    };
    takeFirst(AnimEventTag::Hitstun1, hitstunSet, summary.hitstun);
    takeFirst(AnimEventTag::Blockstun1, blockstunSet, summary.blockstun);
    takeFirst(AnimEventTag::CounterHitstun, counterHitstunSet, summary.counterHitstun);
  }
  // This tests the count, not the event: MakeActive on the last frame also leaves active at 0, as
  // that frame already went to startup.
  if (summary.active <= 0) {
    summary.hitstun = 0;
    summary.blockstun = 0;
  }
  return summary;
}

int GetMoveDamage(const FightMove& move, bool counter) {
  // A counter hit reads CounterDamage alone; there is no fall back to Damage1 when the clip lacks
  // it.
  const auto tag = counter ? AnimEventTag::CounterDamage : AnimEventTag::Damage1;
  const int* damage = Argument<int>(FirstEvent(move.GetAnimation(), tag), 0);
  return damage ? *damage : 0;
}

bool IsMoveCancelable(const FightMove& move) {
  const int* condition = Argument<int>(FirstEvent(move.GetAnimation(), AnimEventTag::CancelOption), 1);
  // The condition is the event's second argument: 1 gives false, 2 gives true, and a missing or
  // non-int one gives false.
  return condition && *condition > 1;
}

float GetMoveReach(FightMove& move) {
  if (move.attackData.reach != 0.0f) return move.attackData.reach;
  const auto* box = FirstEvent(move.GetAnimation(), AnimEventTag::AdjustAttackBox);
  const float* width = Argument<float>(box, 1);
  const float* x = Argument<float>(box, 3);
  if (!width || !x) return 0.0f;
  // A width of 80 with x 60 gives |40 + 60| = 100, and x -60 gives |40 - 60| = 20. The move is
  // taken non-const because the result is stored here; since 0 means "not cached", a reach of
  // exactly 0 is worked out again on each call.
  move.attackData.reach = std::fabs(*width * 0.5f + *x);
  return move.attackData.reach;
}

}  // namespace ECS::Fight
