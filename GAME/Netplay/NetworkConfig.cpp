// Reading the network configuration file and planning the session.
#include "Netplay/NetworkConfig.h"

#include <fstream>

namespace Netplay {
namespace {
// Turns a two-line text into a session plan. ReadLine strips the line ending and yields an empty
// string when a line is missing, so parsing itself does not fail; bad values are caught in
// PlanSession, which reports them in the plan's error text. Callers must look at that text before
// they use the ports.
void ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) line.clear();
  // Files written on Windows end their lines with CR LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

std::string PortMessage(const std::string& text) {
  return std::string("Network file \"") + NetworkConfigPath + "\", line 2: port \"" + text +
         "\" is not a number from 1 to 65535.\n";
}
}  // namespace

NetworkConfig ParseNetworkConfig(std::istream& in) {
  NetworkConfig config;
  ReadLine(in, config.mode);
  ReadLine(in, config.line2);
  return config;
}

std::optional<NetworkConfig> ReadNetworkConfig(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ParseNetworkConfig(in);
}

std::optional<std::uint16_t> ParsePort(const std::string& text) {
  // Five digits at most keep the value at 99999 or below, so it cannot overflow. Leading zeros
  // count as digits: "00080" gives 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

SessionPlan PlanSession(const NetworkConfig& config) {
  SessionPlan plan;
  const std::size_t colon = config.line2.find(':');
  // Without a colon, find returns npos and substr takes the whole line.
  plan.address = config.line2.substr(0, colon);
  if (config.mode == "host") {
    plan.mode = SessionMode::Host;
    plan.role = "Host";
    plan.localPlayer = 1;
    plan.remotePlayer = 2;
    plan.portText = config.line2;
    if (const auto port = ParsePort(plan.portText)) {
      plan.localPort = plan.remotePort = *port;
    } else {
      plan.error = PortMessage(plan.portText);
    }
  } else if (config.mode == "localhost" || config.mode == "localclient") {
    const bool host = config.mode == "localhost";
    plan.mode = host ? SessionMode::LocalHost : SessionMode::LocalClient;
    plan.role = host ? "Host" : "Client";
    plan.localPlayer = host ? 1 : 2;
    plan.remotePlayer = host ? 2 : 1;
    plan.localPort = host ? 7000 : 7001;
    plan.remotePort = host ? 7001 : 7000;
    plan.remoteAddress = "127.0.0.1";
  } else {
    // Any other mode text, even an empty one, means client. "myhost:7000" gives address "myhost"
    // and port 7000 for both ends.
    plan.mode = SessionMode::Client;
    plan.portText = colon == std::string::npos ? config.line2 : config.line2.substr(colon + 1);
    plan.remoteAddress = plan.address;
    if (const auto port = ParsePort(plan.portText)) {
      plan.localPort = plan.remotePort = *port;
    } else {
      plan.error = PortMessage(plan.portText);
    }
    // A cut address would name another host.
    if (plan.error.empty() && plan.address.size() > MaxAddressLength) {
      plan.error = std::string("Network file \"") + NetworkConfigPath + "\", line 2: host address \"" + plan.address +
                   "\" is longer than 31 characters.\n";
    }
  }
  return plan;
}

}  // namespace Netplay
