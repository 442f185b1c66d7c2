// The session window's network file: four forms byte for byte, and no
// session without a freshly written file.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "Support/TempHome.h"
#include "ZOLTengine/Editor/EditorSlots.h"
#include "ZOLTengine/Editor/NetworkConfig.h"
#include "ZOLTengine/Editor/SessionWindow.h"

namespace {

namespace fs = std::filesystem;

class SessionWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Editor::GetEditorSlots().startSession.Provide("Test", [this] { ++starts; });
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
  };
  for (const Case& c : {Case{true, true, 25565, true, "127.0.0.1:25565", "localhost\n"},
                        Case{true, false, 7777, true, "127.0.0.1:25565", "host\n7777\n"},
                        Case{false, true, 25565, true, "127.0.0.1:25565", "localclient\n"},
                        Case{false, true, 25565, false, "10.0.0.5:7000", "client\n10.0.0.5:7000\n"}}) {
    Editor::NetworkSettings& settings = Editor::GetSessionWindowSettings();
    settings = {c.localHost, c.port, c.localClient, c.address};
    Editor::WriteNetworkConfigAndStart(c.asHost);
    EXPECT_EQ(ReadFileText("Assets/Network.txt"), c.text);
  }
  EXPECT_EQ(starts, 4);
}

TEST_F(SessionWindowTest, TheStartValuesWriteTheLocalForms) {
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
  EXPECT_NE(err.find("\"Assets/Network.txt\": cannot be written"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("Assets/Network.txt"));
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

}  // namespace
