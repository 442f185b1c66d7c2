// The computer opponent's share of a tick: the training fight with the dummy
// in block mode, against a first player who keeps attacking.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AI/AI.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/ECS/Entity.h"

// The harness's definitions are compiled into this program once, by the
// fight benchmarks; only its declarations are needed here.
#include "../tests/Fight/FightHarness.h"

namespace {

using ECS::AIComponent::AI;
using FightTest::FightHarness;

constexpr std::uint32_t A = 1, B = 2, D = 8, Right = 128;

// Walk in, then a string of attacks for the dummy to answer; the second
// player's word is ignored once the opponent drives the dummy.
FightTest::InputScript AttackLoop() {
  return {{20, Right, 0}, {1, A, 0}, {14, 0, 0}, {1, B, 0}, {20, 0, 0}, {10, Right, 0}, {1, D, 0}, {30, 0, 0}};
}

void BM_FightTickWithBlockingDummy(benchmark::State& state) {
  FightHarness fight({"Boxer", "", -300.0f, 1}, {"Kickboxer", "", 300.0f, 2});
  if (!fight.Ok()) {
    state.SkipWithError("the shipped fighter data did not load");
    return;
  }
  const auto ai = fight.Entity(1)->AddComponent<AI>();
  ECS::AIComponent::InstallAIArea();
  fight.Tick(0, 0);
  ai->SetMode(ECS::AIComponent::ModeBlock);
  ai->blockMode = ECS::AIComponent::BlockAlways;
  ai->blockType = ECS::AIComponent::BlockTypeBackOrC;

  const auto words = FightTest::ExpandScript(AttackLoop());
  for (int i = 0; i < 40; ++i) fight.Tick(words[static_cast<std::size_t>(i)].first, 0);

  fight.recordDigest = false;
  std::size_t next = 40 % words.size();
  for (auto _ : state) {
    fight.Tick(words[next].first, 0);
    next = (next + 1) % words.size();
    for (int i = 0; i < 2; ++i) {
      auto& f = fight.Fighter(i);
      if (f.health < 60.0f) f.health = f.data.health;
    }
    benchmark::DoNotOptimize(ai->inputFrame);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FightTickWithBlockingDummy);

}  // namespace
