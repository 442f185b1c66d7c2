// "Assets/Network.txt" texts to the session they ask for.
#include <gtest/gtest.h>

#include <sstream>

#include "Netplay/NetworkConfig.h"

using Netplay::SessionMode;

namespace {
// Each row pairs a config text with the session plan it must give, and the first test parses,
// plans and compares field by field. Refused rows list a full plan as well, because mode, role and
// player number are filled in even when there is an error. The second test pins the longest
// address that is accepted.
struct Row {
  const char* text;
  bool accepted;
  SessionMode mode;
  const char* role;
  int localPlayer;
  std::uint16_t localPort;
  const char* remoteAddress;
  std::uint16_t remotePort;
  const char* address;
  const char* portText;
};
}  // namespace

TEST(NetworkConfig, TextsBecomeModesPortsAndRoles) {
  // The mode words are matched by exact case, and any other first line here means client: "Host"
  // with a capital H does, and so does the empty text. The two local modes mirror each other's
  // ports, 7000 and 7001. Carriage returns and an absent final newline make no difference.
  const Row rows[] = {
      {"host\n25565\n", true, SessionMode::Host, "Host", 1, 25565, "", 25565, "25565", "25565"},
      {"host\r\n25565\r\n", true, SessionMode::Host, "Host", 1, 25565, "", 25565, "25565", "25565"},
      {"Host\n127.0.0.1:4000\n", true, SessionMode::Client, "Client", 2, 4000, "127.0.0.1", 4000, "127.0.0.1", "4000"},
      {"localhost\n", true, SessionMode::LocalHost, "Host", 1, 7000, "127.0.0.1", 7001, "", ""},
      {"localclient\n", true, SessionMode::LocalClient, "Client", 2, 7001, "127.0.0.1", 7000, "", ""},
      {"localclient", true, SessionMode::LocalClient, "Client", 2, 7001, "127.0.0.1", 7000, "", ""},
      {"client\n127.0.0.1:25565\n", true, SessionMode::Client, "Client", 2, 25565, "127.0.0.1", 25565, "127.0.0.1",
       "25565"},
      {"client\r\n10.0.0.2:65535\r\n", true, SessionMode::Client, "Client", 2, 65535, "10.0.0.2", 65535, "10.0.0.2",
       "65535"},
      {"client\n127.0.0.1:1\n", true, SessionMode::Client, "Client", 2, 1, "127.0.0.1", 1, "127.0.0.1", "1"},
      // Refused: no port, not a number, out of range, no ":" at all.
      {"host\n", false, SessionMode::Host, "Host", 1, 0, "", 0, "", ""},
      {"host\nabc\n", false, SessionMode::Host, "Host", 1, 0, "", 0, "abc", "abc"},
      {"host\n0\n", false, SessionMode::Host, "Host", 1, 0, "", 0, "0", "0"},
      {"host\n70000\n", false, SessionMode::Host, "Host", 1, 0, "", 0, "70000", "70000"},
      {"host\n-1\n", false, SessionMode::Host, "Host", 1, 0, "", 0, "-1", "-1"},
      {"client\n127.0.0.1:abc\n", false, SessionMode::Client, "Client", 2, 0, "127.0.0.1", 0, "127.0.0.1", "abc"},
      {"client\n127.0.0.1\n", false, SessionMode::Client, "Client", 2, 0, "127.0.0.1", 0, "127.0.0.1", "127.0.0.1"},
      {"client\n127.0.0.1:70000\n", false, SessionMode::Client, "Client", 2, 0, "127.0.0.1", 0, "127.0.0.1", "70000"},
      {"", false, SessionMode::Client, "Client", 2, 0, "", 0, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::istringstream in(row.text);
    const Netplay::SessionPlan plan = Netplay::PlanSession(Netplay::ParseNetworkConfig(in));
    // An empty error is what marks a plan as accepted.
    EXPECT_EQ(plan.error.empty(), row.accepted) << plan.error;
    EXPECT_EQ(plan.mode, row.mode);
    EXPECT_STREQ(plan.role, row.role);
    EXPECT_EQ(plan.localPlayer, row.localPlayer);
    // The players are numbered 1 and 2, so subtracting from 3 gives the other one.
    EXPECT_EQ(plan.remotePlayer, 3 - row.localPlayer);
    // The rows try the edges of the port range: 1 and 65535 pass, 0 and 70000 are refused. A
    // refusal leaves both numeric ports at 0 while portText keeps the text as written.
    EXPECT_EQ(plan.localPort, row.localPort);
    EXPECT_EQ(plan.remoteAddress, row.remoteAddress);
    EXPECT_EQ(plan.remotePort, row.remotePort);
    EXPECT_EQ(plan.address, row.address);
    EXPECT_EQ(plan.portText, row.portText);
    if (!row.accepted) {
      EXPECT_NE(plan.error.find("\"Assets/Network.txt\""), std::string::npos) << plan.error;
    }
  }
}

TEST(NetworkConfig, AnAddressLongerThanTheRecordHoldsIsRefused) {
  // 31 characters still fit and the "b" added below makes 32. Only the length matters here, as a
  // run of letters is accepted for an address.
  const std::string fits(31, 'a');
  std::istringstream ok("client\n" + fits + ":25565\n");
  EXPECT_TRUE(Netplay::PlanSession(Netplay::ParseNetworkConfig(ok)).error.empty());
  std::istringstream tooLong("client\n" + fits + "b:25565\n");
  const auto plan = Netplay::PlanSession(Netplay::ParseNetworkConfig(tooLong));
  EXPECT_NE(plan.error.find("longer than 31 characters"), std::string::npos) << plan.error;
}
