// The rollback step: the checksum, the saved state, the callbacks and their
// event table, and the tick's online branch against the recording library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Netplay/Netplay.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Netplay/SessionCallbacks.h"
#include "RecordingLibrary.h"
#include "Support/TempHome.h"
#include "Support/WorldReset.h"
#include "ZOLTengine/Core/MainLoop.h"
#include "ZOLTengine/Input/InputDevice.h"
#include "ZOLTengine/Input/PlayerInput.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"
#include "ZOLTengine/Scenes/SceneManager.h"

using Netplay::Fletcher32;

// Checks the netplay step from the checksum up to a whole online tick, with a recording library in
// place of the real one. The fixture sets up a session of two players, handle 1 local and handle 2
// remote. A test chooses the library's results and words, calls a callback or runs a tick, and
// then reads the shared netplay and rollback state, the devices' histories and the library's
// record. That state is global, so it is reset before and after each fixture test.
TEST(Fletcher32, SignedWordVectors) {
  Netplay::RollbackState state;
  EXPECT_EQ(Netplay::ChecksumOf(state), 0x0C59862Cu);
  state.frame = 90;
  // The state is summed as six 16-bit words, the frame first. Its low word adds 90 to the low
  // half, 0x862C to 0x8686. The high half adds up the running low sum after each word, so there
  // the 90 counts six times: 540, from 0x0C59 to 0x0E75.
  EXPECT_EQ(Netplay::ChecksumOf(state), 0x0E758686u);

  // Both halves start at 0xFFFF. Adding -1 leaves 0xFFFE in the low half; the high half adds that
  // to its own start, 0x1FFFD, and folding the carry back in gives 0xFFFE too.
  const std::int16_t minusOne[] = {-1};
  EXPECT_EQ(Fletcher32(minusOne, 1), 0xFFFEFFFEu);  // read unsigned it would be FFFFFFFF
  const std::int16_t half[] = {static_cast<std::int16_t>(0x8000)};
  EXPECT_EQ(Fletcher32(half, 1), 0x7FFF7FFFu);  // read unsigned it would be 80008000
  EXPECT_EQ(Fletcher32(nullptr, 0), 0xFFFFFFFFu);
}

namespace {
// Packs the newest frame back into an input word: bit i is set when cell i is above zero, so cells
// 0 and 4 held give 0x11. An empty history gives all bits set, which eleven cells can never
// produce, so it cannot pass for a frame without input.
std::uint32_t LastWord(int player) {
  const auto& history = InputDevice::Get(player).history;
  if (history.empty()) return 0xFFFFFFFF;
  std::uint32_t word = 0;
  for (int i = 0; i < 11; ++i) {
    if (history.back().cells[static_cast<std::size_t>(i)].state > 0) word |= 1u << i;
  }
  return word;
}

class RollbackStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    Netplay::ResetNetplayForTests();
    SceneManager::GetCurrentScene().name = "Fight";  // named only, not loaded
    library = std::make_unique<RecordingLibrary>();
    Netplay::SetSession(RecordingLibrary::FakeSession());
    auto& state = Netplay::GetNetplayState();
    state.players[0].handle = 1;
    state.players[1].handle = 2;
    state.players[1].type = 1;
    state.localPlayerHandle = 1;
    state.numPlayers = 2;
    state.sessionFlag = true;
  }
  void TearDown() override {
    library.reset();
    Netplay::ResetNetplayForTests();
    ResetWorld();
  }
  std::string Tick() {
    ::testing::internal::CaptureStderr();
    Netplay::OnlineTick(nullptr);
    return ::testing::internal::GetCapturedStderr();
  }

  ScriptedInputBackend input;
  std::unique_ptr<RecordingLibrary> library;
};
}  // namespace

TEST_F(RollbackStepTest, SaveAndLoadRoundTripAndOnlyTwelveBytesLoad) {
  Netplay::GetRollbackState().frame = 77;
  unsigned char* buffer = nullptr;
  int length = 0, checksum = 0;
  ASSERT_TRUE(Netplay::OnSaveState(&buffer, &length, &checksum, 5));
  EXPECT_EQ(length, 12);
  EXPECT_EQ(static_cast<std::uint32_t>(checksum), Netplay::ChecksumOf(Netplay::GetRollbackState()));
  Netplay::GetRollbackState().frame = 80;
  ASSERT_TRUE(Netplay::OnLoadState(buffer, 12));
  EXPECT_EQ(Netplay::GetRollbackState().frame, 77);
  EXPECT_EQ(Netplay::GetRollbackState().health2, 150.0f);

  Netplay::GetRollbackState().frame = 3;
  for (const int wrong : {0, 11, 13, 4096}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Netplay::OnLoadState(buffer, wrong));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
  }
  EXPECT_FALSE(Netplay::OnLoadState(nullptr, 12));
  EXPECT_EQ(Netplay::GetRollbackState().frame, 3);
  // The saved buffer stays with the caller until it is handed back here; the loads above still use
  // it, so this comes last.
  Netplay::OnFreeBuffer(buffer);
}

