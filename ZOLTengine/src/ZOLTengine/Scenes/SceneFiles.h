// Scene files: the objects of a scene, loaded together.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ECS {
class ZOLTEntity;
}

namespace Scenes {

// "Assets/Scenes/<name>.json".
std::string SceneFilePath(const std::string& sceneName);

// The object names of a scene or overlay file: the strings of "Objects" in
// order, then "Background". A missing list, a name that is not a string and
// a missing "Background" are reported naming the file; the rest is used.
std::vector<std::string> ReadSceneObjectNames(const nlohmann::ordered_json& document, const std::string& path);

// The parsed scene or overlay file; nothing, with "Failed to open: <path>"
// or a parse message, when it cannot be read.
std::optional<nlohmann::ordered_json> ReadSceneDocument(const std::string& path);

// Each name on a new unnamed entity through the object loader, in order;
// the entities in the same order.
std::vector<std::shared_ptr<ECS::ZOLTEntity>> LoadObjects(const std::vector<std::string>& names);

// Loads the scene file's objects, then its background object. The entities
// live in the entity manager until the scene is unloaded.
void LoadScene(const std::string& sceneName);

}  // namespace Scenes
