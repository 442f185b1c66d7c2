// Fuzzes the sound bank reader; every parameter it keeps must give a gain
// between 0 and 1 for any value.
#include <cstdlib>
#include <limits>

#include "Banks/BankParser.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceGameOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto content = SoundKit::Banks::ParseBank(AsText(data, size), "Fuzz.bnk");
  const float probes[] = {-std::numeric_limits<float>::max(), -1.0f, 0.0f, 0.5f, 50.0f, 99.0f,
                          std::numeric_limits<float>::max()};
  for (const auto& parameter : content.parameters) {
    for (float value : probes) {
      const float gain = parameter.GainAt(value);
      if (!(gain >= 0.0f && gain <= 1.0f)) std::abort();
    }
  }
  return 0;
}
