// The scene-script tests' world.
#include "Scripts/ScriptTestSupport.h"

#include "Scripts/ScriptClock.h"
#include "Scripts/SplashScript.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Scenes/SceneFiles.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/UI/UIManager.h"

// Sets up and clears the world in which scene scripts run. SetUp resets scene, overlay, UI and
// splash state that outlives a single test, then ties the script clock to "now" and the input to
// the fixture's own backend, so a test moves time and keys by changing members. LoadShippedScene
// fills that world and IsActive reads it back.
void SceneScriptTest::SetUp() {
  WorldTest::SetUp();
  SceneManager::ResetForTests();
  SceneManager::ResetAdditiveScenesForTests();
  UIManager::Get().ResetForTests();
  Scripts::ResetSplashForTests();
  now = 0.0;
  Scripts::SetScriptClock([this] { return now; });
  SetInputBackend(&input);
}

void SceneScriptTest::TearDown() {
  // The clock's lambda holds "this", so it has to be dropped before the fixture is destroyed.
  Scripts::SetScriptClock(nullptr);
  Scripts::ResetSplashForTests();
  UIManager::Get().ResetForTests();
  SceneManager::ResetAdditiveScenesForTests();
  SceneManager::ResetForTests();
  WorldTest::TearDown();
}

void SceneScriptTest::LoadShippedScene(const std::string& name) {
  SceneManager::LoadAdditiveScenes();
  // LoadScene is called directly, without a requested change, so the current scene's name is set
  // by hand.
  SceneManager::GetCurrentScene().name = name;
  Scenes::LoadScene(name);
}

bool SceneScriptTest::IsActive(const std::string& entityName) const {
  const auto entity = ECS::EntityManager::Get().FindByName(entityName);
  // An entity that does not exist also counts as inactive.
  return entity && entity->IsActive();
}
