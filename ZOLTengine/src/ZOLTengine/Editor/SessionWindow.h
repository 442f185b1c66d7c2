// The session window, the one place online play starts from.
#pragma once

namespace Editor {

void DrawGGPOWindow(bool& open);
// What "Start Lobby" (as host) and "Join Lobby" do: the configuration file is
// written, and only then the session is started.
void WriteNetworkConfigAndStart(bool asHost);
struct NetworkSettings;
NetworkSettings& GetSessionWindowSettings();
// The window's settings back to their start values.
void ResetSessionWindowForTests();

}  // namespace Editor