TEST_F(RollbackStepTest, LogStateWritesTheStateAsText) {
  Netplay::RollbackState state;
  state.frame = 42;
  const auto file = std::filesystem::temp_directory_path() / "torvane-rollback-state.txt";
  ASSERT_TRUE(Netplay::OnLogState(file.c_str(), reinterpret_cast<unsigned char*>(&state), 12));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string rule(57, '-');
  EXPECT_EQ(text.str(), "Frame: 42\nPlayer: 1\nHealth: 150\n" + rule + "\nPlayer: 2\nHealth: 150\n" + rule + "\n");
  std::filesystem::remove(file);
  EXPECT_FALSE(Netplay::OnLogState(file.c_str(), reinterpret_cast<unsigned char*>(&state), 8));
}

namespace {
// Starts at a value no case expects, so the first wait passes only if the sleep was really called.
std::uint32_t g_slept = 0xFFFF;
void RecordSleep(std::uint32_t ms) { g_slept = ms; }
}  // namespace

TEST_F(RollbackStepTest, EventsUpdateTheNetplayState) {
  Netplay::SetSleepForTests(&RecordSleep);
  auto& state = Netplay::GetNetplayState();
  auto& remote = state.players[1];
  const auto event = [](Rollback::EventCode code, int player, int count = 0, int total = 0) {
    Rollback::Event e;
    e.code = code;
    e.player = player;
    e.count = count;
    e.total = total;
    return e;
  };
  using Rollback::EventCode;
  EXPECT_TRUE(Netplay::OnEvent(event(EventCode::ConnectedToPeer, 2)));
  EXPECT_EQ(remote.connectState, Netplay::Synchronizing);
  Netplay::OnEvent(event(EventCode::SynchronizingWithPeer, 2, 3, 5));
  EXPECT_EQ(remote.connectProgress, 60);
  // A total of zero gives no ratio, so progress stays at the 60 that 3 of 5 gave.
  Netplay::OnEvent(event(EventCode::SynchronizingWithPeer, 2, 3, 0));
  EXPECT_EQ(remote.connectProgress, 60);
  Netplay::OnEvent(event(EventCode::SynchronizedWithPeer, 2));
  EXPECT_EQ(remote.connectProgress, 100);
  Netplay::OnEvent(event(EventCode::Running, -1));
  EXPECT_EQ(state.players[0].connectState, Netplay::Running);
  EXPECT_EQ(remote.connectState, Netplay::Running);

  // An unknown handle or code changes nothing.
  const Netplay::NetplayState before = state;
  Netplay::OnEvent(event(EventCode::DisconnectedFromPeer, 7));
  Netplay::OnEvent(event(static_cast<EventCode>(999), 2));
  EXPECT_EQ(std::memcmp(&before.players, &state.players, sizeof state.players), 0);

  ::testing::internal::CaptureStdout();
  Rollback::Event interrupted = event(EventCode::ConnectionInterrupted, 2);
  interrupted.disconnectTimeout = 1500;
  Netplay::OnEvent(interrupted);
  EXPECT_EQ(remote.connectState, Netplay::Disconnecting);
  EXPECT_EQ(remote.disconnectTimeout, 1500);
  Netplay::OnEvent(event(EventCode::ConnectionResumed, 2));
  EXPECT_EQ(remote.connectState, Netplay::Running);
  Netplay::OnEvent(event(EventCode::DisconnectedFromPeer, 2));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Connection interrupted. Timeout counter started.\nDisconnected from peer.\n");
  EXPECT_EQ(remote.connectState, Netplay::Disconnected);

  const struct {
    int framesAhead;
    std::uint32_t slept;
  } waits[] = {{3, 50}, {0, 0}, {9, 150}, {40, 150}, {-5, 0}};
  // Frames ahead become milliseconds at 60 frames a second, so 3 gives 50. The wait is limited at
  // both ends: 40 frames wait 150 just as 9 do, and -5 waits 0.
  for (const auto& wait : waits) {
    Rollback::Event timeSync = event(EventCode::TimeSync, -1);
    timeSync.framesAhead = wait.framesAhead;
    Netplay::OnEvent(timeSync);
    EXPECT_EQ(g_slept, wait.slept) << wait.framesAhead;
  }
}

