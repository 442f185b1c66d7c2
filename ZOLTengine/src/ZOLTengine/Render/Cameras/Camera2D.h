// Camera2D: the scene's 2D camera with its projections, follow, lerps and shake.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Events/EventNames.h"

namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Behaviors {
class BehaviorTree;
}

namespace ECS::Render::Cameras {

class Camera2D : public ECS::Component {
 public:
  explicit Camera2D(glm::vec2 position = {0.0f, 0.0f}, float rotation = 0.0f);
  ~Camera2D() override;
  Camera2D(const Camera2D&) = delete;
  Camera2D& operator=(const Camera2D&) = delete;

  // Bus requests, one per camera event.
  void OnSnapToPos(const glm::vec2& position);
  void OnSnapToZoom(float newZoom);
  void OnLerpToPos(const EventNames::CameraLerpToPosPayload& request);
  void OnLerpToZoom(const EventNames::CameraLerpToZoomPayload& request);
  void OnMoveByOffset(const glm::vec2& offset);
  void OnShake(const EventNames::CameraShakePayload& request);

  // Base-layer state by name, not forced; "" means "None".
  void SetBehavior(const std::string& name);

  // Once per tick from the scene camera's upload.
  void UpdateView();
  void StepPositionLerp();
  void StepZoomLerp();

  // Behaviour state callbacks.
  void EnterFollow();
  void UpdateFollow();
  void EnterShake();
  void UpdateShake();
  // False (and fighterX untouched) when a fighter or its opponent is missing.
  bool ReadFighterPositions();

  void RebuildWorldProjection();

  struct PositionLerp {
    glm::vec2 target{0.0f, 0.0f};
    bool firstTick = false;
    float framesLeft = 0.0f;
    float seconds = 0.0f;
    glm::vec2 step{0.0f, 0.0f};
  };
  struct ZoomLerp {
    float target = 0.0f;
    bool firstTick = false;
    float framesLeft = 0.0f;
    float seconds = 0.0f;
    float step = 0.0f;
  };

  glm::mat4 worldProjection{1.0f};
  glm::mat4 screenProjection{1.0f};
  glm::mat4 view{1.0f};
  std::shared_ptr<ECS::Transforms::Transform2D> transform;
  float zoom = 0.0f;
  bool following = false;
  glm::vec2 fighterX[2]{{0.0f, 0.0f}, {0.0f, 0.0f}};
  glm::vec2 shakeAmplitude{0.0f, 0.0f};
  int shakeFrames = 0;
  float shakeSeconds = 0.0f;
  float shakeStep = 0.0f;
  PositionLerp positionLerp;
  ZoomLerp zoomLerp;
  std::shared_ptr<ECS::Behaviors::BehaviorTree> behavior;
  bool viewValid = false;
  bool positionLerpRunning = false;
  bool zoomLerpRunning = false;

  // The resolution read when the program started.
  float width = 0.0f;
  float height = 0.0f;
};

ECS::ComponentManager<Camera2D>& GetCameraManager();
// A camera made as the scene manager makes one, appended to the camera manager.
std::shared_ptr<Camera2D> CreateCamera(glm::vec2 position = {0.0f, 0.0f}, float rotation = 0.0f);

// Scene-scoped listeners that pass the six camera events to the camera that
// `sceneCamera` answers at the time of each event (none: ignored).
void AddCameraListeners(std::function<std::shared_ptr<Camera2D>()> sceneCamera);

}  // namespace ECS::Render::Cameras
