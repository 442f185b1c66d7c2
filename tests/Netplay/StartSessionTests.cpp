// The session start against a recording stand-in for the library: the calls
// in their order with their arguments, and the netplay state they leave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackPorts.h"
#include "Netplay/Handshake.h"
#include "Netplay/Netplay.h"
#include "Netplay/RollbackState.h"
#include "Netplay/RollbackStep.h"
#include "Netplay/SessionStart.h"
#include "RecordingLibrary.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"

using Strings = std::vector<std::string>;

namespace {
// Gives each test a private working folder with an Assets directory, because the session start
// finds Assets/Network.txt relative to the current directory. The recording library takes the
// calls, and a test picks the role by writing the config before Start.
class StartSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Netplay::ResetNetplayForTests();
    library = std::make_unique<RecordingLibrary>();
    // Comes after the reset and turns networking on explicitly, so the tests do not depend on the
    // default.
    Netplay::SetNetworkingEnabledForTests(true);
    original = std::filesystem::current_path();
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("torvane-netplay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Assets");
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    // Leaves the folder before deleting it; some systems refuse to remove a current directory, and
    // later tests would be left in one that no longer exists.
    std::filesystem::current_path(original);
    std::filesystem::remove_all(folder);
    library.reset();
    Netplay::ResetNetplayForTests();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // Start reads it. Binary mode keeps the line ends as written.
  void WriteConfig(const std::string& text) { std::ofstream(folder / "Assets/Network.txt", std::ios::binary) << text; }
  // Returns the error output of one session start. As it captures stderr itself, no other stderr
  // capture may be open around it.
  std::string Start() {
    ::testing::internal::CaptureStderr();
    Netplay::StartSession();
    return ::testing::internal::GetCapturedStderr();
  }

  ScriptedInputBackend input;
  std::unique_ptr<RecordingLibrary> library;
  std::filesystem::path original, folder;
};
}  // namespace

// Both ends of a local match run on one machine and so need two ports: the host listens on 7000
// and expects its peer on 7001. Comparing the whole list also pins the order, such as the frame
// delay following the local player it belongs to.
TEST_F(StartSessionTest, LocalHostStartsAPeerToPeerSessionAsHost) {
  WriteConfig("localhost\n");
  Start();
  EXPECT_EQ(library->calls, (Strings{"startSession Torvane 2 4 7000", "setDisconnectTimeout 0",
                                     "setDisconnectNotifyStart 0", "addPlayer 1 local", "setFrameDelay 1 0",
                                     "addPlayer 2 remote 127.0.0.1:7001", "log Starting session as Host\n"}));
  const Netplay::NetplayState& state = Netplay::GetNetplayState();
  EXPECT_EQ(Netplay::GetSession(), RecordingLibrary::FakeSession());
  EXPECT_TRUE(state.sessionFlag);
  EXPECT_EQ(state.localPlayerHandle, 1);
  EXPECT_EQ(state.numPlayers, 2);
  EXPECT_EQ(state.players[0].handle, 1);
  EXPECT_EQ(state.players[0].type, 0);
  EXPECT_EQ(state.players[0].connectState, Netplay::Connecting);
  EXPECT_EQ(state.players[0].connectProgress, 0);  // 100, then back to 0 with the connect state
  EXPECT_EQ(state.players[1].handle, 2);
  EXPECT_EQ(state.players[1].type, 1);
  EXPECT_EQ(state.players[1].connectProgress, 0);
}

// The mirror of the host case: the ports trade places, and the remote player is added first
// because players join in number order, not local first.
TEST_F(StartSessionTest, LocalClientIsPlayerTwoOnPort7001) {
  WriteConfig("localclient\n");
  Start();
  EXPECT_EQ(library->calls, (Strings{"startSession Torvane 2 4 7001", "setDisconnectTimeout 0",
                                     "setDisconnectNotifyStart 0", "addPlayer 1 remote 127.0.0.1:7000",
                                     "addPlayer 2 local", "setFrameDelay 2 0", "log Starting session as Client\n"}));
  EXPECT_EQ(Netplay::GetNetplayState().localPlayerHandle, 2);
  EXPECT_EQ(Netplay::GetNetplayState().players[0].type, 1);
}

