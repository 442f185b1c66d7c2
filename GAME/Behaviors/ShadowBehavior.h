// Fighter shadows: a sprite under each fighter that follows it from the
// moment both fighters exist and hides while its animation asks it to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace ECS::Fight {
class FightMove;
class Fighter;
}  // namespace ECS::Fight
namespace ECS::Transforms {
class Transform2D;
}

namespace ECS::ShadowBehaviorComponent {

// Shown or hidden is the owner's render model's active flag; the shadow's
// own entity stays active.
class ShadowBehavior : public ECS::Component {
 public:
  static constexpr bool OnePerEntity = true;

  // Takes the owner's transform, gives its render model the plain textured
  // program and listens for the fight's events for this scene. The owner
  // needs a transform and a render model; `playerNumber` is stored first.
  void Init();
  // Links the shadow to its player's fighter ("Players Loaded").
  void FindFighter();
  // The follow step: the fighter's position, hidden or not.
  void Update(float dt) override;
  std::string GetName() override { return "ShadowBehavior"; }

  std::shared_ptr<ECS::Fight::Fighter> fighter;
  std::shared_ptr<ECS::Transforms::Transform2D> followedTransform;
  std::shared_ptr<ECS::Transforms::Transform2D> ownTransform;
  // 1 follows the first player; any other number the second, and becomes
  // that fighter's own number once linked.
  std::int32_t playerNumber = 0;

 private:
  void OnPlayersLoaded();
  void OnDisableShadow(const int& number);
  void OnEnableShadow(const int& number);
  void OnPlayerUsedMove(const std::pair<int, ECS::Fight::FightMove*>& used);
  void Show(bool shown);
};

ECS::ComponentManager<ShadowBehavior>& GetShadowManager();

// The tick's followers step: every shadow's follow step, in creation order,
// active or not and while paused too.
void UpdateShadows(float dt);

// The "Shadow" entry of an object file.
void ReadShadow(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                const std::string& objectFile);

}  // namespace ECS::ShadowBehaviorComponent
