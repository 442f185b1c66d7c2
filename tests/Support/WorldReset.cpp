// The world reset shared by every suite.
#include "WorldReset.h"

#include "AI/AIChance.h"
#include "Fight/Fighter.h"
#include "Flow/GameFlow.h"
#include "Netplay/Netplay.h"
#include "Platform/Random.h"
#include "Scripts/FightScript.h"
#include "Scripts/SplashScript.h"
#include "Training/TrainingSettings.h"
#include "ZOLTengine/Behaviors/BehaviorTree.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/Core/Slot.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputBackend.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Physics/PhysicsSettings.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transitions/TransitionManager.h"
#include "ZOLTengine/UI/UIManager.h"

void ResetWorld() {
  Join::EmptyAllSlots();

  // Adding a tree through an entity is the one way the freeze is lifted.
  if (ECS::Behaviors::AreBaseLayersFrozen()) {
    ECS::EntityManager::Get().CreateEntity("Unfreeze")->AddComponent<ECS::Behaviors::BehaviorTree>();
  }
  ECS::EntityManager::Get().Clear();
  for (ECS::BaseComponentManager* manager : ECS::AllComponentManagers()) manager->OnClearAllComponents();
  EventSender::Get().RemoveAllListeners();
  ECS::SubscribeComponentManagers();

  ResetInputForTests();
  ECS::TimerBehaviorComponent::ResetWarningMarksForTests();
  ResetMainLoopForTests();
  SceneManager::ResetAdditiveScenesForTests();
  SetWindowFocused(false);
  Platform::Srand(1);
  ECS::Physics::ResetPhysicsSettingsForTests();
  SoundManager::ResetFocusForTests();
  TransitionManager::Get().ResetForTests();
  UIManager::Get().ResetForTests();

  ECS::Fight::RoundWinnerRecord() = -1;
  GameFlow::Get().ResetForTests();
  ECS::AIComponent::ResetChanceForTests();
  Netplay::ResetNetplayForTests();
  Scripts::ResetFightScriptForTests();
  Scripts::ResetSplashForTests();
  TrainingSettings::Get().ResetForTests();
}
