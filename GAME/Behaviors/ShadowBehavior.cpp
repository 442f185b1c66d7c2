// The shadow's link to its fighter, its listeners and its object-file entry.
#include "Behaviors/ShadowBehavior.h"

#include <utility>

#include "Behaviors/ModelVisibility.h"
#include "Fight/FightMove.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Assets/Shaders/Shader.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Objects/EntryFields.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::ShadowBehaviorComponent {

using ECS::Render::RenderModels::RenderModel;
using ECS::Transforms::Transform2D;

// Keeps a shadow sprite at its fighter's position and switches it on and off with the fight's
// events. ReadShadow builds the component from an object file and calls Init, which takes the
// owner's transform and subscribes the handlers. The players-loaded event then leads to
// FindFighter, which fills `fighter` and `followedTransform`; until that link exists, the follow
// step and the show and hide handlers do nothing. Afterwards UpdateShadows copies the position on
// every call, and the handlers act only on events that carry this shadow's `playerNumber`.
ECS::ComponentManager<ShadowBehavior>& GetShadowManager() { return ECS::ComponentManager<ShadowBehavior>::Instance; }

void ShadowBehavior::Init() {
  const auto entity = GetOwner();
  if (!entity) return;
  ownTransform = entity->GetComponent<Transform2D>();
  if (const auto model = entity->GetComponent<RenderModel>()) {
    model->SetShader(Assets::Shaders::GetOrLoadShader("vshad_ModelRendering", "fshad_TextureApplicator"));
  }
  // The listeners hold the shadow weakly: its entity may go before the
  // scene's listeners do.
  const auto self = entity->GetComponent<ShadowBehavior>();
  // The listeners need the shared pointer the entity holds. A component its entity does not hand
  // back as its own shadow stops here and hears no events.
  if (self.get() != this) return;
  Bus::ListenFor(EventNames::PlayersLoaded, self, &ShadowBehavior::OnPlayersLoaded);
  Bus::ListenFor(EventNames::DisableShadow, self, &ShadowBehavior::OnDisableShadow);
  Bus::ListenFor(EventNames::EnableShadow, self, &ShadowBehavior::OnEnableShadow);
  Bus::ListenFor(EventNames::PlayerUsedMove, self, &ShadowBehavior::OnPlayerUsedMove);
}

void ShadowBehavior::FindFighter() {
  // Player numbers start at 1 and the flow's entities at index 0, so 1 asks for index 0, while 2,
  // 0 or 7 all ask for index 1.
  const auto entity = GameFlow::Get().GetPlayerEntity(playerNumber == 1 ? 0 : 1);
  if (!entity) return;
  followedTransform = entity->GetComponent<Transform2D>();
  fighter = ECS::Fight::FindFighter(*entity);
  // The handlers compare numbers for equality, so an authored 7 has to become the fighter's real
  // number here or no event would ever match.
  if (fighter) playerNumber = fighter->GetPlayerNumber();
}

void ShadowBehavior::Update(float) {
  if (ownTransform && followedTransform && fighter) ownTransform->position = followedTransform->position;
}

void ShadowBehavior::OnPlayersLoaded() { FindFighter(); }

void ShadowBehavior::OnDisableShadow(const int& number) {
  if (fighter && number == playerNumber) Show(false);
}

void ShadowBehavior::OnEnableShadow(const int& number) {
  if (fighter && number == playerNumber) Show(true);
}

// A fighter that starts an attack is back in view, whatever its last
// animation asked of the shadow.
void ShadowBehavior::OnPlayerUsedMove(const std::pair<int, ECS::Fight::FightMove*>& used) {
  if (fighter && used.first == playerNumber) Show(true);
}

void ShadowBehavior::Show(bool shown) { ECS::Behaviors::ShowOwnerModel(*this, shown); }

void UpdateShadows(float dt) {
  for (const auto& shadow : GetShadowManager().components) shadow->Update(dt);
}

void ReadShadow(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                const std::string& objectFile) {
  Objects::EntryFields fields(entry, objectFile, "Shadow");
  const auto number = fields.Integer("Player Number");
  // The shadow moves its own transform and shows through its render model.
  if (!entity->GetComponent<Transform2D>()) fields.Fail("needs a \"Transform\" entry on its object");
  if (!entity->GetComponent<RenderModel>()) fields.Fail("needs a \"Render Model\" entry on its object");
  // Leaves before the component is added, and before `number` is dereferenced, which needs a value
  // that was read.
  if (!fields.Complete()) return;
  const auto shadow = entity->AddComponent<ShadowBehavior>();
  shadow->playerNumber = *number;
  shadow->Init();
}

}  // namespace ECS::ShadowBehaviorComponent
