// A headless fight: two fighters from fighter data files, driven by scripted
// input words through the tick's systems in their order, with a digest line
// per tick of everything that decides the fight.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fight/Fighter.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace ECS {
class ZOLTEntity;
}

namespace FightTest {

// One fighter to build.
struct FighterSetup {
  std::string character = "Boxer";
  std::string dataPath;  // empty: Assets/FighterData/<character>.fd
  float x = 0.0f;
  int side = 1;
  // Data already read, in place of the file: many fights, one read.
  const ECS::Fight::FighterData* data = nullptr;
};

// One stretch of a script: both players' words held for `ticks` ticks.
struct ScriptStep {
  int ticks = 1;
  std::uint32_t player1 = 0;
  std::uint32_t player2 = 0;
};
using InputScript = std::vector<ScriptStep>;
// The words of every tick of a script, player 1 then player 2.
std::vector<std::pair<std::uint32_t, std::uint32_t>> ExpandScript(const InputScript& script);

class FightHarness {
 public:
  // Resets the world, joins the engine and fight areas as the game does,
  // builds both fighters as the fight set-up does and starts the round as
  // the countdown leaves it. Sound calls and particle bursts are recorded,
  // never played. Other areas (the computer opponent) join after it.
  FightHarness(const FighterSetup& first, const FighterSetup& second);
  ~FightHarness();
  FightHarness(const FightHarness&) = delete;
  FightHarness& operator=(const FightHarness&) = delete;

  // Both fighters were built from their data.
  bool Ok() const { return ok; }

  // One tick: both words applied, then the game's own tick step
  // (LocalSimulationStep). Appends the tick's digest line.
  void Tick(std::uint32_t player1, std::uint32_t player2);
  void Run(const InputScript& script);

  ECS::Fight::Fighter& Fighter(int index) const { return *fighters[static_cast<std::size_t>(index)]; }
  std::shared_ptr<ECS::ZOLTEntity> Entity(int index) const { return entities[static_cast<std::size_t>(index)]; }

  // The digest of the present moment (no events), and the lines so far.
  std::string StateLine() const;
  const std::vector<std::string>& Digest() const { return digest; }
  std::string DigestText() const;

  // What happened during the current tick, cleared at its start: bus events
  // ("hit:2", "died:2", "move:1:Jab", "cancel:1:Cross"), sounds ("snd:<hex>",
  // "sw:<hex>=<hex>") and particle bursts ("fx:<player>:<effect>").
  std::vector<std::string> tickEvents;

  // Off: no digest lines (the benchmark times the fight, not the record).
  bool recordDigest = true;

  int tick = 0;

 private:
  // There is no window: the textures read with the fighter data and the
  // objects a round's end loads (the win text) upload to this recorder.
  RecordingGL gl;

  void Record(std::string text) { tickEvents.push_back(std::move(text)); }
  int PlayerOf(const std::shared_ptr<ECS::ZOLTEntity>& entity) const;

  bool ok = false;
  std::vector<std::shared_ptr<ECS::ZOLTEntity>> entities;
  std::vector<std::shared_ptr<ECS::Fight::Fighter>> fighters;
  std::vector<std::string> digest;
  std::vector<std::string> baseBeforeFighters;
};

}  // namespace FightTest
