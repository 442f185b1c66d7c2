// The game flow in the slots of the scenes and the editor, and
// the two screens drawn from the match record: the versus screen and the win
// screen.
#include <cstdint>
#include <string>

#include "Flow/GameFlow.h"
#include "Platform/Random.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"

namespace {

namespace Sounds {
inline constexpr std::uint32_t BoxerWins = 842138733u;
inline constexpr std::uint32_t WinScreenShown = 3220824256u;
}  // namespace Sounds

void ShowTexture(const std::shared_ptr<ECS::ZOLTEntity>& entity, const std::string& textureName) {
  const auto model = entity ? entity->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  if (model) model->SetTexture(Assets::Textures::GetOrLoadTexture(textureName));
}

void ShowTexture(const std::string& entityName, const std::string& textureName) {
  ShowTexture(ECS::EntityManager::Get().FindByName(entityName), textureName);
}

// A player's portrait is the splash of the colour they chose.
void ShowPortrait(const std::string& entityName, int player) {
  const std::string& palette = GameFlow::Get().palette[player];
  if (!palette.empty()) ShowTexture(entityName, "Splash/" + palette);
}

// The versus screen: each portrait on its player's side, and the Boxer's
// name plate where a Boxer stands (the other plates keep their own).
void ShowVersus() {
  const GameFlow& flow = GameFlow::Get();
  const bool firstOnLeft = flow.GetPlayerSide(0) == 1;
  ShowPortrait("LeftCharacter", firstOnLeft ? 0 : 1);
  ShowPortrait("RightCharacter", firstOnLeft ? 1 : 0);
  for (int player = 0; player < 2; ++player) {
    if (flow.character[player] != "Boxer") continue;
    if (flow.GetPlayerSide(player) == 1)
      ShowTexture("LeftName", "VSScreen/BoxerNameLeft");
    else
      ShowTexture("RightName", "VSScreen/BoxerNameRight");
  }
}

// The win screen's splash of the winning character in the winner's colour,
// and one of that character's captions.
void SetupWinScreen(const std::string& /*sceneName*/) {
  const GameFlow& flow = GameFlow::Get();
  SetInputLocked(false);
  const bool boxer = flow.winnerName == "Boxer";
  if (boxer) TriggerEvent(Sounds::BoxerWins);
  const std::string splashName = boxer ? "BoxerWinSplash" : "KickboxerWinSplash";
  auto splash = ECS::EntityManager::Get().CreateEntity(splashName);
  Objects::LoadObject(splash, splashName);
  if (flow.matchWinner == 0 || flow.matchWinner == 1) {
    const std::string& palette = flow.palette[flow.matchWinner];
    if (!palette.empty()) ShowTexture(splash, "Splash/" + palette);
  }
  const int draw = Platform::Rand();
  const std::string caption = "Text" + std::to_string(boxer ? draw % 3 + 1 : draw % 4 + 3);
  Objects::LoadObject(ECS::EntityManager::Get().CreateEntity(caption), caption);
  TriggerEvent(Sounds::WinScreenShown);
}

GameFlow& Flow() { return GameFlow::Get(); }

}  // namespace

void InstallFlowArea() {
  GetEngineSlots().flow.trainingMode.Provide("Flow", [] { return Flow().training; });

  auto& scenes = GetEngineSlots().flow;
  scenes.reset.Provide("Flow", [] { Flow().Reset(); });
  scenes.leaveTraining.Provide("Flow", [] { Flow().LeaveTraining(); });
  scenes.setTrainingMode.Provide("Flow", [](bool training) { Flow().SetTrainingMode(training); });
  scenes.restartMatch.Provide("Flow", [] { Flow().RestartMatch(); });
  scenes.selectSide.Provide("Flow", [](int player, int side) { Flow().SelectSide(player, side); });
  scenes.goBack.Provide("Flow", [](int player) { Flow().GoBack(player); });
  scenes.toggleSideSwap.Provide("Flow", ToggleSideSwap);
  scenes.setupWinScreen.Provide("Flow", SetupWinScreen);
  scenes.showVersus.Provide("Flow", ShowVersus);

  GetEngineSlots().flow.playerEntity.Provide("Flow", [](int player) { return Flow().GetPlayerEntity(player); });
}
