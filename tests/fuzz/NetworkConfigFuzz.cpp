// Fuzzes the network configuration file as the session start reads it: the
// two lines, then the plan (mode, role, address and port) made from them.
#include <sstream>

#include "FuzzSupport.h"
#include "Netplay/NetworkConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(AsText(data, size));
  const Netplay::NetworkConfig config = Netplay::ParseNetworkConfig(in);
  Netplay::PlanSession(config);
  return 0;
}
