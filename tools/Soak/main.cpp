// RoundSoak: a hundred rounds of the fight in the game's own tick and scene
// reload, as fast as the machine runs them: the left player walks in and
// lunges at a right player who does nothing, every match ends on the left
// side's win screen and its rematch button. Passes when nothing is written
// to the trace file and resident memory after the last round stays within
// 10 MB of what it was after the first.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Flow/GameFlow.h"
#include "GameAreas.h"
#include "Scripts/ScriptClock.h"
#include "ZOLTengine/Core/EngineRun.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/FrameCounter.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/ComponentManager.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"
#include "ZOLTengine/Render/Text/TextRenderer.h"
#include "ZOLTengine/Render/Window.h"
#include "ZOLTengine/Scenes/SceneManager.h"
#include "ZOLTengine/Sound/SoundManager.h"
#include "ZOLTengine/Trace/TraceRecord.h"

namespace {

constexpr int Rounds = 100;
constexpr long AllowedGrowthKb = 10 * 1024;
// A round that has not ended after two minutes of play is stuck.
constexpr long TicksPerRoundAtMost = 60L * 120;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

std::string TraceText() {
  std::ifstream file(GetTraceFilePath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The left player's input on tick `t` of a round: forward held, C pressed
// for a few ticks every 45 (forward and C is the Kickboxer's flying knee).
std::uint32_t LeftPlayer(long t) { return INPUT_RIGHT | (t % 45 < 4 ? INPUT_C : 0u); }

}  // namespace

int main() {
  StartTraceFile();
  RecordingGL gl;
  InstallGameAreas();
  ECS::SubscribeComponentManagers();
  SetWindowFocused(true);
  SoundManager& sound = SoundManager::Get();
  if (sound.Init()) sound.LoadBanks();
  ECS::Render::Text::InitTextRendering();
  StartScenes(GetWindow());
  // The countdown's clock follows the ticks, not the wall.
  double now = 1000.0;
  Scripts::SetScriptClock([&now] { return now; });

  GameFlow& flow = GameFlow::Get();
  flow.character[0] = "Kickboxer";
  flow.character[1] = "Boxer";
  flow.palette[0] = "Kickboxer1";
  flow.palette[1] = "Boxer2";
  flow.side[0] = 1;
  flow.side[1] = 2;
  SceneManager::RequestScene("Fight");

  long firstRoundKb = -1, lastRoundKb = -1;
  int round = 0, lastRoundNumber = -1, matches = 0;
  std::string lastScene;
  long tick = 0, roundStartTick = 0;
  while (round <= Rounds) {
    // One tick per pass, and the pass's sound and scene work, as the main
    // loop does when it keeps up; no tick runs while a change of scene is
    // under way.
    if (!SceneManager::IsChangePending()) {
      const bool fighting = SceneManager::GetCurrentScene().name == "Fight";
      const long t = tick - roundStartTick;
      // On the win screen the rematch button is the selected one.
      const std::uint32_t first = fighting ? LeftPlayer(t) : (t % 30 < 4 ? INPUT_SELECT : 0u);
      InputDevice::Get(1).ApplyInputWord(first);
      InputDevice::Get(2).ApplyInputWord(0);
      AdvanceFrameCounter();
      AdvanceFrameCounter();
      LocalSimulationStep();
      now += 1.0 / 60.0;
      ++tick;
    }
    SoundManager::Get().Update();
    SceneManager::Update();
    gl.ClearCalls();

    const std::string& scene = SceneManager::GetCurrentScene().name;
    if (scene != lastScene && scene == "Player1Won") ++matches;
    lastScene = scene;
    // Every fight set-up counts a round; the match's end puts the count
    // back to 0 and the rematch starts again from 1.
    if (!SceneManager::IsChangePending() && flow.roundNumber != lastRoundNumber) {
      if (flow.roundNumber > 0) {
        if (round == 1) firstRoundKb = ResidentKb();
        if (round == Rounds) lastRoundKb = ResidentKb();
        ++round;
        roundStartTick = tick;
      }
      lastRoundNumber = flow.roundNumber;
    }
    if (tick - roundStartTick > TicksPerRoundAtMost) {
      std::cout << "Round " << round << " did not end.\n";
      return 1;
    }
  }

  const std::string trace = TraceText();
  std::cout << Rounds << " rounds, " << matches << " matches won by the left side, " << tick << " ticks\n"
            << "Resident memory after round 1: " << firstRoundKb << " kB\n"
            << "Resident memory after round " << Rounds << ": " << lastRoundKb << " kB\n"
            << "Growth: " << lastRoundKb - firstRoundKb << " kB (allowed " << AllowedGrowthKb << " kB)\n";
  bool ok = true;
  if (!trace.empty()) {
    std::cout << "The trace file is not empty:\n" << trace;
    ok = false;
  }
  if (UnderAddressSanitizer) {
    std::cout << "Built with AddressSanitizer: its quarantine holds freed memory, the growth is not judged.\n";
  } else if (lastRoundKb - firstRoundKb > AllowedGrowthKb) {
    std::cout << "Resident memory grew by more than allowed.\n";
    ok = false;
  }
  Scripts::SetScriptClock(nullptr);
  sound.Term();
  return ok ? 0 : 1;
}