// A run of failures lasts until a tick succeeds. The second failure is silent, and so is the
// third, although it comes from another call with another code. The successful tick, which moves
// the frame from 0 to 1, ends the run, so the next failure is reported again.
TEST_F(RollbackStepTest, AFailedCallIsReportedOncePerRunAndDoesNotAdvance) {
  library->addLocalInputResult = Rollback::ErrorCode::NotSynchronized;
  const std::string message = "GGPO Failed with code: 2\nView log for more info.\n";
  EXPECT_EQ(Tick(), message);
  EXPECT_EQ(Tick(), "");
  library->addLocalInputResult = Rollback::ErrorCode::Ok;
  library->synchronizeResult = Rollback::ErrorCode::PredictionThreshold;
  EXPECT_EQ(Tick(), "");
  EXPECT_EQ(GetCurrentFrame(), 0);
  EXPECT_EQ(library->advances, 0);

  library->synchronizeResult = Rollback::ErrorCode::Ok;
  EXPECT_EQ(Tick(), "");
  EXPECT_EQ(GetCurrentFrame(), 1);
  EXPECT_EQ(library->advances, 1);
  library->synchronizeResult = Rollback::ErrorCode::PredictionThreshold;
  EXPECT_EQ(Tick(), "GGPO Failed with code: 6\nView log for more info.\n");
}

TEST_F(RollbackStepTest, EveryNinetiethFrameIsKeptAsThePeriodicChecksum) {
  auto& state = Netplay::GetNetplayState();
  for (int frame = 1; frame <= 181; ++frame) {
    Tick();
    EXPECT_EQ(state.now.frame, frame);
    if (frame == 90 || frame == 91) {
      EXPECT_EQ(state.periodic.frame, 90);
    }
    if (frame == 180 || frame == 181) {
      EXPECT_EQ(state.periodic.frame, 180);
    }
  }
  // A default state with only the frame set is enough to compare with, because the healths do not
  // change over these ticks.
  Netplay::RollbackState at180;
  at180.frame = 180;
  EXPECT_EQ(static_cast<std::uint32_t>(state.periodic.checksum), Netplay::ChecksumOf(at180));
  EXPECT_EQ(library->advances, 181);
  EXPECT_EQ(GetCurrentFrame(), 181);
}

TEST_F(RollbackStepTest, ExchangedWordsDriveBothDevicesExceptPlayerTwoInSyncTestMenus) {
  library->synchronizedWords[0] = 0x11;
  library->synchronizedWords[1] = 0x22;
  Tick();
  EXPECT_EQ(LastWord(1), 0x11u);
  EXPECT_EQ(LastWord(2), 0x22u);

  Netplay::SetSyncTest(true);
  Tick();
  EXPECT_EQ(LastWord(2), 0x22u);  // "Fight": the library's word
  SceneManager::GetCurrentScene().name = "MainMenu";
  Tick();
  EXPECT_EQ(LastWord(1), 0x11u);
  EXPECT_EQ(LastWord(2), 0u);  // the local device, with nothing pressed
}

TEST_F(RollbackStepTest, LockedInputSendsAnEmptyWord) {
  TempHome home;
  LoadGameControllers(nullptr, false);
  input.keysDown.insert(InputDevice::Get(1).keyBindings.at(INPUT_A));
  Tick();
  SetInputLocked(true);
  Tick();
  SetInputLocked(false);
  // The locked tick still hands the library a word: locking empties the input and does not skip
  // the call.
  ASSERT_EQ(library->addedWords.size(), 2u);
  EXPECT_EQ(library->addedWords[0], static_cast<std::uint32_t>(INPUT_A));
  EXPECT_EQ(library->addedWords[1], 0u);
}

// Unlike a tick, a re-simulated frame goes ahead when synchronising fails: the 0x30 is dropped for
// an empty word, the frame moves to 1 and the library is still told to advance.
TEST_F(RollbackStepTest, ReSimulationZeroesTheWordsWhenSynchroniseFails) {
  library->synchronizedWords[0] = 0x30;
  library->synchronizeResult = Rollback::ErrorCode::InvalidSession;
  EXPECT_TRUE(Netplay::OnAdvanceFrame(0));
  EXPECT_EQ(LastWord(1), 0u);
  EXPECT_EQ(Netplay::GetRollbackState().frame, 1);
  EXPECT_EQ(library->advances, 1);
}

TEST_F(RollbackStepTest, SyncTestWithoutASessionRunsTheLocalStepOnEmptyInput) {
  Netplay::GetNetplayState().sessionFlag = false;
  Netplay::SetSession(nullptr);
  Netplay::SetSyncTest(true);
  EXPECT_EQ(Tick(), "");
  // Zero and not 0xFFFFFFFF, so the step did add a frame to the device's history.
  EXPECT_EQ(LastWord(1), 0u);
  EXPECT_EQ(LastWord(2), 0u);
  EXPECT_EQ(GetCurrentFrame(), 1);
  EXPECT_EQ(library->advances, 0);
}
