// Writing the network configuration file.
#include "ZOLTengine/Editor/NetworkConfig.h"

#include "ZOLTengine/Editor/ObjectSaving.h"

namespace Editor {

std::string NetworkConfigText(bool asHost, const NetworkSettings& settings) {
  // The conditional binds more loosely than +, so the port and its newline belong to the "host"
  // branch alone: port 7000 gives "host\n7000\n".
  if (asHost) return settings.localHost ? "localhost\n" : "host\n" + std::to_string(settings.port) + "\n";
  return settings.localClient ? "localclient\n" : "client\n" + settings.hostAddress + "\n";
}

bool WriteNetworkConfig(bool asHost, const NetworkSettings& settings, const std::string& path) {
  // A failure prints the last argument as its outcome and comes back as false.
  return SaveWholeFile("Network configuration", path, NetworkConfigText(asHost, settings),
                       "it is left as it was and no session is started");
}

}  // namespace Editor
