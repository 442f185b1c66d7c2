// The headless fight harness.
#include "FightHarness.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "Fight/FightArea.h"
#include "Fight/FighterDataReader.h"
#include "SoundKit/SoundKit.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/EntityManager.h"
#include "ZOLTengine/Events/Event.h"
#include "ZOLTengine/Events/EventNames.h"
#include "ZOLTengine/Events/EventSender.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/InputHistory.h"
#include "ZOLTengine/Physics/PhysicsObject2D.h"
#include "ZOLTengine/Render/Animation/Animator2D.h"
#include "ZOLTengine/Render/RenderModels/RenderModel.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Transforms/Transform2D.h"
#include "ZOLTengine/UI/UIManager.h"

namespace FightTest {

using ECS::Fight::Fighter;

namespace {

// Always eight upper-case digits, so 255 becomes 000000FF and ids line up in the digest.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// Floats as the shortest text that reads back to the same float.
std::string Num(float value) {
  // Nine significant digits are enough to tell any two floats apart: 0.5 prints as 0.5, 0.1f as
  // 0.100000001. Fewer digits could hide a small drift between two digests.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The sound engine as the game starts it, on no output: the fight's sounds
// play from the shipped banks as they do in the game. Started once, for the
// rest of the process.
void StartSilentSound() {
  static bool started = false;
  if (started) return;
  started = true;
  using namespace SoundKit;
  static FileDevice device;
  Memory::Settings memory;
  Memory::GetDefaultSettings(memory);
  Stream::Settings stream;
  Stream::GetDefaultSettings(stream);
  Stream::DeviceSettings deviceSettings;
  Stream::GetDefaultDeviceSettings(deviceSettings);
  Engine::InitSettings init;
  Engine::GetDefaultInitSettings(init);
  init.output = Engine::Output::Silent;
  Engine::PlatformInitSettings platform;
  Engine::GetDefaultPlatformInitSettings(platform);
  if (Memory::Init(memory) != Result::Success || !Stream::Create(stream) ||
      device.Init(deviceSettings) != Result::Success || Engine::Init(init, platform) != Result::Success) {
    std::cerr << "FightHarness: the sound engine did not start; the fight's sounds are reported as failed.\n";
    return;
  }
  device.SetBasePath("Assets/Audio/Banks/");
  Stream::SetCurrentLanguage("English(US)");
  BankId bank = 0;
  Engine::LoadBank("Init.bnk", bank);
  Engine::LoadBank("Main.bnk", bank);
  Engine::RegisterGameObj(DefaultListenerObject, "Default Listener");
  Engine::SetDefaultListeners(&DefaultListenerObject, 1);
}

}  // namespace

// A step of 3 ticks becomes three equal pairs; a step of zero or fewer ticks adds nothing.
std::vector<std::pair<std::uint32_t, std::uint32_t>> ExpandScript(const InputScript& script) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
  for (const ScriptStep& step : script) {
    for (int i = 0; i < step.ticks; ++i) words.emplace_back(step.player1, step.player2);
  }
  return words;
}

FightHarness::FightHarness(const FighterSetup& first, const FighterSetup& second) {
  ResetWorld();
  SetWindowFocused(true);
  // A fight under way with no pause menu open, as after the fight scene's
  // set-up ("Players Loaded"): the tick's menu step leaves the fighters'
  // presses to them.
  SceneManager::GetCurrentScene().name = "Fight";
  UIManager::goBackBlocked = true;
  // The areas a fight needs, joined as the game joins them.
  ECS::Fight::InstallFightArea();

  // What the fight asks of the sound engine.
  StartSilentSound();
  SoundKit::Engine::SetCallMonitor([this](const SoundKit::Engine::Call& call) {
    using Kind = SoundKit::Engine::Call::Kind;
    switch (call.kind) {
      case Kind::PostEvent: Record("snd:" + Hex(call.id)); break;
      case Kind::SetSwitch: Record("sw:" + Hex(call.id) + "=" + Hex(call.value)); break;
      case Kind::SetState: Record("st:" + Hex(call.id) + "=" + Hex(call.value)); break;
      case Kind::SetRTPCValue: Record("rtpc:" + Hex(call.id) + "=" + Num(call.number)); break;
    }
  });
  const std::string harness = "FightHarness";
  // A move started by a fighter still attacking when the fighters' turn
  // comes is a cancel: remember each base state just before that turn.
  using ActorsStep = std::function<void()>;
  GetEngineSlots().fight.actors.Wrap(harness, [this](ActorsStep fighters) {
    return [this, fighters] {
      baseBeforeFighters.clear();
      for (const auto& fighter : this->fighters) baseBeforeFighters.push_back(fighter->GetBaseStateName());
      fighters();
    };
  });

  {
    const FighterSetup setups[2] = {first, second};
    ok = true;
    for (int i = 0; i < 2; ++i) {
      const FighterSetup& setup = setups[i];
      const std::string path =
          setup.dataPath.empty() ? "./Assets/FighterData/" + setup.character + ".fd" : setup.dataPath;
      const auto data = setup.data ? std::optional(*setup.data) : ECS::Fight::LoadFighterDataFile(path);
      if (!data) {
        std::cerr << "FightHarness: no fighter data in \"" << path << "\".\n";
        ok = false;
        return;
      }
      const auto entity = ECS::EntityManager::Get().CreateEntity(setup.character + (i == 0 ? "P1" : "P2"));
      entity->AddComponent<ECS::Transforms::Transform2D>()->position = {setup.x, 0.0f};
      entity->AddComponent<ECS::Physics::PhysicsObject2D>();
      const auto model = entity->AddComponent<ECS::Render::RenderModels::RenderModel>();
      entity->AddComponent<ECS::Render::Animation::Animator2D>()->SetRenderModel(model);
      const auto fighter = entity->AddComponent<ECS::Fight::Fighter>();
      fighter->SetFighterData(*data);
      fighter->characterName = setup.character;
      fighter->playerIndex = i;
      fighter->side = setup.side;
      fighter->Init(&InputDevice::Get(i + 1));
      entities.push_back(entity);
      fighters.push_back(fighter);
    }
  }
  fighters[1]->Turn();
  for (const auto& fighter : fighters) fighter->ResetForRound();
  // The round countdown's end: free to act, with nothing typed before it.
  for (const auto& fighter : fighters) fighter->actionPhase = 2;
  InputDevice::Get(1).ClearHistory();
  InputDevice::Get(2).ClearHistory();

  auto& bus = EventSender::Get();
  bus.AddListener(
      EventNames::PlayerHit,
      [this](const Event& e) {
        if (const int* p = std::any_cast<int>(&e.payload)) Record("hit:" + std::to_string(*p));
      },
      true);
  bus.AddListener(
      EventNames::PlayerDied,
      [this](const Event& e) {
        if (const int* p = std::any_cast<int>(&e.payload)) Record("died:" + std::to_string(*p));
      },
      true);
  bus.AddListener(
      EventNames::PlayerUsedMove,
      [this](const Event& e) {
        const auto* used = std::any_cast<std::pair<int, ECS::Fight::FightMove*>>(&e.payload);
        if (!used || !used->second) return;
        const std::string who = std::to_string(used->first);
        Record("move:" + who + ":" + used->second->name);
        // A move started by a fighter that was still attacking
        // when the fighters' turn came is a cancel.
        const std::size_t index = static_cast<std::size_t>(used->first - 1);
        if (index < baseBeforeFighters.size() && baseBeforeFighters[index] == "Attack") {
          Record("cancel:" + who + ":" + used->second->name);
        }
      },
      true);
  bus.AddListener(
      EventNames::ParticleCountBurst,
      [this](const Event& e) {
        const auto* burst = std::any_cast<EventNames::ParticleBurstPayload>(&e.payload);
        if (burst) Record("fx:" + std::to_string(PlayerOf(std::get<1>(*burst))) + ":" + std::get<2>(*burst));
      },
      true);
}

FightHarness::~FightHarness() {
  SoundKit::Engine::SetCallMonitor({});
  fighters.clear();
  entities.clear();
  ResetWorld();
}

int FightHarness::PlayerOf(const std::shared_ptr<ECS::ZOLTEntity>& entity) const {
  // Compares identity, not names: the second entity gives 2, a stranger or null gives 0.
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] == entity) return static_cast<int>(i) + 1;
  }
  return 0;
}

