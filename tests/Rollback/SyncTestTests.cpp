// The sync test: re-running frames from saved states, and reporting a game
// whose saved state does not hold everything it depends on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Rollback/Rollback.h"

namespace {
// Plays a small game through a sync test session, which goes back to a saved state and runs the
// frames since then again. Play() steps the game directly, while the library re-runs frames
// through Advance, so g_advances counts replays alone. Both paths share g_toy and g_session, which
// the fixture sets up anew for a test. With g_useHidden on, the result also depends on a counter
// outside the saved state, so the re-run differs and LogState collects the two versions.
struct Toy {
  std::int32_t frame = 0;
  std::uint32_t value = 1;
};
Toy g_toy;
std::uint32_t g_hidden = 0;  // not saved: only the faulty toy uses it
// Set by a test after SetUp and cleared in TearDown, so it does not leak into the next one.
bool g_useHidden = false;
Rollback::Session* g_session = nullptr;
struct Logged {
  std::string file;
  Toy state;
};
std::vector<Logged> g_logged;
int g_advances = 0;

void Step(std::uint32_t word) {
  ++g_toy.frame;
  g_toy.value = g_toy.value * 31 + word;
  // Load does not put the counter back. From value 1 with word 0, the first run gives 31 + 1 = 32
  // and a re-run of the same frame 31 + 2 = 33.
  if (g_useHidden) g_toy.value += ++g_hidden;
}

bool Save(unsigned char** buffer, int* length, int* checksum, int) {
  *buffer = static_cast<unsigned char*>(std::malloc(sizeof(Toy)));
  std::memcpy(*buffer, &g_toy, sizeof(Toy));
  *length = sizeof(Toy);
  *checksum = static_cast<int>(g_toy.value);
  return true;
}
bool Load(unsigned char* buffer, int length) {
  if (length != sizeof(Toy)) return false;
  std::memcpy(&g_toy, buffer, sizeof(Toy));
  return true;
}
bool LogState(const char* file, unsigned char* buffer, int length) {
  Logged entry;
  entry.file = file ? file : "";
  // A buffer of another size leaves the default state in the entry.
  if (length == sizeof(Toy)) std::memcpy(&entry.state, buffer, sizeof(Toy));
  g_logged.push_back(entry);
  return true;
}
void Free(void* buffer) { std::free(buffer); }
bool Advance(int) {
  std::uint32_t words[2] = {};
  // Starts at -1 so that the 0 expected below must come from the call.
  int flags = -1;
  EXPECT_EQ(Rollback::SynchronizeInput(g_session, words, sizeof words, &flags), Rollback::ErrorCode::Ok);
  EXPECT_EQ(flags, 0);
  Step(words[0]);
  ++g_advances;
  Rollback::AdvanceFrame(g_session);
  return true;
}

class SyncTestTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    g_toy = Toy{};
    g_hidden = 0;
    g_logged.clear();
    g_advances = 0;
    Rollback::Callbacks callbacks;
    callbacks.saveGameState = &Save;
    callbacks.loadGameState = &Load;
    callbacks.logGameState = &LogState;
    callbacks.freeBuffer = &Free;
    callbacks.advanceFrame = &Advance;
    ASSERT_EQ(Rollback::StartSyncTest(&g_session, callbacks, "Torvane", 2, 4, GetParam()), Rollback::ErrorCode::Ok);
    for (int player = 1; player <= 2; ++player) {
      Rollback::Player record;
      record.playerNum = player;
      record.type = player == 1 ? Rollback::PlayerType::Local : Rollback::PlayerType::Remote;
      Rollback::PlayerHandle handle = 0;
      ASSERT_EQ(Rollback::AddPlayer(g_session, record, &handle), Rollback::ErrorCode::Ok);
      EXPECT_EQ(handle, player);
    }
  }
  void TearDown() override {
    Rollback::CloseSession(g_session);
    g_session = nullptr;
    g_useHidden = false;
  }
  void Play(int frames) {
    for (int f = 0; f < frames; ++f) {
      // Gives 0, 7, 1, 8, 2 and so on, so neighbouring frames get different words.
      const std::uint32_t word = static_cast<std::uint32_t>(f * 7 % 13);
      ASSERT_EQ(Rollback::AddLocalInput(g_session, 1, &word, 4), Rollback::ErrorCode::Ok);
      std::uint32_t words[2] = {};
      ASSERT_EQ(Rollback::SynchronizeInput(g_session, words, sizeof words, nullptr), Rollback::ErrorCode::Ok);
      ASSERT_EQ(words[0], word);
      Step(words[0]);
      Rollback::AdvanceFrame(g_session);
    }
  }
};
}  // namespace

TEST_P(SyncTestTest, DeterministicGameNeverMismatchesAndEveryCheckedFrameIsReRun) {
  Play(300);
  EXPECT_TRUE(g_logged.empty());
  EXPECT_EQ(g_toy.frame, 300);
  // At distance 8, integer division gives 37 full checks and 296 re-run frames; the last 4 are not
  // yet due. At distance 1 it gives 300.
  EXPECT_EQ(g_advances, 300 / GetParam() * GetParam());  // each checked frame re-run once
}

TEST_P(SyncTestTest, HiddenStateIsReportedWithBothBuffers) {
  g_useHidden = true;
  Play(20);
  ASSERT_GE(g_logged.size(), 2u);
  // A mismatch logs two buffers, one for each run of the frame, so the count is even.
  ASSERT_EQ(g_logged.size() % 2, 0u);
  const Logged& first = g_logged[0];
  const Logged& rerun = g_logged[1];
  EXPECT_NE(first.file, rerun.file);
  EXPECT_EQ(first.state.frame, rerun.state.frame);
  EXPECT_NE(first.state.value, rerun.state.value);
}

INSTANTIATE_TEST_SUITE_P(CheckDistances, SyncTestTest, ::testing::Values(1, 8));

TEST(SyncTestSession, StatisticsAreZeroFilledAndUnsupported) {
  Rollback::Session* session = nullptr;
  ASSERT_EQ(Rollback::StartSyncTest(&session, Rollback::Callbacks{}, "Torvane", 2, 4, 1), Rollback::ErrorCode::Ok);
  Rollback::Player record;
  record.playerNum = 1;
  Rollback::PlayerHandle handle = 0;
  ASSERT_EQ(Rollback::AddPlayer(session, record, &handle), Rollback::ErrorCode::Ok);
  Rollback::NetworkStats stats;
  // Nonzero beforehand, so the zeros prove that the call cleared them even though it returns
  // Unsupported.
  stats.ping = 99;
  stats.kbpsSent = 99;
  EXPECT_EQ(Rollback::GetNetworkStats(session, 1, &stats), Rollback::ErrorCode::Unsupported);
  EXPECT_EQ(stats.ping, 0);
  EXPECT_EQ(stats.kbpsSent, 0);
  EXPECT_EQ(Rollback::GetNetworkStats(session, 2, &stats), Rollback::ErrorCode::InvalidPlayerHandle);
  Rollback::CloseSession(session);
}
