// Button: a menu entry that shows its selection, plays its sound and sends
// its own press event when its player presses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/UI/MenuTypes.h"

namespace Assets::Textures {
struct Texture;
}
namespace ECS::Transforms {
class Transform2D;
}
namespace ECS::Render::RenderModels {
class RenderModel;
}

namespace UI {

// Who has a button selected.
inline constexpr int NobodySelects = -1;
inline constexpr int BothSelect = 2;
// IsSelectedBy's "anyone".
inline constexpr int AnyoneSelects = 3;
// Where a selection icon sits when the button gives no place for it.
inline constexpr glm::vec2 UnsetIconPosition{-10000.0f, -10000.0f};

class Button : public ECS::Component, public std::enable_shared_from_this<Button> {
 public:
  // Sets up the button ("Button " and its id) and notes the first button.
  static void OnAddedToEntity(ECS::ZOLTEntity& entity, const std::shared_ptr<Button>& button);

  // Takes the owner's transform and render model and listens for presses.
  // False, with a message, when the owner lacks either: the button is
  // refused and never shows or sends anything.
  bool Init(const std::string& buttonName);
  // After the reader has stored events, textures, sound and icon places.
  void FinishSetup();
  void SetIconPositions(glm::vec2 first, glm::vec2 second);
  glm::vec2 GetIconPosition(int player) const;

  // `player` 0 or 1.
  void Select(int player);
  // `player` 0, 1 or 2 (both). The UI manager's moves use this one also on
  // scrollers; only a closing overlay ends a scroller's scrolling.
  void Deselect(int player);
  // `player` 0, 1, 2 (both) or 3 (anyone).
  bool IsSelectedBy(int player) const;
  // Only a button with a disabled texture can be disabled.
  void SetEnabled(bool flag);
  bool IsReady() const { return transform && model; }

  void OnButtonPress(PlayerHandle player);
  std::string GetName() override { return "Button"; }

  std::string name = "NULLBUTTON";
  Event pressEvent{"UNDEFINED", 0};
  Event selectEvent{"UNDEFINED", 0};
  bool enabled = true;
  std::shared_ptr<Assets::Textures::Texture> selectedTexture;
  std::uint32_t soundId = 0;
  std::shared_ptr<Assets::Textures::Texture> disabledTexture;
  std::string disableEventName;
  std::shared_ptr<ECS::Transforms::Transform2D> transform;
  std::shared_ptr<ECS::Render::RenderModels::RenderModel> model;
  std::shared_ptr<Assets::Textures::Texture> normalTexture;
  std::array<glm::vec2, 2> iconPositions{UnsetIconPosition, UnsetIconPosition};
  int selector = NobodySelects;

 protected:
  // The owner's transform and model, reported through `refuse` when missing.
  bool TakeOwnerParts(const std::function<void(const char* missing)>& refuse);
  void Show(const std::shared_ptr<Assets::Textures::Texture>& texture);
  // The press gates shared with the scroller, for player `p`: not quitting,
  // the shared-mode rule and the activation frame.
  bool MayAct(PlayerHandle p) const;
  void ListenForDisableEvent();
};

ECS::ComponentManager<Button>& GetButtonManager();

}  // namespace UI
