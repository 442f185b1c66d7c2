// The fighters in the engine's slots.
#include "Fight/FightArea.h"

#include "Fight/Fighter.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Particles/ParticleEmitter.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

// Answers the engine's questions about fighters with small lambdas that look the fighter up afresh
// at each call, so none of them holds on to one. Those asked about an entity return nullopt when
// it has no fighter, which keeps that case apart from real answers such as an empty trail or a
// hitstop of false. The camera's lambda takes no entity and reports failure by returning false.
void InstallFightArea() {
  auto& fight = GetEngineSlots().fight;
  fight.actors.Provide("Fight", UpdateFighters);

  fight.playerNumber.Provide("Fight", [](const ECS::ZOLTEntity& entity) -> std::optional<int> {
    const auto fighter = FindFighter(entity);
    if (!fighter) return std::nullopt;
    return fighter->GetPlayerNumber();
  });

  fight.afterimages.Provide(
      "Fight", [](const ECS::ZOLTEntity& entity) -> std::optional<std::vector<ECS::Render::RenderModels::Afterimage>> {
        const auto fighter = FindFighter(entity);
        if (!fighter) return std::nullopt;
        std::vector<ECS::Render::RenderModels::Afterimage> trail;
        trail.reserve(fighter->afterimages.size());
        // Copies position and sprite in the stored order, so the renderer gets a list of its own,
        // apart from the fighter's.
        for (const auto& snapshot : fighter->afterimages) trail.push_back({snapshot.position, snapshot.sprite});
        return trail;
      });

  fight.cameraTargets.Provide("Fight", [](glm::vec2& first, glm::vec2& opponent) {
    const auto& list = GetFighterManager().components;
    // Must precede front(), which is undefined on an empty list.
    if (list.empty()) return false;
    const auto other = list.front()->GetOpponent();
    if (!other) return false;
    const auto mine = list.front()->GetTransform();
    const auto theirs = other->GetTransform();
    // Both transforms are checked before either output is written, so on false the caller's two
    // positions are unchanged.
    if (!mine || !theirs) return false;
    first = mine->position;
    opponent = theirs->position;
    return true;
  });

  // The particle effects the frame events start, and what the emitters and
  // the ghost bars ask of a fighter.
  fight.fighterFacts.Provide("Fight",
                             [](const ECS::ZOLTEntity& entity) -> std::optional<Particles::EmitterFighterFacts> {
                               const auto fighter = FindFighter(entity);
                               if (!fighter) return std::nullopt;
                               Particles::EmitterFighterFacts facts;
                               facts.playerIndex = fighter->playerIndex;
                               facts.blockEffectScale = fighter->data.blockEffectScale;
                               // A missing opponent or transform does not fail the query:
                               // opponentPosition keeps its default and the other facts are still
                               // returned.
                               if (const auto opponent = fighter->GetOpponent()) {
                                 if (const auto transform = opponent->GetTransform())
                                   facts.opponentPosition = transform->position;
                               }
                               return facts;
                             });
  fight.hitstop.Provide("Fight", [](const ECS::ZOLTEntity& entity) -> std::optional<bool> {
    const auto fighter = FindFighter(entity);
    if (!fighter) return std::nullopt;
    return fighter->inHitstop;
  });
}

}  // namespace ECS::Fight
