// Animator2D: plays an animation clip on a render model, one frame a tick.
#pragma once

#include <memory>
#include <string>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Animation/AnimationClip.h"

namespace ECS::Render::RenderModels {
class RenderModel;
}

namespace ECS::Render::Animation {

class Animator2D : public ECS::Component {
 public:
  // An empty model leaves the animator as it is.
  void SetRenderModel(const std::shared_ptr<ECS::Render::RenderModels::RenderModel>& model);
  // Sends "AnimEvent" for the clip's event list k (from 1); 0 and lists the
  // clip does not have send nothing.
  void SendFrameEvents(int k);
  std::string GetName() override { return "Animator"; }

  bool paused = false;
  bool finished = false;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> target;
  AnimationClip* clip = nullptr;  // not owned; its owner keeps it alive while it plays
  AnimationClip* previousClip = nullptr;
  int previousFrame = 0;
};

// The "AnimEvent" payload: the frame's events and the animator that played them.
using AnimEventPayload = EventNames::AnimEventPayload;

// The per-tick system: every animator advances its clip by one frame.
// Nothing moves while the game is paused.
void UpdateAnimators(float dt);

ECS::ComponentManager<Animator2D>& GetAnimatorManager();

}  // namespace ECS::Render::Animation
