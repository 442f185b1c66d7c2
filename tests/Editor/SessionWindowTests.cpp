// The session window's network file: four forms byte for byte, read back by
// the session start, and no session without a freshly written file.
#include <gtest/gtest.h>

#include <imgui_internal.h>

#include "../Netplay/RecordingLibrary.h"
#include "Editor/GameEditorLinks.h"
#include "EditorTestSupport.h"
#include "Netplay/Netplay.h"
#include "Netplay/NetworkConfig.h"
#include "Netplay/RollbackApi.h"
#include "Netplay/RollbackState.h"
#include "Support/FileSizeLimit.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/NetworkConfig.h"
#include "ZOLTengine/Editor/SessionWindow.h"
#include "ZOLTengine/Input/ScriptedInputBackend.h"

namespace {

namespace fs = std::filesystem;

// Each test drives the window's write-and-start path and then looks at two traces: the text in
// Assets/Network.txt and the `starts` counter. The paths are relative, so the tests work in the
// current folder and make Assets themselves when they need it.
class SessionWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Takes the place of a real session start and only counts, so a test can tell whether a start
    // was asked for without any netplay running.
    GetEngineSlots().online.startSession.Provide("Test", [this] { ++starts; });
  }
  int starts = 0;
  ScratchFolder scratch;
};

TEST_F(SessionWindowTest, TheFourFormsOfTheNetworkFile) {
  fs::create_directories("Assets");
  struct Case {
    bool asHost, localHost;
    int port;
    bool localClient;
    const char* address;
    const char* text;
    Netplay::SessionMode mode;
    int localPort, remotePort;
    const char* remoteAddress;
  };
  using Netplay::SessionMode;
  // `asHost` picks which half of the settings matters: the host rows ignore the address, the
  // client rows the port. The local forms carry no port, so 25565 in the first row is not used and
  // the plan has 7000 and 7001; the local client has the same pair swapped, so both can run on one
  // machine.
  for (const Case& c :
       {Case{true, true, 25565, true, "127.0.0.1:25565", "localhost\n", SessionMode::LocalHost, 7000, 7001,
             "127.0.0.1"},
        Case{true, false, 7777, true, "127.0.0.1:25565", "host\n7777\n", SessionMode::Host, 7777, 7777, ""},
        Case{false, true, 25565, true, "127.0.0.1:25565", "localclient\n", SessionMode::LocalClient, 7001, 7000,
             "127.0.0.1"},
        Case{false, true, 25565, false, "10.0.0.5:7000", "client\n10.0.0.5:7000\n", SessionMode::Client, 7000, 7000,
             "10.0.0.5"}}) {
    SCOPED_TRACE(c.text);
    Editor::NetworkSettings& settings = Editor::GetSessionWindowSettings();
    // Assigns through the reference into the window's own settings, which the next call reads
    // since it only gets the role. The braces fill the fields in their declared order.
    settings = {c.localHost, c.port, c.localClient, c.address};
    Editor::WriteNetworkConfigAndStart(c.asHost);
    EXPECT_EQ(ReadFileText("Assets/Network.txt"), c.text);

    const auto config = Netplay::ReadNetworkConfig("Assets/Network.txt");
    // Must stop the test here: the next line dereferences the optional.
    ASSERT_TRUE(config.has_value());
    const Netplay::SessionPlan plan = Netplay::PlanSession(*config);
    EXPECT_EQ(plan.error, "");
    EXPECT_EQ(plan.mode, c.mode);
    EXPECT_EQ(plan.localPort, c.localPort);
    EXPECT_EQ(plan.remotePort, c.remotePort);
    EXPECT_EQ(plan.remoteAddress, c.remoteAddress);
  }
  // The counter runs on over the loop: one start for each of the four rows.
  EXPECT_EQ(starts, 4);
}

TEST_F(SessionWindowTest, TheStartValuesWriteTheLocalForms) {
  // A fresh object, not the window's shared settings, which other tests change.
  const Editor::NetworkSettings start;
  EXPECT_EQ(Editor::NetworkConfigText(true, start), "localhost\n");
  EXPECT_EQ(Editor::NetworkConfigText(false, start), "localclient\n");
  EXPECT_EQ(start.port, 25565);
  EXPECT_EQ(start.hostAddress, "127.0.0.1:25565");
}

