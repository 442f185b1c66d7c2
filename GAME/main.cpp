// Torvane: program entry.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>

#include "GameAreas.h"
#include "Netplay/Netplay.h"
#include "Platform/Random.h"
#include "ZOLTengine/Core/EngineRun.h"
#include "ZOLTengine/Trace/TraceRecord.h"

// Asks hybrid-graphics drivers for the discrete graphics processor.
extern "C" {
__attribute__((visibility("default"))) std::uint32_t NvOptimusEnablement = 0x00000001;
}

int main(int argc, char** argv) {
  StartTraceFile();
  // The count is tested first because argv[1] is null when no argument is given. The switch counts
  // only in first place.
  if (argc > 1 && std::strcmp(argv[1], "-NoNetworking") == 0) {
    std::cout << "Trying to disable network\n";
    Netplay::DisableNetworking();
  }
  // Seconds cut to 32 bits: two starts within one second get the same seed.
  Platform::Srand(static_cast<std::uint32_t>(std::time(nullptr)));
  InstallGameAreas();
  return EngineRun();
}
