// Camera2D: projections, view, follow, lerps and shake of the scene camera.
#include "ZOLTengine/Render/Cameras/Camera2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Random.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Render/Resolution.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

namespace ECS::Render::Cameras {
namespace {

// Runs a camera whose position and zoom are changed by bus events, at once or spread over ticks.
// The follow and shake states send those same events instead of calling the handlers, so they
// depend on AddCameraListeners having been set up. A lerp request only stores its goal; the step
// functions do the moving and turn following back on when they finish. Snaps and steps clear
// viewValid, which makes the next UpdateView rebuild the view matrix.
constexpr float DegreesToRadians = 0.017453292f;

// Zoom adds to the visible size in 16:9 proportion, so a larger zoom shows more. At 1280 by 720,
// zoom 0 gives half extents of 640 and 360, and zoom -60 gives 160 and 90.
glm::mat4 ProjectionFor(float zoom, float width, float height) {
  const float e = (16.0f * zoom + width) / 2.0f;
  const float c = (9.0f * zoom + height) / 2.0f;
  // Left at +e: the view's look-at mirrors x and this mirrors it back.
  return glm::ortho(e, -e, -c, c, 0.0f, 40.0f);
}

}  // namespace

Camera2D::Camera2D(glm::vec2 position, float rotation) {
  // The size the program started with; a later resolution change does not
  // reach the camera.
  width = static_cast<float>(StartupResolution().width);
  height = static_cast<float>(StartupResolution().height);
  RebuildWorldProjection();
  // Copied once while zoom is still 0. RebuildWorldProjection leaves it alone, so later zooms do
  // not scale it.
  screenProjection = worldProjection;

  Platform::Srand(static_cast<std::uint32_t>(Platform::Rand()));

  transform = ECS::ComponentManager<ECS::Transforms::Transform2D>::Instance.Create();
  transform->position = position;
  transform->rotation = rotation;

  behavior = ECS::ComponentManager<ECS::Behaviors::BehaviorTree>::Instance.Create();
  // The tree lives in its manager's list; the destructor empties it so its
  // callbacks never outlive this camera.
  behavior->AddState({"Follow", [this] { EnterFollow(); }, [this] { UpdateFollow(); }, nullptr});
  behavior->AddState({"Shake", [this] { EnterShake(); }, [this] { UpdateShake(); }, nullptr});
  behavior->AddState({"None", nullptr, nullptr, nullptr});
  SetBehavior("None");
}

Camera2D::~Camera2D() {
  if (behavior) {
    behavior->active = false;
    behavior->ForgetOwner();
  }
}

void Camera2D::RebuildWorldProjection() { worldProjection = ProjectionFor(zoom, width, height); }

void Camera2D::OnSnapToPos(const glm::vec2& position) {
  if (transform) transform->position = position;
  viewValid = false;
}

void Camera2D::OnMoveByOffset(const glm::vec2& offset) {
  if (transform) transform->position += offset;
  viewValid = false;
}

void Camera2D::OnSnapToZoom(float newZoom) {
  zoom = newZoom;
  viewValid = false;
  // Zoom enters only the projection, so changing it has no visible effect until this rebuild.
  RebuildWorldProjection();
}

void Camera2D::OnLerpToPos(const EventNames::CameraLerpToPosPayload& request) {
  const auto& [target, seconds, follow] = request;
  // A follow request is dropped while a move is running, so the requests sent each tick do not
  // restart it. A request without follow replaces the running move.
  if (positionLerpRunning && follow) return;
  positionLerp.target = target;
  positionLerp.seconds = seconds;
  // The step is worked out on the first StepPositionLerp, from where the camera is then and not
  // from where it was when the request came.
  positionLerp.firstTick = true;
  positionLerpRunning = true;
  following = follow;
}

void Camera2D::OnLerpToZoom(const EventNames::CameraLerpToZoomPayload& request) {
  const auto& [target, seconds, follow] = request;
  if (zoomLerpRunning && follow) return;
  zoomLerp.target = target;
  zoomLerp.seconds = seconds;
  zoomLerp.firstTick = true;
  zoomLerpRunning = true;
  following = follow;
}

void Camera2D::StepPositionLerp() {
  if (!transform) return;
  PositionLerp& lerp = positionLerp;
  if (lerp.firstTick) {
    lerp.firstTick = false;
    lerp.framesLeft = lerp.seconds / FixedStep;
    // Negated so that a NaN duration also snaps, as zero and negative ones do.
    if (!(lerp.framesLeft > 0.0f)) {
      // No time to spread the move over: go there at once.
      transform->position = lerp.target;
      viewValid = false;
      positionLerpRunning = false;
      following = true;
      return;
    }
    lerp.step = (lerp.target - transform->position) / lerp.framesLeft;
  }
  if (lerp.framesLeft >= 0.0f) {
    transform->position += lerp.step;
    viewValid = false;
    lerp.framesLeft -= 1.0f;
  }
  if (lerp.framesLeft < 0.0f) {
    positionLerpRunning = false;
    following = true;
  }
}

void Camera2D::StepZoomLerp() {
  if (!transform) return;
  ZoomLerp& lerp = zoomLerp;
  if (lerp.firstTick) {
    lerp.firstTick = false;
    lerp.framesLeft = lerp.seconds / FixedStep;
    if (!(lerp.framesLeft > 0.0f)) {
      OnSnapToZoom(lerp.target);
      zoomLerpRunning = false;
      following = true;
      return;
    }
    // The size and the sign of the step are found separately: going from zoom 0 to -30 over 6
    // frames gives 5, then -5.
    lerp.step = std::fabs(lerp.target - zoom) / lerp.framesLeft;
    if (zoom - lerp.target >= 0.0f) lerp.step = -lerp.step;
  }
  if (lerp.framesLeft >= 0.0f) {
    zoom += lerp.step;
    viewValid = false;
    RebuildWorldProjection();
    lerp.framesLeft -= 1.0f;
  }
  if (lerp.framesLeft < 0.0f) {
    zoomLerpRunning = false;
    following = true;
  }
}

void Camera2D::UpdateView() {
  if (!viewValid && transform) {
    glm::vec2 ownerPosition{0.0f, 0.0f};
    if (auto entity = GetOwner()) {
      if (auto ownerTransform = entity->GetComponent<ECS::Transforms::Transform2D>()) {
        ownerPosition = ownerTransform->position;
      }
    }
    glm::vec2 position = transform->position + ownerPosition;
    const glm::vec2 clamped{std::clamp(position.x, -300.0f, 300.0f), std::clamp(position.y, -580.0f, 870.0f)};
    if (clamped.x != position.x) transform->position.x = clamped.x - ownerPosition.x;
    if (clamped.y != position.y) transform->position.y = clamped.y - ownerPosition.y;
    position = clamped;

    const float r = transform->rotation * DegreesToRadians;
    const float upAngle = (transform->rotation + 90.0f) * DegreesToRadians;
    const glm::vec3 up{0.0f, std::sin(upAngle), std::cos(upAngle)};
    const glm::vec3 forward =
        transform->rotation == 0.0f ? glm::vec3{0.0f, 0.0f, 1.0f} : glm::vec3{0.0f, std::sin(r), std::cos(r)};
    const glm::vec3 eye{position.x, position.y, 0.0f};
    view = glm::lookAtRH(eye, glm::vec3{position.x + forward.x, position.y + forward.y, forward.z}, up);
    viewValid = true;
  }
  UIManager::Get().UpdateScreenSpace();
}

void Camera2D::SetBehavior(const std::string& name) {
  if (behavior) behavior->SetState(name.empty() ? "None" : name, false, ECS::Behaviors::BaseLayer);
}

bool Camera2D::ReadFighterPositions() {
  glm::vec2 first, opponent;
  if (!GetEngineSlots().fight.cameraTargets(first, opponent)) return false;
  fighterX[0] = first;
  fighterX[1] = opponent;
  return true;
}

void Camera2D::EnterFollow() {
  following = true;
  if (GetCurrentSceneName() == "Fight") {
    // Without both fighters the camera stays where it is.
    if (!ReadFighterPositions()) return;
    const float x1 = fighterX[0].x, x2 = fighterX[1].x;
    Send(EventNames::CameraSnapToPos, glm::vec2{(x1 + x2) * 0.5f, 0.0f});
    // Fighters at x -150 and 150 put the camera at 0 with zoom 300 / 30 - 60 = -50.
    Send(EventNames::CameraSnapToZoom, std::fabs(x2 - x1) / 30.0f - 60.0f);
  } else {
    Send(EventNames::CameraSnapToPos, glm::vec2{0.0f, 0.0f});
    Send(EventNames::CameraSnapToZoom, 0.0f);
  }
}

void Camera2D::UpdateFollow() {
  if (IsScenePaused() || !following) return;
  if (!ReadFighterPositions()) return;
  const float x1 = fighterX[0].x, x2 = fighterX[1].x;
  Send(EventNames::CameraLerpToPos, {{(x1 + x2) * 0.5f, 0.0f}, 0.1f, true});
  // For fighters 300 apart the goal is 10 - 30 = -20, which is 30 above the zoom EnterFollow snaps
  // to, so following begins by widening the view.
  const float z = std::fabs(x2 - x1) / 30.0f - 30.0f;
  if (z != 0.0f) Send(EventNames::CameraLerpToZoom, {z, 0.1f, true});
}

void Camera2D::OnShake(const EventNames::CameraShakePayload& request) {
  // Stored before the state changes, because EnterShake divides by the frame count.
  std::tie(shakeAmplitude, shakeSeconds, shakeFrames) = request;
  // Passes through "None" so that a request during a shake is again a change into "Shake", as
  // SetBehavior does not force a state.
  SetBehavior("");
  SetBehavior("Shake");
}

void Camera2D::EnterShake() {
  // UpdateShake waits while a move is running, so an unfinished follow move would delay the first
  // jolt.
  positionLerpRunning = false;
  following = false;
  // Zero frames gives zero-second steps, which snap.
  shakeStep = shakeFrames > 0 ? shakeSeconds / static_cast<float>(shakeFrames) : 0.0f;
}

void Camera2D::UpdateShake() {
  // A shake is a chain of short moves: the next one is sent only after the last has finished.
  if (IsScenePaused() || positionLerpRunning || !transform) return;
  if (shakeFrames <= 0) SetBehavior("Follow");

  // An axis whose amplitude truncates to 0 stays still.
  auto offset = [](float amplitude) {
    // An amplitude of 5.7 becomes 5, and subtracting two remainders lets the offset go either way.
    // The zero check below also prevents a remainder by 0.
    const int a = std::abs(static_cast<int>(amplitude));
    if (a == 0) return 0.0f;
    const int r1 = Platform::Rand();
    const int r2 = Platform::Rand();
    return static_cast<float>(r1 % a - r2 % a);
  };
  // Each jolt starts from the current position, so the camera wanders during a shake and does not
  // swing around a fixed point.
  const glm::vec2 position = transform->position;
  glm::vec2 target;
  target.x = position.x + offset(shakeAmplitude.x);
  target.y = position.y + offset(shakeAmplitude.y);
  Send(EventNames::CameraLerpToPos, {target, shakeStep, false});
  shakeFrames -= 1;
}

ECS::ComponentManager<Camera2D>& GetCameraManager() { return ECS::ComponentManager<Camera2D>::Instance; }

std::shared_ptr<Camera2D> CreateCamera(glm::vec2 position, float rotation) {
  auto camera = std::make_shared<Camera2D>(position, rotation);
  GetCameraManager().Add(camera);
  return camera;
}

void AddCameraListeners(std::function<std::shared_ptr<Camera2D>()> sceneCamera) {
  // The listeners share this one copy of the function, which lives as long as any of them does.
  auto source = std::make_shared<std::function<std::shared_ptr<Camera2D>()>>(std::move(sceneCamera));
  // The payload type comes from the event, so pairing an event with a handler that cannot take its
  // payload fails to compile.
  auto listen = [source](const auto& event, auto operation) {
    using Payload = typename std::remove_cvref_t<decltype(event)>::Payload;
    Bus::Listen(event, [source, operation](const Payload& payload) {
      // The shared pointer keeps the camera alive until the handler returns.
      if (const auto camera = *source ? (*source)() : nullptr) std::invoke(operation, *camera, payload);
    });
  };
  listen(EventNames::CameraSnapToPos, &Camera2D::OnSnapToPos);
  listen(EventNames::CameraSnapToZoom, &Camera2D::OnSnapToZoom);
  listen(EventNames::CameraLerpToPos, &Camera2D::OnLerpToPos);
  listen(EventNames::CameraLerpToZoom, &Camera2D::OnLerpToZoom);
  listen(EventNames::CameraMoveByOffset, &Camera2D::OnMoveByOffset);
  listen(EventNames::CameraShake, &Camera2D::OnShake);
}

}  // namespace ECS::Render::Cameras
