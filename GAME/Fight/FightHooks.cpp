// The fighters' entries in the engine's hook slots.
#include "Fight/FightHooks.h"

#include "Fight/Fighter.h"
#include "ZOLTengine/Collisions/CollisionPass.h"
#include "ZOLTengine/Core/EngineHooks.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/Render/Cameras/Camera2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace ECS::Fight {

// Connects the engine's callbacks to the live fighters, using lambdas that hold no state. Each one
// looks its fighter up when it is called, so fighters may be added or removed after installation.
// An absent fighter is reported as an empty optional or as false, which the engine side has to
// expect.
void InstallFightHooks() {
  GetEngineHooks().updateFighters = [] { UpdateFighters(); };

  ECS::Collisions::GetFighterPlayerNumberLookup() = [](const ECS::ZOLTEntity& entity) -> std::optional<int> {
    const auto fighter = FindFighter(entity);
    if (!fighter) return std::nullopt;
    return fighter->GetPlayerNumber();
  };

  ECS::Render::RenderModels::SetAfterimageLookup(
      [](const ECS::ZOLTEntity& entity) -> std::optional<std::vector<ECS::Render::RenderModels::Afterimage>> {
        const auto fighter = FindFighter(entity);
        // No fighter gives nullopt, while a fighter without snapshots gives an empty trail; the
        // caller can tell the two apart.
        if (!fighter) return std::nullopt;
        std::vector<ECS::Render::RenderModels::Afterimage> trail;
        trail.reserve(fighter->afterimages.size());
        for (const auto& snapshot : fighter->afterimages) trail.push_back({snapshot.position, snapshot.sprite});
        return trail;
      });

  ECS::Render::Cameras::SetFighterPositionReader([](glm::vec2& first, glm::vec2& opponent) {
    const auto& list = GetFighterManager().components;
    if (list.empty()) return false;
    const auto other = list.front()->GetOpponent();
    if (!other) return false;
    const auto mine = list.front()->GetTransform();
    const auto theirs = other->GetTransform();
    // Both outputs are written only once both transforms are found, so a false return leaves the
    // caller's vectors untouched.
    if (!mine || !theirs) return false;
    first = mine->position;
    opponent = theirs->position;
    return true;
  });
}

}  // namespace ECS::Fight
