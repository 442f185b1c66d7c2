// The four transition kinds and their states.
#include "ZOLTengine/Transitions/Transition.h"

#include <iostream>

#include <glm/geometric.hpp>

#include "ZOLTengine/Assets/Models/ModelData.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/Transitions/TransitionManager.h"

namespace Transitions {
namespace {

// Counts up across all transitions and is not reset, so the state names built from it stay
// distinct when several transitions share one tree.
int g_nextId = 0;

// A slide this close to its target has arrived.
constexpr float ArrivalDistance = 1.0f;

// Null when the owner is gone or has no transform. The Start methods store the result as it is,
// and the first Update deals with a null one.
std::shared_ptr<ECS::Transforms::Transform2D> OwnerTransform(const Transition& t) {
  const auto entity = t.owner.lock();
  return entity ? entity->GetComponent<ECS::Transforms::Transform2D>() : nullptr;
}

// A transition whose owner lacks what it acts on ends on its first step, so
// a scene change waiting for it is not held for ever.
bool EndWithoutTarget(Transition& t, bool hasTarget, const char* kind, const char* needs) {
  if (hasTarget) return false;
  const auto entity = t.owner.lock();
  std::cerr << kind << " transition of \"" << (entity ? entity->GetName() : std::string("(gone)"))
            << "\": the object has no " << needs << "; the transition ends at once.\n";
  // Cleared before End so that any further Update returns at its running test, and the message is
  // printed once.
  t.running = false;
  t.End();
  return true;
}

// Registers before Init has run. Until then the transition has no tree and its sceneWait is false,
// so the manager neither steps it nor waits for it.
template <typename T>
std::shared_ptr<T> Make(const std::shared_ptr<ECS::ZOLTEntity>& owner) {
  auto transition = std::make_shared<T>(owner);
  TransitionManager::Get().Register(transition);
  return transition;
}

}  // namespace

Transition::Transition(const std::shared_ptr<ECS::ZOLTEntity>& ownerEntity) : owner(ownerEntity) {}

// The transition must already be held by a shared_ptr, as the Make functions ensure, because
// shared_from_this throws otherwise.
void Transition::Init(bool isStart, bool waitForScene) {
  isStartTransition = isStart;
  id = g_nextId++;
  sceneWait = waitForScene;

  const auto entity = owner.lock();
  if (!entity) return;
  auto tree = entity->GetComponent<ECS::Behaviors::BehaviorTree>();
  if (!tree) tree = entity->AddComponent<ECS::Behaviors::BehaviorTree>();
  behavior = tree;

  stateName = "Transition" + std::to_string(id);
  exitStateName = "TransitionExit" + std::to_string(id);
  // The callbacks hold a strong reference, so the transition stays alive for its tree even after
  // the manager has cleared its list.
  const std::shared_ptr<Transition> self = shared_from_this();
  tree->AddState(ECS::Behaviors::BehaviorState(
      stateName, -1, exitStateName, [self] { self->Start(); }, [self] { self->Update(); }, nullptr));
  // Entering this state is the normal way an end is reported. From here the manager may end the
  // scene change and unload the scene.
  tree->AddState(ECS::Behaviors::BehaviorState(
      exitStateName, -1, "", [self] { TransitionManager::Get().OnTransitionFinished(*self); }, nullptr, nullptr));

  // An exit transition only gets its states here; it starts when TransitionManager::BeginExit
  // enters the running state.
  if (isStartTransition) tree->SetState(stateName, false, ECS::Behaviors::BaseLayer);
}

// Reports directly, without moving the tree. BeginExit uses it to cut a start transition short,
// clearing running first so that the tree's remaining steps do nothing.
void Transition::Finish() { TransitionManager::Get().OnTransitionFinished(*this); }

void Transition::End() {
  const auto tree = behavior.lock();
  // The name test matters because a tree can carry several transitions: advancing it while another
  // state is current would push that other state out instead.
  if (tree && tree->GetCurrentStateName() == stateName) tree->AdvanceState(ECS::Behaviors::BaseLayer);
}

void Grow::Start() {
  target = OwnerTransform(*this);
  if (!target) return;
  // The full size is remembered before the scale is zeroed, since Update needs it as the point to
  // stop at.
  savedScale = target->scale;
  target->scale = {0.0f, 0.0f, 1.0f};
}

void Grow::Update() {
  if (!running || EndWithoutTarget(*this, target != nullptr, "Grow", "transform")) return;
  target->scale.x += speed;
  target->scale.y += speed;
  // Only x decides the end. With a saved x of 1 and a speed of 0.25, the fourth step finishes.
  if (target->scale.x >= savedScale.x) {
    running = false;
    End();
  }
}

void Shrink::Start() { target = OwnerTransform(*this); }

void Shrink::Update() {
  if (!running || EndWithoutTarget(*this, target != nullptr, "Shrink", "transform")) return;
  target->scale.x -= speed;
  target->scale.y -= speed;
  // Shrinking starts from whatever scale the object has: from x = 1 at speed 0.25 the fourth step
  // reaches 0 and ends it.
  if (target->scale.x <= 0.0f) {
    running = false;
    End();
  }
}

void Slide::Start() { target = OwnerTransform(*this); }

void Slide::Update() {
  if (!running || EndWithoutTarget(*this, target != nullptr, "Slide", "transform")) return;
  const glm::vec2 d = goTo - target->position;
  const float length = glm::length(d);
  // A step that would reach or pass the target lands on it: a slide that
  // starts on its target, or whose speed would jump over the last unit,
  // still ends.
  if (length <= speed) {
    target->position = goTo;
  } else {
    // Moves speed units along the straight line to the target. From (0, 0) to (30, 40) at speed 5
    // the length is 50 and the step is (3, 4). The branch above also keeps a zero length out of
    // this division, provided speed is not negative.
    target->position += d / length * speed;
    // Arriving this way leaves the object where it is, up to a unit short: 5.5 units away at speed
    // 5, it stops 0.5 from the target.
    if (glm::length(goTo - target->position) >= ArrivalDistance) return;
  }
  running = false;
  End();
  const auto entity = owner.lock();
  // The owner is recognised by its name, so renaming the "Credits" object would lose the return to
  // the main menu.
  if (entity && entity->GetName() == "Credits") Send(EventNames::GoToMainMenu);
}

void Fade::Start() {
  shader = Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_Fade");
  const auto entity = owner.lock();
  model = entity ? entity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  if (model) {
    model->SetShader(shader);
    if (model->mesh) model->mesh->keepHeight = true;
  }
  // OpenGL sets uniforms on the program in use, so the shader is bound before its projection and
  // alpha are set.
  shader->Use();
  GL().Enable(GL_DEPTH_TEST);
  GL().Enable(GL_BLEND);
  // Weights the new colour by its alpha and the one already drawn by the rest: at alpha 0.25, a
  // quarter and three quarters.
  GL().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The first scene's opening fade runs before any scene has a camera.
  if (const auto camera = GetSceneCamera()) shader->SetMat4("projection", camera->worldProjection);
  // A fade-out starts fully opaque; a fade-in starts from the alpha already set, 0 by default.
  if (!fadeIn) alpha = 1.0f;
  shader->SetFloat("alpha", alpha);
}

void Fade::Update() {
  if (!running || EndWithoutTarget(*this, model != nullptr, "Fade", "render model")) return;
  alpha += fadeIn ? speed : -speed;
  shader->SetFloat("alpha", alpha);
  // Each direction has its own limit. Testing both for either would end a fade-out at once if its
  // first step left alpha at 1.
  if ((fadeIn && alpha >= 1.0f) || (!fadeIn && alpha <= 0.0f)) {
    running = false;
    End();
  }
}

std::shared_ptr<Grow> MakeGrow(const std::shared_ptr<ECS::ZOLTEntity>& owner) { return Make<Grow>(owner); }
std::shared_ptr<Shrink> MakeShrink(const std::shared_ptr<ECS::ZOLTEntity>& owner) { return Make<Shrink>(owner); }
std::shared_ptr<Slide> MakeSlide(const std::shared_ptr<ECS::ZOLTEntity>& owner) { return Make<Slide>(owner); }
std::shared_ptr<Fade> MakeFade(const std::shared_ptr<ECS::ZOLTEntity>& owner) { return Make<Fade>(owner); }

}  // namespace Transitions
