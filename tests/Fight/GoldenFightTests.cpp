// A scripted fight between the shipped fighters against its committed digest.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "FightTestSupport.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

namespace FightTest {
namespace {

// Player 1 (Boxer) presses; player 2 (Kickboxer, facing left: back is
// Right) guards, grit-guards until its stamina is gone, is guard-broken and
// finally knocked out.
InputScript GoldenScript() {
  const std::uint32_t back2 = Right;
  const std::uint32_t forward2 = Left;
  InputScript script;
  auto hold = [&](int ticks, std::uint32_t w1, std::uint32_t w2) { script.push_back({ticks, w1, w2}); };
  auto closeIn = [&](int ticks) { hold(ticks, Right, forward2); };

  closeIn(60);
  hold(1, A, 0);  // Jab hits
  hold(40, 0, 0);
  closeIn(25);
  hold(1, A, 0);  // Jab, cancelled into Cross once the whiff cancels open
  hold(7, 0, 0);
  hold(1, B, 0);
  hold(50, 0, 0);
  closeIn(40);
  hold(1, A, back2);  // blocked while walking back
  hold(40, 0, back2);
  closeIn(40);
  hold(1, A, D);  // the Jab beats the Roundhouse's start-up: a counter hit
  hold(70, 0, 0);
  closeIn(40);
  hold(1, 0, C);  // grit guard up
  hold(20, 0, C);
  hold(1, A, C);    // taken on the grit guard
  hold(210, 0, C);  // held until the stamina is gone
  hold(2, 0, 0);
  closeIn(25);
  hold(1, B, back2);  // the last stamina goes on the block: guard break
  hold(50, 0, back2);
  for (int i = 0; i < 7; ++i) {
    closeIn(25);
    hold(1, D, 0);  // Haymaker
    hold(70, 0, 0);
  }
  hold(60, 0, 0);
  return script;
}

std::string GoldenPath() { return std::string(TORVANE_SOURCE_DIR) + "/tests/Fight/golden/fight.digest"; }

std::string RunGoldenFight() {
  RecordingGL gl;  // the win text's object after the knock-out
  FightHarness fight({"Boxer", "", -300.0f, 1}, {"Kickboxer", "", 300.0f, 2});
  EXPECT_TRUE(fight.Ok());
  if (!fight.Ok()) return {};
  fight.Run(GoldenScript());
  return fight.DigestText();
}

std::size_t Count(const std::string& text, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

class GoldenFight : public WorldTest {};

TEST_F(GoldenFight, ScriptReachesEverySituation) {
  const std::string digest = RunGoldenFight();
  EXPECT_GE(Count(digest, "\n"), 600u);
  struct Situation {
    const char* what;
    const char* mark;
  };
  const Situation situations[] = {
      {"a hit", " hit:2"},
      {"a counter hit", " fx:1:CounterHit"},
      {"a block", "Blockstun_Medium/Hitstop"},
      {"a grit-guard block", "GGBlock/Hitstop"},
      {"a guard break", " fx:2:GuardBreak"},
      {"a cancel", " cancel:1:Cross"},
      {"an afterimage", "--A x"},
      {"a knock-out", " died:2"},
      {"the winner's state", "| Win/"},
      {"the loser's state", "| Dead/"},
  };
  for (const Situation& s : situations) EXPECT_NE(digest.find(s.mark), std::string::npos) << s.what;
  EXPECT_EQ(Count(digest, " died:2"), 1u) << "one knock-out, reported once";
}

TEST_F(GoldenFight, TwoRunsInOneProcessAgree) {
  const std::string first = RunGoldenFight();
  ResetWorld();
  const std::string second = RunGoldenFight();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the fight is not deterministic";
}

TEST_F(GoldenFight, MatchesTheCommittedDigest) {
  const std::string digest = RunGoldenFight();
  ASSERT_FALSE(digest.empty());
  const char* update = std::getenv("TORVANE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(GoldenPath(), std::ios::binary) << digest;
    GTEST_SKIP() << "golden digest written to " << GoldenPath();
  }
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << "no golden digest; run with TORVANE_UPDATE_GOLDEN=1 to write it";
  const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (digest == golden) return;
  // Name the first tick that differs rather than dumping both fights.
  std::size_t line = 0;
  std::size_t at = 0;
  while (at < digest.size() && at < golden.size() && digest[at] == golden[at]) {
    if (digest[at] == '\n') ++line;
    ++at;
  }
  const auto lineOf = [](const std::string& text, std::size_t from) {
    const std::size_t begin = text.rfind('\n', from == 0 ? 0 : from - 1);
    const std::size_t start = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(start, text.find('\n', start) - start);
  };
  FAIL() << "the fight differs from the golden digest at tick line " << line << "\n  now:    " << lineOf(digest, at)
         << "\n  golden: " << lineOf(golden, at);
}

}  // namespace
}  // namespace FightTest
