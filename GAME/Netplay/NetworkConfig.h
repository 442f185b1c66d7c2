// "Assets/Network.txt": the mode line and the port or address line, and the
// session they ask for (players, ports, role, handshake).
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace Netplay {

inline constexpr const char* NetworkConfigPath = "Assets/Network.txt";
// The player record holds 31 characters and a terminator.
inline constexpr std::size_t MaxAddressLength = 31;

struct NetworkConfig {
  std::string mode;   // line 1
  std::string line2;  // empty when missing
};

// The two lines, each without its line feed (and a carriage return before
// it). Nothing when the file cannot be opened.
std::optional<NetworkConfig> ReadNetworkConfig(const std::filesystem::path& path);
NetworkConfig ParseNetworkConfig(std::istream& in);

enum class SessionMode { Host, LocalHost, LocalClient, Client };

struct SessionPlan {
  SessionMode mode = SessionMode::Client;
  const char* role = "Client";
  int localPlayer = 2;
  int remotePlayer = 1;
  std::uint16_t localPort = 0;
  std::uint16_t remotePort = 0;
  std::string remoteAddress;  // host mode: filled in by the handshake
  std::string address;        // line 2 before its first ":" (the whole line without one)
  std::string portText;       // host: line 2; client: after the first ":" (the whole line without one)
  // Empty when the plan can be carried out; otherwise the message to show.
  std::string error;
};

SessionPlan PlanSession(const NetworkConfig& config);

// A port is 1 to 65535 written in decimal digits; anything else is refused.
std::optional<std::uint16_t> ParsePort(const std::string& text);

}  // namespace Netplay