void FightHarness::Tick(std::uint32_t player1, std::uint32_t player2) {
  tickEvents.clear();
  // The game runs no tick while a scene change is pending (the round's end
  // asks for the next round's scene, which ends these fighters); the harness
  // has no scenes to change to, so the fighters stand as they were.
  if (!SceneManager::IsChangePending()) {
    InputDevice::Get(1).ApplyInputWord(player1);
    InputDevice::Get(2).ApplyInputWord(player2);
    AdvanceFrameCounter();
    LocalSimulationStep();
    // The frame's sound work, as the render pass hands it over.
    SoundKit::Engine::RenderAudio(true);
  }

  if (!recordDigest) {
    ++tick;
    return;
  }
  std::string line = std::to_string(tick) + " " + StateLine();
  for (const std::string& event : tickEvents) line += " " + event;
  digest.push_back(std::move(line));
  ++tick;
}

void FightHarness::Run(const InputScript& script) {
  for (const auto& [w1, w2] : ExpandScript(script)) Tick(w1, w2);
}

// Reads the fighters without changing them. Two runs can be compared line by line, so changing a
// field, its order or its format makes earlier digests differ everywhere.
std::string FightHarness::StateLine() const {
  std::string line;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    const ECS::Fight::Fighter& f = *fighters[i];
    const auto transform = f.GetTransform();
    const auto physics = f.GetPhysics();
    // A missing transform or physics object prints as zeros, which keeps the number of fields the
    // same.
    const glm::vec2 position = transform ? transform->position : glm::vec2(0.0f);
    const glm::vec2 velocity = physics ? physics->velocity : glm::vec2(0.0f);
    line += i == 0 ? "|" : " |";
    line += " " + f.GetBaseStateName() + "/" + f.GetOverlayStateName();
    line += " c" + std::to_string(f.condition) + " a" + std::to_string(f.actionPhase);
    line += " hp" + Num(f.health) + " st" + Num(f.data.stamina.current);
    line += " stun" + std::to_string(f.stunFrames) + " hs" + std::to_string(f.hitstopFrames);
    line += " pb" + std::to_string(f.pushbackFrames) + "," + Num(f.pushbackVelocity.x) + "," + Num(f.pushbackBuildUp);
    line += " act" + std::to_string(f.data.attackData.activation);
    // Nine flags in fixed places, a dash for each one that is off: a fighter both frozen and
    // cornered shows F--C-----.
    line += std::string(" ") + (f.frozen ? "F" : "-") + (f.inHitstop ? "H" : "-") + (f.guarding ? "G" : "-") +
            (f.cornered ? "C" : "-") + (f.gritGuard ? "R" : "-") + (f.counterWindow ? "W" : "-") +
            (f.punishWindow ? "P" : "-") + (f.mirrored ? "M" : "-") + (f.afterimageOn ? "A" : "-");
    // Present only while a move is buffered, for example buf:Kick@3 for a Kick of age 3.
    if (f.bufferedMove) line += " buf:" + f.bufferedMove->name + "@" + std::to_string(f.bufferedAge);
    line += " x" + Num(position.x) + "," + Num(position.y) + " v" + Num(velocity.x) + "," + Num(velocity.y);
  }
  return line;
}

std::string FightHarness::DigestText() const {
  std::string text;
  // The last line ends with a newline too, and an empty digest gives empty text.
  for (const std::string& line : digest) text += line + "\n";
  return text;
}

}  // namespace FightTest
