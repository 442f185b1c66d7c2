// Reading the window size from the settings, with its check.
#include "ZOLTengine/Render/Resolution.h"

#include <iostream>
#include <optional>

#include "ZOLTengine/Core/AreaState.h"
#include "ZOLTengine/Settings/SettingsFile.h"

namespace {

// Both bounds are inclusive: 1 and 16384 pass, while 0 and 16385 are reported and replaced. The
// fallback itself is not checked.
int ReadSide(const char* key, int fallback) {
  const int value = SettingsFile::ReadInt(key, fallback);
  if (value > 0 && value <= MaxWindowSide) return value;
  std::cerr << "Settings.json: key \"" << key << "\" is " << value << ", not a window size; using " << fallback
            << ".\n";
  return fallback;
}

}  // namespace

Resolution ReadResolution() {
  // Each side falls back alone: width 0 with height 900 gives 1280 × 900.
  const Resolution fallback;
  return {ReadSide("Resolution Width", fallback.width), ReadSide("Resolution Height", fallback.height)};
}

namespace {
struct StartupResolutionState {
  std::optional<Resolution> read;  // empty until the first call
};
}  // namespace

const Resolution& StartupResolution() {
  auto& state = AreaState<StartupResolutionState>("Start-up resolution");
  // Later calls skip the read, so a bad size is reported once, not per call, until the state is
  // reset.
  if (!state.read) state.read = ReadResolution();
  return *state.read;
}
