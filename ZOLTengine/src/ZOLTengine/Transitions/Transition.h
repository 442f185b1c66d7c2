// Screen transitions: an object grows, shrinks, slides to a point or fades,
// as two named states of its owner's state machine.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ECS {
class ZOLTEntity;
}
namespace ECS::Behaviors {
class BehaviorTree;
}
namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Render::RenderModels {
class RenderModel;
}
namespace Assets::Shaders {
class Shader;
}

namespace Transitions {

class Transition : public std::enable_shared_from_this<Transition> {
 public:
  explicit Transition(const std::shared_ptr<ECS::ZOLTEntity>& owner);
  virtual ~Transition() = default;
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  // Gives the transition its id and its two states on the owner's first
  // state machine (added when the owner has none); a start transition
  // enters its running state at once.
  void Init(bool isStart, bool waitForScene);

  virtual void Start() = 0;
  virtual void Update() = 0;
  // Reports the end to the transition manager.
  virtual void Finish();

  // Ends the transition from its running state: its tree moves to the exit
  // state, whose entry reports the end.
  void End();

  bool isStartTransition = false;
  // Held weakly: the tree owns the state callbacks, which own this
  // transition, so a strong link back would keep both alive for ever.
  std::weak_ptr<ECS::Behaviors::BehaviorTree> behavior;
  std::string stateName;
  std::string exitStateName;
  std::weak_ptr<ECS::ZOLTEntity> owner;
  bool finished = false;
  bool destroyOwner = false;
  bool sceneWait = false;
  int id = 0;
  float speed = 0.0f;
  // Cleared when the transition ends, also when it is finished early, so a
  // tree still in its running state does no more steps.
  bool running = true;
};

class Grow : public Transition {
 public:
  using Transition::Transition;
  void Start() override;
  void Update() override;

  std::shared_ptr<ECS::Transforms::Transform2D> target;
  glm::vec3 savedScale{1.0f, 1.0f, 1.0f};
};

class Shrink : public Transition {
 public:
  using Transition::Transition;
  void Start() override;
  void Update() override;

  std::shared_ptr<ECS::Transforms::Transform2D> target;
};

class Slide : public Transition {
 public:
  using Transition::Transition;
  void Start() override;
  void Update() override;

  glm::vec2 goTo{0.0f, 0.0f};
  std::shared_ptr<ECS::Transforms::Transform2D> target;
};

class Fade : public Transition {
 public:
  using Transition::Transition;
  void Start() override;
  void Update() override;

  bool fadeIn = false;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> model;
  std::shared_ptr<Assets::Shaders::Shader> shader;
  float alpha = 0.0f;
};

// Each makes a transition for the owner and registers it with the
// transition manager; the caller sets its speed (and target or direction),
// then calls Init.
std::shared_ptr<Grow> MakeGrow(const std::shared_ptr<ECS::ZOLTEntity>& owner);
std::shared_ptr<Shrink> MakeShrink(const std::shared_ptr<ECS::ZOLTEntity>& owner);
std::shared_ptr<Slide> MakeSlide(const std::shared_ptr<ECS::ZOLTEntity>& owner);
std::shared_ptr<Fade> MakeFade(const std::shared_ptr<ECS::ZOLTEntity>& owner);

}  // namespace Transitions
