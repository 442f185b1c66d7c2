// The fight's hot path: one simulation tick of two fighters exchanging hits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

// The harness lives with the fight tests; the benchmark target links only
// the game library, so its one source is compiled in here.
#include "FightHarness.h"

namespace {

using FightTest::FightHarness;
using FightTest::InputScript;

constexpr std::uint32_t A = 1, B = 2, C = 4, D = 8, Left = 64, Right = 128;

// Both fighters busy: walking in, attacking, blocking and grit-guarding in
// a loop that never ends the round.
InputScript BusyLoop() {
  return {
      {30, Right, Left}, {1, A, 0}, {20, 0, Right}, {1, B, Right}, {30, 0, Right},
      {20, Right, Left}, {1, 0, A}, {25, Left, 0},  {1, D, B},     {40, 0, 0},
      {20, Right, Left}, {1, 0, C}, {20, 0, C},     {1, A, C},     {30, 0, C},
  };
}

void BM_FightTick(benchmark::State& state) {
  FightHarness fight({"Boxer", "", -300.0f, 1}, {"Kickboxer", "", 300.0f, 2});
  if (!fight.Ok()) {
    state.SkipWithError("the shipped fighter data did not load");
    return;
  }
  const auto words = FightTest::ExpandScript(BusyLoop());
  // Into contact before timing starts.
  for (int i = 0; i < 60; ++i)
    fight.Tick(words[static_cast<std::size_t>(i)].first, words[static_cast<std::size_t>(i)].second);

  fight.recordDigest = false;
  std::size_t next = 60;
  for (auto _ : state) {
    const auto& [w1, w2] = words[next];
    fight.Tick(w1, w2);
    next = (next + 1) % words.size();
    // Nobody is knocked out: health comes back before it runs low.
    for (int i = 0; i < 2; ++i) {
      auto& f = fight.Fighter(i);
      if (f.health < 60.0f) f.health = f.data.health;
    }
    benchmark::DoNotOptimize(fight.Fighter(0).health);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FightTick);

}  // namespace
