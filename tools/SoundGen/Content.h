// What SoundGen makes: every media file with its recipe, and every bank
// entry that plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

struct MediaSpec {
  std::string file;  // relative to the bank folder
  Sound (*make)();
};
const std::vector<MediaSpec>& AllMedia();

// A bank event: by name (its identifier is the name's hash) or, where the
// game posts a bare identifier, by that identifier.
struct EventSpec {
  std::string name;
  std::uint32_t id = 0;
  std::string comment;
  std::vector<std::string> actions;  // bank lines
};
const std::vector<EventSpec>& AllEvents();

// The game syncs: master volume, state groups and switch groups.
std::string InitBankText();

}  // namespace SoundGen
