// The entries of the engine's own menu, transition and particle components:
// "Button", "Scroller", "Spinner", "Start Transition", "Exit Transition" and
// "ParticleEmitter".
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace Objects {

using EntityRef = std::shared_ptr<ECS::ZOLTEntity>;
using EntryJson = nlohmann::ordered_json;

void ReadParticleEmitter(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);
void ReadButton(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);
void ReadSpinner(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);
void ReadStartTransition(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);
void ReadExitTransition(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);
void ReadScroller(const EntityRef& entity, const EntryJson& entry, const std::string& objectFile);

}  // namespace Objects
