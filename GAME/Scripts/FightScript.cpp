// The fight script: set-up listeners, the match-point banner, the move lists
// and the round countdown.
#include "Scripts/FightScript.h"

#include <memory>
#include <string>

#include "Fight/Fighter.h"
#include "Flow/FightScene.h"
#include "Flow/GameFlow.h"
#include "Netplay/RollbackState.h"
#include "Scripts/SceneScripts.h"
#include "Scripts/ScriptClock.h"
#include "ZOLTengine/Assets/Textures/Texture.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Objects/ObjectLoader.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Timers/TimerBehavior.h"

namespace Scripts {
namespace {

// Runs the opening of a round. SetupFightScript subscribes the events, locks input and notes the
// clock; RunRoundCountdown then measures each tick against that time, swaps the countdown pictures
// and, past RoundStartAt, calls StartRound once. countdownDone is what makes it once: set-up and
// the first picture clear it, StartRound sets it. The same record holds the match-point banner and
// the move lists, which are built on first use and kept until ReleaseMoveLists drops them.
struct FightScriptState {
  double countdownStart = 0.0;
  bool countdownDone = false;
  std::shared_ptr<ECS::ZOLTEntity> matchPoint;
  std::shared_ptr<ECS::ZOLTEntity> moveLists[2];
};

FightScriptState& State() { return AreaState<FightScriptState>("Fight script"); }

std::shared_ptr<ECS::ZOLTEntity> Find(const std::string& name) { return ECS::EntityManager::Get().FindByName(name); }

std::shared_ptr<ECS::ZOLTEntity> CreateFromObject(const std::string& name) {
  const auto entity = ECS::EntityManager::Get().CreateEntity(name);
  Objects::LoadObject(entity, name);
  return entity;
}

// Null when the player has no entity, so callers test the result first.
std::shared_ptr<ECS::Fight::Fighter> PlayerFighter(int player) {
  const auto entity = GameFlow::Get().GetPlayerEntity(player);
  return entity ? ECS::Fight::FindFighter(*entity) : nullptr;
}

void SetActionPhases(int phase) {
  for (int p = 0; p < 2; ++p) {
    if (const auto fighter = PlayerFighter(p)) fighter->actionPhase = phase;
  }
}

void SubscribeCheats() {
  Bus::Listen(EventNames::CheatWin1, [] {
    // The win is added before the round ends, so EndRound already finds it counted.
    GameFlow::Get().AddRoundWin(0);
    GameFlow::Get().EndRound(0);
  });
  Bus::Listen(EventNames::CheatWin2, [] {
    GameFlow::Get().AddRoundWin(1);
    GameFlow::Get().EndRound(1);
  });
  // The amount counts as damage: a negative one gives health back, a positive one takes it.
  Bus::Listen(EventNames::CheatRestoreHealth1, [] { GameFlow::Get().ChangeHealth(0, -5); });
  Bus::Listen(EventNames::CheatRestoreHealth2, [] { GameFlow::Get().ChangeHealth(1, -5); });
  Bus::Listen(EventNames::CheatLoseHealth1, [] { GameFlow::Get().ChangeHealth(0, 5); });
  Bus::Listen(EventNames::CheatLoseHealth2, [] { GameFlow::Get().ChangeHealth(1, 5); });
}

void HideMoveLists() {
  auto& lists = State().moveLists;
  // The first list stands for both: ToggleMoveLists creates them together, so without it there is
  // nothing to hide.
  if (!lists[0]) return;
  for (const auto& list : lists) {
    if (list) list->SetActive(false);
  }
}

void SubscribePauseEvents() {
  Bus::Listen(EventNames::ViewMovelist, ToggleMoveLists);
  Bus::Listen(EventNames::Resume, HideMoveLists);
  Bus::Listen(EventNames::TrainingResume, HideMoveLists);
}

void ShowMatchPoint() {
  auto& state = State();
  // Drops the last banner first, so StartRound does not reach for one left from an earlier round.
  state.matchPoint.reset();
  const GameFlow& flow = GameFlow::Get();
  if (flow.roundWins[0][1] || flow.roundWins[1][1]) state.matchPoint = CreateFromObject("MatchPoint");
}

void ShowCountdownPicture(const std::shared_ptr<ECS::ZOLTEntity>& countdown, const char* picture) {
  const auto model = countdown ? countdown->GetComponent<ECS::Render::RenderModels::RenderModel>() : nullptr;
  if (!model) return;
  // A picture that fails to load leaves the previous one on the model.
  if (const auto texture = Assets::Textures::GetOrLoadTexture(picture)) model->SetTexture(texture);
}

void StartRound() {
  auto& state = State();
  // Set first, so the next tick does not start the round again.
  state.countdownDone = true;
  if (const auto countdown = Find("RoundCountdown")) countdown->SetActive(false);
  SetActionPhases(ECS::Fight::ActionPhaseFree);
  // Both histories are emptied as the fighters become free, so the round begins without inputs
  // recorded during the countdown.
  InputDevice::Get(1).ClearHistory();
  InputDevice::Get(2).ClearHistory();
  if (state.matchPoint) state.matchPoint->SetActive(false);
  const auto timerEntity = Find("RoundTimer");
  if (const auto timer =
          timerEntity ? timerEntity->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>() : nullptr) {
    timer->SetState("Countdown");
  }
  Bus::Send(EventNames::RoundStart);
  GameFlow::Get().countdownActive = false;
}

}  // namespace

void SetupFightScript() {
  auto& state = State();
  GameFlow::Get().countdownActive = true;
  // Cleared here, not only during the countdown's first second: a first
  // tick that comes late (the window lost its focus during the load) must
  // still start the round.
  state.countdownDone = false;
  SetupFightScene();
  SubscribeCheats();
  SubscribePauseEvents();
  ShowMatchPoint();
  state.countdownStart = ScriptClockNow();
  SetInputLocked(true);
  TriggerEvent(FightSetupSound);
  Netplay::SyncRollbackState(Netplay::GetRollbackState());
}

void RunRoundCountdown() {
  auto& state = State();
  const double t = ScriptClockNow() - state.countdownStart;
  // Past the countdown this still runs on every tick of the round, so it
  // looks nothing up there.
  if (t > RoundStartAt) {
    // Repeated on each tick past the start, so an input lock set elsewhere lasts only until the
    // next tick here.
    SetInputLocked(false);
    if (!state.countdownDone) StartRound();
    return;
  }
  const auto countdown = Find("RoundCountdown");
  // Latest threshold first, because the first match wins: testing CountdownTwoAt at the top would
  // keep picture 2 up until the round starts.
  if (t > CountdownFightAt) {
    ShowCountdownPicture(countdown, "Countdown/Fight");
  } else if (t > CountdownOneAt) {
    ShowCountdownPicture(countdown, "Countdown/1");
  } else if (t > CountdownTwoAt) {
    ShowCountdownPicture(countdown, "Countdown/2");
  } else {
    ShowCountdownPicture(countdown, "Countdown/3");
    // Repeated throughout the first picture, so a fighter that appears a few ticks late is held
    // too.
    SetActionPhases(ECS::Fight::ActionPhaseCommitted);
    state.countdownDone = false;
  }
}

void ToggleMoveLists() {
  auto& lists = State().moveLists;
  if (lists[0]) {
    // Both lists follow the first one's state, so the two cannot drift apart.
    const bool show = !lists[0]->IsActive();
    lists[0]->SetActive(show);
    if (lists[1]) lists[1]->SetActive(show);
    return;
  }
  for (int p = 0; p < 2; ++p) {
    const auto fighter = PlayerFighter(p);
    // Falls back to the picked character when the player has no fighter. Player 0 as Boxer loads
    // "BoxerP1MoveList".
    const std::string character = fighter ? fighter->characterName : GameFlow::Get().character[p];
    lists[p] = CreateFromObject(character + (p == 0 ? "P1MoveList" : "P2MoveList"));
  }
}

void ReleaseMoveLists() {
  // With the first entry null, the next toggle builds both lists again, from the characters of
  // that moment.
  for (auto& list : State().moveLists) list.reset();
}

void ResetFightScriptForTests() { State() = FightScriptState{}; }

}  // namespace Scripts

// Sits beside the script because HideMoveLists has internal linkage and can be named only here.
void InstallFightScriptArea() {
  auto& scripts = GetEngineSlots().scripts;
  scripts.setupFightScript.Provide("FightScript", Scripts::SetupFightScript);
  scripts.releaseMoveLists.Provide("FightScript", Scripts::ReleaseMoveLists);
  scripts.hideMoveLists.Provide("FightScript", Scripts::HideMoveLists);
  Scripts::SetSceneTick("Fight", Scripts::RunRoundCountdown);
}
