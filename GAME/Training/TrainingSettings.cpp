// The training mode's set-up, its menu handlers, the refill that keeps both
// fighters standing and the start-position resets.
#include "Training/TrainingSettings.h"

#include <algorithm>
#include <utility>

#include "AI/AI.h"
#include "Fight/Fighter.h"
#include "Flow/FightScene.h"
#include "Flow/GameFlow.h"
#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/EventDef.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Timers/TimerBehavior.h"
#include "ZOLTengine/Transforms/Transform2D.h"

namespace {

using Entity = std::shared_ptr<ECS::ZOLTEntity>;
using ECS::AIComponent::AI;

// Training menu options of the dummy's behaviour.
enum AIOption : int { OptionDummy = 0, OptionControlled = 1, OptionBlock = 2, OptionBlockAfterHit = 3 };

constexpr float StartY = -100.0f;

// Start places of presets 0..2 (3..5 exchange the players).
constexpr float SideAPositions[3] = {-300.0f, -850.0f, 850.0f};
constexpr float SideBPositions[3] = {300.0f, -200.0f, 200.0f};

// A with no direction, back, forward, down, down-back and down-forward
// choose presets 0 to 5.
constexpr StickReq ResetSticks[6] = {StickReq::Neutral, StickReq::Backward,     StickReq::Forward,
                                     StickReq::Down,    StickReq::DownBackward, StickReq::DownForward};

void PauseRoundTimer() {
  const Entity timer = ECS::EntityManager::Get().FindByName("RoundTimer");
  if (const auto behaviour = timer ? timer->GetComponent<ECS::TimerBehaviorComponent::TimerBehavior>() : nullptr) {
    behaviour->SetState("Paused");
  }
}

void Place(const Entity& fighter, float x) {
  if (const auto transform = fighter ? fighter->GetComponent<ECS::Transforms::Transform2D>() : nullptr) {
    transform->position = {x, StartY};
  }
}

// The fighters act before training does in a tick, so a free first fighter
// has already taken the press of A for an attack: a press in the newest
// frame counts whether it was taken or not.
bool ResetSelected(InputDevice& device, const InputRequirement& selection, InputCell*& cell) {
  if (device.CheckMoveInput(selection, false, cell)) return true;
  if (device.history.empty()) return false;
  InputFrame& newest = device.history.back();
  cell = nullptr;
  return device.CheckButtonReq(selection, &newest, cell) && CheckStickReq(selection.stickReq, false, newest);
}

void ListenForOption(const Bus::EventDef<EventNames::OptionIndex>& event, void (TrainingSettings::*handler)(int)) {
  Bus::Listen(event, [handler](int option) { (TrainingSettings::Get().*handler)(option); });
}

}  // namespace

TrainingSettings& TrainingSettings::Get() {
  static TrainingSettings settings;
  static const StateResetRegistration registration("Training settings", [] { Get().ResetForTests(); });
  return settings;
}

void TrainingSettings::ResetForTests() { *this = TrainingSettings(); }

void TrainingSettings::Init() {
  FindFighters();
  SetupDataDisplays();
  AddListeners();
  std::copy(std::begin(SideAPositions), std::end(SideAPositions), sideA);
  std::copy(std::begin(SideBPositions), std::end(SideBPositions), sideB);
  // The selections are the same for every fight: filled on the first one.
  if (resetSelections.empty()) {
    for (const StickReq stick : ResetSticks) resetSelections.push_back({ButtonReq::A, stick});
  }
  ResetPositions(0);
}

void TrainingSettings::AddListeners() {
  ListenForOption(EventNames::ChangeAIMode, &TrainingSettings::ChangeAIMode);
  ListenForOption(EventNames::ChangeBlockMode, &TrainingSettings::ChangeBlockMode);
  ListenForOption(EventNames::ChangeBlockType, &TrainingSettings::ChangeBlockType);
  Bus::Listen(EventNames::PlayerHit, [] { TrainingSettings::Get().noKOCountdown = NoKOHold; });
  Bus::Listen(EventNames::PlayerUsedMove, [](const std::pair<int, ECS::Fight::FightMove*>& used) {
    if (!used.second) return;
    const bool second = used.first == 2;
    auto& settings = TrainingSettings::Get();
    settings.SetDataDisplayVisible(second, true);
    settings.ShowMoveData(second, *used.second);
  });
  Bus::Listen(EventNames::RoundStart, PauseRoundTimer);
}

void TrainingSettings::FindFighters() {
  const GameFlow& flow = GameFlow::Get();
  firstFighter = flow.GetPlayerEntity(0);
  const Entity second = flow.GetPlayerEntity(1);
  secondFighter = second;
  if (second) dummyAI = second->AddComponent<AI>();
}