TEST_F(StartSessionTest, HostAndClientTakeTheirPeerFromTheHandshakeAndUseItsPort) {
  const std::string port = FreePort();
  // The client side runs on its own thread because the host's Start waits for a peer on this one.
  // The port is captured by value, so the thread does not depend on the test's local.
  auto client = std::async(std::launch::async, [port] { return ClientHandshakeOnceListening(port); });
  WriteConfig("host\n" + port + "\n");
  Start();
  // Waits for the client thread; 0 means that its handshake went through.
  ASSERT_EQ(client.get(), 0);
  // With a handshake there is one configured port, used as the own port and as the peer's, unlike
  // the 7000 and 7001 pair of the local roles.
  EXPECT_EQ(library->calls, (Strings{"startSession Torvane 2 4 " + port, "setDisconnectTimeout 0",
                                     "setDisconnectNotifyStart 0", "addPlayer 1 local", "setFrameDelay 1 0",
                                     "addPlayer 2 remote 127.0.0.1:" + port, "log Starting session as Host\n"}));

  // The loop below takes an empty call list to mean "not connected yet", so the host's calls must
  // go first. The state is reset too, so that the local handle 2 at the end comes from the client
  // start.
  library->calls.clear();
  Netplay::GetNetplayState() = Netplay::NetplayState{};
  const std::string hostPort = FreePort();
  auto host = std::async(std::launch::async, [hostPort] { return Netplay::HostHandshake(hostPort, 2000); });
  WriteConfig("client\n127.0.0.1:" + hostPort + "\n");
  // The host may not listen yet: the client start is tried until it gets through.
  for (int attempt = 0; attempt < 200 && library->calls.empty(); ++attempt) {
    // An attempt that finds no host makes no library call, so repeating it leaves no trace in the
    // list. The pauses add up to at most 200 * 10 ms = 2 seconds, as long as the timeout given to
    // the host.
    Start();
    if (library->calls.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The host's handshake returns the address its peer connected from.
  EXPECT_EQ(host.get(), "127.0.0.1");
  EXPECT_EQ(library->calls, (Strings{"startSession Torvane 2 4 " + hostPort, "setDisconnectTimeout 0",
                                     "setDisconnectNotifyStart 0", "addPlayer 1 remote 127.0.0.1:" + hostPort,
                                     "addPlayer 2 local", "setFrameDelay 2 0", "log Starting session as Client\n"}));
  EXPECT_EQ(Netplay::GetNetplayState().localPlayerHandle, 2);
}

// A sync test opens with another library call, which carries the check distance 1 where a normal
// start carries the port. The role still comes from the config, so this is a host.
TEST_F(StartSessionTest, SyncTestStartsWithACheckDistanceOfOneFrame) {
  WriteConfig("localhost\n");
  Netplay::SetSyncTest(true);
  Start();
  ASSERT_FALSE(library->calls.empty());
  EXPECT_EQ(library->calls.front(), "startSyncTest Torvane 2 4 1");
  EXPECT_EQ(library->calls.back(), "log Starting session as Host\n");
  EXPECT_EQ(Netplay::GetNetplayState().localPlayerHandle, 1);
}

TEST_F(StartSessionTest, NothingIsCalledWithNetworkingOffOrWithoutTheFile) {
  // A valid config is in place, so the networking switch alone is what stops the first start, and
  // it does so without a message.
  WriteConfig("localhost\n");
  Netplay::SetNetworkingEnabledForTests(false);
  EXPECT_EQ(Start(), "");
  EXPECT_TRUE(library->calls.empty());

  Netplay::SetNetworkingEnabledForTests(true);
  std::filesystem::remove(folder / "Assets/Network.txt");
  EXPECT_NE(Start().find("Failed to open network file.\n"), std::string::npos);
  EXPECT_TRUE(library->calls.empty());
  EXPECT_EQ(Netplay::GetSession(), nullptr);
}

// Three starts that end before the library is reached: a port above 65535, a client address with
// no port, which gets the same message, and a server that does not answer.
TEST_F(StartSessionTest, RefusedConfigurationsAndAnAbsentServerStartNothing) {
  WriteConfig("host\n70000\n");
  EXPECT_NE(Start().find("is not a number from 1 to 65535"), std::string::npos);
  WriteConfig("client\n127.0.0.1\n");
  EXPECT_NE(Start().find("is not a number from 1 to 65535"), std::string::npos);
  // Port 1 on loopback: nobody listens there.
  WriteConfig("client\n127.0.0.1:1\n");
  EXPECT_NE(Start().find("Client failed to find specified server.\n"), std::string::npos);
  EXPECT_TRUE(library->calls.empty());
  EXPECT_FALSE(Netplay::GetNetplayState().sessionFlag);
}

// The two places where the library itself can refuse. If the start fails there is no session to
// close, so that call stays the only one. If a player is refused, the opened session must be
// closed again. Either way the pointer is null and the flag is false.
TEST_F(StartSessionTest, AFailedStartOrAddLeavesNoSession) {
  WriteConfig("localhost\n");
  library->startResult = Rollback::ErrorCode::Failure;
  EXPECT_NE(Start().find("code -1"), std::string::npos);
  EXPECT_EQ(library->calls, (Strings{"startSession Torvane 2 4 7000"}));
  EXPECT_EQ(Netplay::GetSession(), nullptr);
  EXPECT_FALSE(Netplay::GetNetplayState().sessionFlag);

  library->calls.clear();
  library->startResult = Rollback::ErrorCode::Ok;
  // Player 1 is still accepted, so the failure comes with a half-filled session.
  library->addPlayerResults[2] = Rollback::ErrorCode::InvalidRequest;
  EXPECT_NE(Start().find("Player 2 could not join"), std::string::npos);
  // Guards the next line: back() on an empty vector is undefined.
  ASSERT_FALSE(library->calls.empty());
  EXPECT_EQ(library->calls.back(), "closeSession");
  EXPECT_EQ(Netplay::GetSession(), nullptr);
  EXPECT_FALSE(Netplay::GetNetplayState().sessionFlag);
}

TEST_F(StartSessionTest, TheRealSyncTestRunsTheGameFramesWithoutAMismatch) {
  TempHome home;
  // Must come before Start: while the recording library exists, it is the one installed.
  library.reset();  // the real library from here on
  WriteConfig("localhost\n");
  Netplay::SetSyncTest(true);
  Start();
  ASSERT_NE(Netplay::GetSession(), nullptr);
  ASSERT_TRUE(Netplay::GetNetplayState().sessionFlag);
  ::testing::internal::CaptureStderr();
  for (int tick = 0; tick < 100; ++tick) Netplay::OnlineTick(nullptr);
  // A failed tick would write to the error stream, so silence means that the 100 ticks went
  // through.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Every frame was loaded back once and re-run, and counted again.
  EXPECT_EQ(Netplay::GetRollbackState().frame, 100);
  EXPECT_EQ(Netplay::GetNetplayState().now.frame, 100);
  // 90 is the last multiple of 90 within 100 frames.
  EXPECT_EQ(Netplay::GetNetplayState().periodic.frame, 90);
  for (const auto& entry : std::filesystem::directory_iterator(home.UserFolder())) {
    // rfind with position 0 tests for a prefix, so this fails on any file in the user folder whose
    // name begins with "SyncTest-".
    EXPECT_EQ(entry.path().filename().string().rfind("SyncTest-", 0), std::string::npos) << entry.path();
  }
  const std::string log = ReadFileText(home.UserFolder() / "Rollback.log");
  EXPECT_NE(log.find("Starting session as Host\n"), std::string::npos) << log;
  // The real session is closed by hand, and the pointer is cleared right after so that TearDown
  // does not meet a closed session.
  Rollback::CloseSession(Netplay::GetSession());
  Netplay::SetSession(nullptr);
}
