// The network configuration file the session start reads, as the session
// window writes it.
#pragma once

#include <string>

namespace Editor {

inline constexpr const char* NetworkConfigPath = "Assets/Network.txt";

// Ports a session can use; the window keeps its port inside them.
inline constexpr int LowestPort = 1;
inline constexpr int HighestPort = 65535;

// The session window's choices, at their start values.
struct NetworkSettings {
  bool localHost = true;
  int port = 25565;
  bool localClient = true;
  std::string hostAddress = "127.0.0.1:25565";
};

// "localhost\n", "host\n<port>\n", "localclient\n" or "client\n<address>\n".
std::string NetworkConfigText(bool asHost, const NetworkSettings& settings);

// Replaces `path` whole with the text (a failed write leaves the old file as
// it was); false, with a message naming the file and the reason, when it is
// not written.
bool WriteNetworkConfig(bool asHost, const NetworkSettings& settings, const std::string& path = NetworkConfigPath);

}  // namespace Editor
