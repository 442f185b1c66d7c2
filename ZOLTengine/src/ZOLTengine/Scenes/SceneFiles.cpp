// Scene files and the object lists they share with overlays.
#include "ZOLTengine/Scenes/SceneFiles.h"

#include <iostream>

#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/JsonLimits.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Objects/ObjectLoader.h"

namespace Scenes {

std::string SceneFilePath(const std::string& sceneName) { return "Assets/Scenes/" + sceneName + ".json"; }

std::optional<nlohmann::ordered_json> ReadSceneDocument(const std::string& path) {
  const auto text = ReadRegularFile(path);
  if (!text) {
    std::cout << "Failed to open: " << path << "\n";
    return std::nullopt;
  }
  auto document = Objects::ParseContentJson(*text, path);
  // Valid JSON such as a bare list is refused here, so callers can look up members by key.
  if (document && !document->is_object()) {
    std::cerr << "File " << path << " holds no JSON object; nothing is loaded from it.\n";
    return std::nullopt;
  }
  return document;
}

std::vector<std::string> ReadSceneObjectNames(const nlohmann::ordered_json& document, const std::string& path) {
  std::vector<std::string> names;
  const auto objects = document.find("Objects");
  if (objects != document.end()) {
    if (!objects->is_array()) {
      std::cerr << "File " << path << ": \"Objects\" is not a list of names; it is skipped.\n";
    } else {
      // With "Objects" ["A", 3, "B"] and "Background" "C" the result is A, B, C and one message
      // about the 3.
      for (const auto& name : *objects) {
        if (name.is_string()) {
          names.push_back(name.get<std::string>());
        } else {
          std::cerr << "File " << path << ": an entry of \"Objects\" is not a name (" << name.dump()
                    << "); it is skipped.\n";
        }
      }
    }
  }
  const auto background = document.find("Background");
  if (background != document.end() && background->is_string()) {
    names.push_back(background->get<std::string>());
  } else {
    std::cerr << "File " << path << ": \"Background\" is missing or not a name; no background is loaded.\n";
  }
  return names;
}

std::vector<std::shared_ptr<ECS::ZOLTEntity>> LoadObjects(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<ECS::ZOLTEntity>> entities;
  entities.reserve(names.size());
  for (const std::string& name : names) {
    auto entity = ECS::EntityManager::Get().CreateEntityUnnamed();
    Objects::LoadObject(entity, name);
    entities.push_back(std::move(entity));
  }
  return entities;
}

void LoadScene(const std::string& sceneName) {
  const std::string path = SceneFilePath(sceneName);
  const auto document = ReadSceneDocument(path);
  if (!document) return;
  // The returned list is dropped, since the entity manager keeps the entities.
  LoadObjects(ReadSceneObjectNames(*document, path));
}

}  // namespace Scenes
