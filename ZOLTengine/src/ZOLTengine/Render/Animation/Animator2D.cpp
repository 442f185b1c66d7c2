// Animator2D playback and its frame events.
#include "ZOLTengine/Render/Animation/Animator2D.h"

#include <algorithm>
#include <iostream>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"

namespace ECS::Render::Animation {

// Moves running animators on by one frame per tick and sends the frame's events before its sprite
// reaches the render model. UpdateAnimators advances the clip's counter first and then calls
// SendFrameEvents, so listeners find the clip already at its next frame. The position is kept in
// the clip, so animators playing the same clip object share it.
ECS::ComponentManager<Animator2D>& GetAnimatorManager() { return ECS::ComponentManager<Animator2D>::Instance; }

void Animator2D::SetRenderModel(const std::shared_ptr<ECS::Render::RenderModels::RenderModel>& model) {
  if (model) target = model;
}

void Animator2D::SendFrameEvents(int k) {
  if (k < 0) {
    std::cout << "BIG ANIM ERROR";
    return;
  }
  if (k == 0 || !clip || k > static_cast<int>(clip->eventLists.size())) return;
  // The payload needs an owning pointer to this animator, which is looked up in the manager by id;
  // it stays empty when the animator is not listed.
  std::shared_ptr<Animator2D> self;
  for (const auto& animator : GetAnimatorManager().components) {
    if (animator->identity.id == identity.id) {
      self = animator;
      break;
    }
  }
  Send(EventNames::AnimEvent, {AnimEvent{clip->eventLists[static_cast<std::size_t>(k - 1)]}, self});
}

void UpdateAnimators(float) {
  if (IsScenePaused()) return;
  auto& list = GetAnimatorManager().components;
  const std::size_t count = list.size();
  // Listeners of the frame events may change the list: never read past its end.
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    const std::shared_ptr<Animator2D> animator = list[i];
    if (!animator->active || !animator->clip || animator->paused || animator->finished) continue;
    AnimationClip& clip = *animator->clip;
    const int f = clip.currentFrame;
    const int n = static_cast<int>(clip.frames.size());
    // A clip of 3 frames that does not loop shows frames 0 to 2 and ends on the fourth tick,
    // leaving the last sprite in place.
    if (f >= n || f < 0) {
      animator->clip = nullptr;
      animator->finished = true;
      continue;
    }
    // A copy: an event listener may switch or change the clip.
    const AnimationFrame frame = clip.frames[static_cast<std::size_t>(f)];
    clip.currentFrame = (clip.loop && f + 1 == n) ? 0 : f + 1;
    animator->finished = false;
    animator->SendFrameEvents(frame.eventList);
    if (frame.sprite && animator->target) animator->target->SetTexture(frame.sprite);
  }
}

}  // namespace ECS::Render::Animation
