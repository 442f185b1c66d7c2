// Builds an entity's components from its object file: the entries of the
// object, applied in one fixed order whatever their order in the file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace Objects {

// The entry keys in the order they are applied.
inline constexpr const char* ObjectChain[] = {
    "Transform",       "Physics", "Render Model", "SubRender Model", "Animator2D",       "FighterData",
    "ParticleEmitter", "Button",  "Collider",     "Spinner",         "Start Transition", "Exit Transition",
    "Screen Space",    "Text",    "HitPopup",     "Timer",           "TrainingSettings", "Scroller",
    "Shadow"};

// Renames the entity to `objectName` and adds the components of the object
// file of that name. A missing or unreadable file, or one that does not
// parse, gives a message naming it and leaves the entity without
// components; an entry that lacks a required field, or whose reader is not
// there, is skipped with a message naming the file and the entry.
void LoadObject(const std::shared_ptr<ECS::ZOLTEntity>& entity, const std::string& objectName);

// The parsed text of a content file (object, scene or overlay); a UTF-8
// byte-order mark is skipped. Nothing, with a message naming the file, when
// it does not parse.
std::optional<nlohmann::ordered_json> ParseContentJson(std::string_view text, const std::string& path);

// The entries the loader reads itself.
void ReadTransform(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                   const std::string& objectFile);
void ReadPhysics(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                 const std::string& objectFile);
void ReadRenderModel(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                     const std::string& objectFile);
void ReadSubRenderModel(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                        const std::string& objectFile);
// Both render-model entries: `key` names the entry in messages.
void AddRenderModel(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                    const std::string& objectFile, const char* key);
void ReadAnimator(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                  const std::string& objectFile);
void ReadCollider(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
                  const std::string& objectFile);
void ReadText(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
              const std::string& objectFile);
void ReadTimer(const std::shared_ptr<ECS::ZOLTEntity>& entity, const nlohmann::ordered_json& entry,
               const std::string& objectFile);

}  // namespace Objects