TEST_F(SessionWindowTest, AFileThatCannotBeWrittenStartsNothing) {
  // No Assets folder here: the file cannot be made.
  testing::internal::CaptureStderr();
  Editor::WriteNetworkConfigAndStart(true);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(starts, 0);
  EXPECT_NE(err.find("\"Assets/Network.txt\" could not be written"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("Assets/Network.txt"));
}

TEST_F(SessionWindowTest, AWriteCutShortLeavesTheOldFileAndStartsNothing) {
  fs::create_directories("Assets");
  WriteFileText("Assets/Network.txt", "host\n7777\n");
  Editor::GetSessionWindowSettings().localClient = false;
  Editor::GetSessionWindowSettings().hostAddress = "127.0.0.1:7777";
  // The statement runs in a child process, so the size limit ends with it and its `starts` is a
  // copy; the exit code carries the result back. The folder on disk is shared, which lets the
  // parent check the file afterwards. `_Exit` skips destructors and exit handlers in the child.
  EXPECT_EXIT(
      {
        LimitFileSize(8);
        Editor::WriteNetworkConfigAndStart(false);
        std::_Exit(starts == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFileText("Assets/Network.txt"), "host\n7777\n");
}

TEST_F(SessionWindowTest, WithNetworkingDisabledTheWindowWritesNothing) {
  fs::create_directories("Assets");
  bool open = true;
  for (int frame = 0; frame < 3; ++frame) {
    ImGui::NewFrame();
    Editor::DrawGGPOWindow(open);
    ImGui::Render();
  }
  EXPECT_FALSE(fs::exists("Assets/Network.txt"));
  EXPECT_EQ(starts, 0);
}

TEST_F(SessionWindowTest, ThePortStaysAPortASessionCanUse) {
  GetEngineSlots().online.networkingEnabled.Provide("Test", [] { return true; });
  bool open = true;
  auto frame = [&] {
    ImGui::NewFrame();
    Editor::DrawGGPOWindow(open);
    ImGui::Render();
  };
  // The window has to be drawn once before it can be found by name.
  frame();
  ImGuiWindow* window = ImGui::FindWindowByName("GGPOWindow");
  ASSERT_NE(window, nullptr);
  const ImGuiID host = ImHashStr("Host", 0, window->ID);
  // ImGui keeps a tree node's open state under its ID, here seeded with the window's. Setting it
  // to 1 opens the node without a click, and the next frame draws the fields inside.
  window->StateStorage.SetInt(host, 1);
  frame();
  struct Case {
    const char* typed;
    int port;
  };
  // Ports are held to 1 through 65535: 70000 comes down to 65535, while 0 and -3 come up to 1.
  for (const Case& c : {Case{"7777", 7777}, Case{"70000", 65535}, Case{"0", 1}, Case{"-3", 1}}) {
    SCOPED_TRACE(c.typed);
    // The ID follows ImGui's nesting for a number input: the node, then the label, then the
    // unlabelled text field within it.
    StartTyping(ImHashStr("", 0, ImHashStr("Port", 0, host)));
    frame();
    TypeText(c.typed);
    frame();
    frame();
    // Ends the edit, so the next row starts typing afresh.
    ImGui::ClearActiveID();
    EXPECT_EQ(Editor::GetSessionWindowSettings().port, c.port);
  }
}

TEST_F(SessionWindowTest, StartLobbyStartsTheSessionTheFileAsks) {
  // Also drops the fixture's counter; the links installed next lead the start slot to the game's
  // own netplay, so `starts` plays no part here.
  Join::EmptyAllSlots();
  Editor::InstallGameEditorLinks();
  Netplay::ResetNetplayForTests();
  ScriptedInputBackend input;
  RecordingLibrary library;
  Netplay::SetNetworkingEnabledForTests(true);
  fs::create_directories("Assets");

  testing::internal::CaptureStdout();
  Editor::WriteNetworkConfigAndStart(true);
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(library.calls.empty());
  // 7000 is the local port planned for the "localhost" form.
  EXPECT_EQ(library.calls.front(), "startSession Torvane 2 4 7000");
  EXPECT_EQ(Netplay::GetSession(), RecordingLibrary::FakeSession());

  Netplay::GetRollbackApi().getNetworkStats = [](Rollback::Session*, Rollback::PlayerHandle player,
                                                 Rollback::NetworkStats* out) {
    // Any handle but 1 gets -1, so a ping of 42 shows which player was asked about.
    out->ping = player == 1 ? 42 : -1;
    return Rollback::ErrorCode::Ok;
  };
  Netplay::GetNetplayState().periodic = {90, 0x0E758686};
  const Editor::SessionStats stats = GetEngineSlots().online.sessionStats();
  EXPECT_EQ(stats.ping, 42) << "the local player's handle is asked";
  EXPECT_EQ(stats.periodicFrame, 90);
  EXPECT_EQ(stats.periodicChecksum, 0x0E758686u);
  EXPECT_TRUE(GetEngineSlots().online.sessionRunning());
  // Runs while `library` and `input` still exist; both are destroyed when the test returns.
  Netplay::ResetNetplayForTests();
}

}  // namespace
