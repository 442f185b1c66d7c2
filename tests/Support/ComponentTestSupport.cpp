// Shared fixture for the component tests.
#include "Support/ComponentTestSupport.h"

#include "Support/WorldReset.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Scenes/SceneManager.h"

// Passes the fixture's scene, entity and pause requests on to the engine's shared managers, and
// counts text matches.
void ComponentTest::ResetScene() { ResetWorld(); }

std::shared_ptr<ECS::ZOLTEntity> ComponentTest::MakeEntity(const std::string& name) {
  return ECS::EntityManager::Get().CreateEntity(name);
}

void ComponentTest::SetPaused(bool value) { SceneManager::SetPaused(value); }

int CountOccurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  // Matches do not overlap: "aa" is found twice in "aaaa". The needle must not be empty, as its
  // length is the step forward.
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}
