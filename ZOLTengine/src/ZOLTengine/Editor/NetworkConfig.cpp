// Writing the network configuration file.
#include "ZOLTengine/Editor/NetworkConfig.h"

#include <iostream>

#include "ZOLTengine/Editor/ObjectSaving.h"

namespace Editor {

std::string NetworkConfigText(bool asHost, const NetworkSettings& settings) {
  // The "+" binds tighter than "?:", so the port joins only the "host" branch: port 25565 gives
  // "host\n25565\n", while a local host ignores the port.
  if (asHost) return settings.localHost ? "localhost\n" : "host\n" + std::to_string(settings.port) + "\n";
  return settings.localClient ? "localclient\n" : "client\n" + settings.hostAddress + "\n";
}

bool WriteNetworkConfig(bool asHost, const NetworkSettings& settings, const std::string& path) {
  // The false result matters to WriteNetworkConfigAndStart, which then leaves the session
  // unstarted.
  if (WriteWholeFile(path, NetworkConfigText(asHost, settings))) return true;
  std::cerr << "Network configuration \"" << path << "\": cannot be written; no session is started.\n";
  return false;
}

}  // namespace Editor
