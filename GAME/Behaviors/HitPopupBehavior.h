// Hit pop-ups: the counter-hit and punish signs that slide in beside a
// fighter's health bar, stay a moment and slide back out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "ZOLTengine/ECS/Component.h"
#include "ZOLTengine/ECS/ComponentManager.h"

namespace Assets::Textures {
struct Texture;
}
namespace ECS::Behaviors {
class BehaviorTree;
}

namespace ECS::HitPopupBehaviorComponent {

// The signs of a pop-up's texture list.
inline constexpr int CounterHitSign = 0;
inline constexpr int PunishSign = 1;

// A screen-space sign moved through its owner's screen-space offset; the
// owner needs a render model and a screen-space link.
class HitPopupBehavior : public ECS::Component {
 public:
  static constexpr bool OnePerEntity = true;

  HitPopupBehavior() = default;
  ~HitPopupBehavior() override;
  HitPopupBehavior(const HitPopupBehavior&) = delete;
  HitPopupBehavior& operator=(const HitPopupBehavior&) = delete;

  void AddTexture(const std::shared_ptr<Assets::Textures::Texture>& texture) { textures.push_back(texture); }
  // Adds the state machine ("Idle", "In", "Linger", "Out") to the owner and
  // hides the sign; the fields and textures are stored first.
  void Init();
  // Shows textures[index]; an index outside the list changes nothing.
  void SetTexture(int index);
  // Starts the slide in, while the UI is shown; a sign already sliding in
  // goes on, one lingering or leaving starts again from `from`.
  void Trigger();
  std::string GetName() override { return "HitPopupBehavior"; }

  glm::vec2 from{0.0f, 0.0f};
  glm::vec2 to{0.0f, 0.0f};
  float inDuration = 0.0f;
  float outDuration = 0.0f;
  float lingerDuration = 0.0f;
  float phaseTime = 0.0f;
  std::vector<std::shared_ptr<Assets::Textures::Texture>> textures;
  std::shared_ptr<ECS::Behaviors::BehaviorTree> behavior;

 private:
  void StartAt(glm::vec2 offset);
  void Arrive();
  void Wait();
  void Leave();
  void Show(bool shown);
  void PlaceAt(glm::vec2 offset);
  // Counts one tick of the phase; true once the phase is over.
  bool PhaseOver(float duration);
};

ECS::ComponentManager<HitPopupBehavior>& GetHitPopupManager();

// The fight's pop-up call: shows sign `texture` (-1 keeps the current one)
// on the pop-up entity of that name and triggers it; an entity without a
// pop-up is passed over.
void TriggerHitPopupOn(const std::string& entityName, int texture);

// The "HitPopup" entry of an object file.
void ReadHitPopup(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                  const std::string& objectFile);

}  // namespace ECS::HitPopupBehaviorComponent
