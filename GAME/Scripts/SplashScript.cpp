// The splash cards, the skip and the title prompt.
#include "Scripts/SplashScript.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Scripts/SceneScripts.h"
#include "Scripts/ScriptClock.h"
#include "Scripts/ScriptEntities.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/AdditiveScene.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/UI/UIManager.h"
#include "ZOLTengine/UI/Widgets/Button.h"

namespace Scripts {
namespace {

using ECS::Render::RenderModels::RenderModel;

struct SplashState {
  double clock = 0.0;
  int stage = 0;  // 0: the school's card; 1: from the makers' logo on
  bool skipped = false;
  bool padPromptShown = false;
  bool promptPrepared = false;
};

SplashState& State() { return AreaState<SplashState>("Splash script"); }

constexpr const char* Prompt = "PressFToStart";

std::shared_ptr<RenderModel> PromptModel() { return FirstOf<RenderModel>(Prompt); }

void ShowPromptPicture(const std::string& texture) {
  if (const auto model = PromptModel()) model->SetTexture(Assets::Textures::GetOrLoadTexture(texture));
}

// The pause menu's pictures are read before they are first needed, so
// opening the menu in a fight does not stall a frame.
void PreloadTextures() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("Assets/Textures/PauseMenu", error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) Assets::Textures::GetOrLoadTexture("PauseMenu/" + it->path().stem().string());
  }
  Assets::Textures::GetOrLoadTexture("Credits/Credits");
  Assets::Textures::GetOrLoadTexture("MainMenu/MainMenuBackground2");
}

bool SkipKeyPressed() {
  bool pressed = false;
  // Every key is asked each tick, so each stays watched.
  for (const int key : SplashSkipKeys) pressed = IsDebugKeyPressed(key) || pressed;
  return pressed;
}

void ShowAfterHiding(const char* name) {
  HideSplashEntities();
  SetEntityActive(name, true);
}

}  // namespace

void HideSplashEntities() {
  for (const char* name : {"TarvixCopyright", "TarvixLogo", "TeamLogo", "ControllerRec", "WwiseLogo", "DevWord"})
    SetEntityActive(name, false);
}

void SetupPreMainMenu() {
  for (const auto& entity : ECS::EntityManager::Get().GetEntities()) {
    if (entity->GetName() != "BlackFade") entity->SetActive(false);
  }
  for (const char* name : {"GrayBackground", "TarvixLogo", "TarvixCopyright"}) SetEntityActive(name, true);
  SoundManager::Get().SetRTPCValue(MasterVolumeRTPC, static_cast<float>(SoundManager::Get().volume));
  // A key is watched from its first query on: asking now lets a press on
  // the first tick after the school's card count.
  SkipKeyPressed();
  State().clock = ScriptClockNow();
}

void RunSplashSequence() {
  auto& s = State();
  double t = ScriptClockNow() - s.clock;
  if (s.stage == 0) {
    // Also when the first tick comes late (the window had no focus): the
    // title needs its prompt, or nothing leads on to the main menu.
    if (t > 0.1) ShowTitlePrompt();
    if (t > 3.0) {
      ShowAfterHiding("TeamLogo");
      s.stage = 1;
      s.clock = ScriptClockNow();
    }
    return;
  }
  if (SkipKeyPressed() || s.skipped) {
    t = 100.0;
    s.skipped = true;
  }
  if (IsGamepadConnected()) {
    if (!s.padPromptShown) {
      ShowPromptPicture("SplashScreen/PressA");
      s.padPromptShown = true;
    }
  } else {
    ShowPromptPicture("SplashScreen/PressF");
    s.padPromptShown = false;
  }
  if (t > 11.5) {
    HideSplashEntities();
    SetEntityActive("SplashBackground", true);
    SetEntityActive("GrayBackground", false);
    if (const auto model = PromptModel()) {
      model->active = true;
      model->activationFrame = GetCurrentFrame();
    }
  } else if (t > 8.5) {
    ShowAfterHiding("ControllerRec");
  } else if (t > 5.5) {
    ShowAfterHiding("DevWord");
  } else if (t > 3.0) {
    ShowAfterHiding("WwiseLogo");
  }
}

void ShowTitlePrompt() {
  auto& s = State();
  if (s.promptPrepared) return;
  SceneManager::OpenAdditiveScene("PreMainMenuAdditive", 2, false);
  SetEntityActive(Prompt, true);
  // The prompt takes presses from now on but is drawn only at the title.
  if (const auto model = PromptModel()) {
    model->active = false;
    model->activationFrame = GetCurrentFrame();
  }
  UIManager::Get().sharedMode = true;
  TriggerEvent(TitlePromptSound);
  PreloadTextures();
  if (const auto button = FirstOf<UI::Button>(Prompt)) UIManager::Get().SelectButton(button, false, 2);
  HideSplashEntities();
  SetEntityActive("TarvixCopyright", true);
  SetEntityActive("TarvixLogo", true);
  s.promptPrepared = true;
}

void ResetSplashForTests() { State() = SplashState{}; }

}  // namespace Scripts