void TrainingSettings::ChangeAIMode(int option) {
  const auto ai = dummyAI.lock();
  if (!ai) return;
  if (option == OptionControlled) {
    ai->SetMode(ECS::AIComponent::ModeControlled);
    return;
  }
  Bus::Send(EventNames::EnableBlockOptions, false);
  switch (option) {
    case OptionDummy: ai->SetMode(ECS::AIComponent::ModeDummy); break;
    case OptionBlock:
      ai->SetMode(ECS::AIComponent::ModeBlock);
      ai->blockMode = ECS::AIComponent::BlockAlways;
      ai->blockType = ECS::AIComponent::BlockTypeBackOrC;
      break;
    case OptionBlockAfterHit:
      ai->SetMode(ECS::AIComponent::ModeBlockAfterHit);
      ai->blockMode = ECS::AIComponent::BlockAfterHit;
      ai->blockType = ECS::AIComponent::BlockTypeBackOrC;
      break;
    default: break;
  }
}

// Option 0 is "no blocking" (-1), the others the AI's block modes 0 and 1.
void TrainingSettings::ChangeBlockMode(int option) {
  if (const auto ai = dummyAI.lock()) ai->blockMode = option - 1;
}

void TrainingSettings::ChangeBlockType(int option) {
  if (const auto ai = dummyAI.lock()) ai->blockType = option;
}

void TrainingSettings::ResetPositions(int preset) {
  SetupFightHud();
  const GameFlow& flow = GameFlow::Get();
  const int side = flow.GetPlayerSide(0);
  const bool cornerPreset = preset >= 3;
  const int index = std::clamp(cornerPreset ? preset - 3 : preset, 0, 2);
  const bool swap = cornerPreset ? side != 1 : side == 1;
  const Entity first = firstFighter.lock();
  const Entity second = secondFighter.lock();
  Place(first, swap ? sideA[index] : sideB[index]);
  Place(second, swap ? sideB[index] : sideA[index]);
  // The reset for a round leaves a standing fighter waiting for the round
  // start; in the middle of a session no countdown comes to give it back.
  if (flow.countdownActive) return;
  for (const Entity& entity : {first, second}) {
    if (const auto fighter = entity ? ECS::Fight::FindFighter(*entity) : nullptr) {
      fighter->actionPhase = ECS::Fight::ActionPhaseFree;
    }
  }
}

void TrainingSettings::Update() {
  const Entity first = firstFighter.lock();
  const Entity second = secondFighter.lock();
  if (!first || !second) {
    FindFighters();
    return;
  }
  const auto one = ECS::Fight::FindFighter(*first);
  const auto two = ECS::Fight::FindFighter(*second);
  if (!one || !two) return;
  KeepFightersStanding(*one, *two);
  if (one->input) CheckReset(*one);
}

// Both fighters survive any hit; once the first fighter has been left alone
// for a moment, both are refilled.
void TrainingSettings::KeepFightersStanding(ECS::Fight::Fighter& first, ECS::Fight::Fighter& second) {
  if (!noKO || first.stunFrames != 0) return;
  if (noKOCountdown > 0.0f) {
    noKOCountdown -= FixedStep;
    for (ECS::Fight::Fighter* f : {&first, &second}) {
      if (f->health <= 0.0f) f->health = 1.0f;
    }
    return;
  }
  for (ECS::Fight::Fighter* f : {&first, &second}) {
    if (f->health < f->data.health) f->health = std::min(f->health + RefillPerTick, f->data.health);
  }
}

void TrainingSettings::CheckReset(ECS::Fight::Fighter& first) {
  InputDevice& device = *first.input;
  if (device.FindHold(INPUT_RESET)) resetWindow = resetWindowLength;
  if (resetWindow <= 0.0f) return;
  for (std::size_t preset = 0; preset < resetSelections.size(); ++preset) {
    InputCell* cell = nullptr;
    if (!ResetSelected(device, resetSelections[preset], cell)) continue;
    ConsumeInput(cell);
    ResetPositions(static_cast<int>(preset));
    break;
  }
  resetWindow -= FixedStep;
}

void InstallTrainingArea() {
  const std::string area = "Training";
  // Only a training fight has a dummy to set up; a versus fight that
  // carried the entry would otherwise lose its round clock.
  GetEngineSlots().training.trainingSettings.Provide(
      area, [](const Entity&, const nlohmann::ordered_json&, const std::string&) {
        if (GameFlow::Get().training) TrainingSettings::Get().Init();
      });
}
