// The session window: host and client settings, the sync-test switch and,
// while a session runs, its statistics.
#include "ZOLTengine/Editor/SessionWindow.h"

#include <algorithm>
#include <cstdio>

#include <imgui.h>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Editor/EditorWidgets.h"
#include "ZOLTengine/Editor/NetworkConfig.h"

namespace Editor {
namespace {

// The address is kept twice because InputText edits a fixed character buffer. Both copies start
// with the same text, so joining without touching the field writes the address shown.
struct SessionWindowState {
  NetworkSettings network;
  char hostAddress[256] = "127.0.0.1:25565";
  bool syncTest = false;
};

SessionWindowState& State() { return AreaState<SessionWindowState>("Editor session window"); }

// The widths are fixed so the lines stay aligned: frame 42 with checksum 0xbeef reads "Frame: 0042
// Checksum: 0000beef".
void FrameLine(int frame, std::uint32_t checksum) {
  char line[64];
  std::snprintf(line, sizeof(line), "Frame: %04d  Checksum: %08x", frame, checksum);
  ImGui::TextUnformatted(line);
}

void DrawStats() {
  const SessionStats stats = GetEngineSlots().online.sessionStats();
  ImGui::Separator();
  ImGui::TextUnformatted("Network Stats");
  ImGui::Text("Ping: %dms", stats.ping);
  ImGui::Text("KBPS: %d", stats.kbpsSent);
  ImGui::Separator();
  ImGui::TextUnformatted("Timesync");
  ImGui::Text("Local Frames Behind:  %d", stats.localFramesBehind);
  ImGui::Text("Remote Frames Behind: %d", stats.remoteFramesBehind);
  ImGui::Separator();
  ImGui::TextUnformatted("Periodic Checksum");
  FrameLine(stats.periodicFrame, stats.periodicChecksum);
  ImGui::TextUnformatted("Current Checksum");
  FrameLine(stats.currentFrame, stats.currentChecksum);
}

void DrawLobby() {
  auto& state = State();
  ImGui::TextUnformatted("No GGPO Session running.");
  ImGui::Separator();
  if (ImGui::TreeNode("Host")) {
    ImGui::Checkbox("Local Host?", &state.network.localHost);
    ImGui::SetNextItemWidth(250.0f);
    if (ImGui::InputInt("Port", &state.network.port, 1, 100)) {
      state.network.port = std::clamp(state.network.port, LowestPort, HighestPort);
    }
    if (ImGui::Button("Start Lobby", ImVec2(200.0f, 25.0f))) WriteNetworkConfigAndStart(true);
    ImGui::TextUnformatted("Note: The game will be frozen until a player connects.");
    ImGui::TreePop();
  }
  if (ImGui::TreeNode("Client")) {
    ImGui::Checkbox("Local Client?", &state.network.localClient);
    ImGui::SetNextItemWidth(250.0f);
    if (ImGui::InputText("Host Address", state.hostAddress, sizeof(state.hostAddress))) {
      state.network.hostAddress = state.hostAddress;
    }
    if (ImGui::Button("Join Lobby", ImVec2(200.0f, 25.0f))) WriteNetworkConfigAndStart(false);
    ImGui::TreePop();
  }
  ImGui::Separator();
  ImGui::Checkbox("Sync Test?", &state.syncTest);
  GetEngineSlots().online.setSyncTest(state.syncTest);
}

}  // namespace

// A session starts only on a configuration written now: a stale file would
// start a session nobody asked for.
void WriteNetworkConfigAndStart(bool asHost) {
  if (WriteNetworkConfig(asHost, State().network)) GetEngineSlots().online.startSession();
}

// A reference to the live settings: what a caller changes here goes into the next configuration
// written.
NetworkSettings& GetSessionWindowSettings() { return State().network; }

// Replacing the whole state also resets the address buffer and the sync-test switch, which the
// network settings do not include.
void ResetSessionWindowForTests() { State() = SessionWindowState(); }

void DrawGGPOWindow(bool& open) {
  ImGui::SetNextWindowSize(ImVec2(400.0f, 400.0f));
  if (ImGui::Begin("GGPOWindow", &open, ImGuiWindowFlags_NoCollapse)) {
    auto& online = GetEngineSlots().online;
    if (!online.networkingEnabled()) {
      ImGui::TextUnformatted("Networking is Disabled.");
    } else if (online.sessionRunning()) {
      DrawStats();
    } else {
      DrawLobby();
    }
  }
  ImGui::End();
}

}  // namespace Editor
