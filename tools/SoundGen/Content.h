// What SoundGen makes: every media file with its recipe, and every bank
// entry that plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

// A media file of the banks and the recipe that synthesises it.
struct SoundRecipe {
  std::string file;  // relative to the bank folder
  Sound (*make)();
};
const std::vector<SoundRecipe>& AllMedia();

// A bank event: by name (its identifier is the name's hash) or, where the
// game posts a bare identifier, by that identifier.
struct BankSoundEvent {
  std::string name;
  std::uint32_t id = 0;
  std::string comment;
  std::vector<std::string> actions;  // bank lines
};
const std::vector<BankSoundEvent>& AllEvents();

// The game syncs: master volume, state groups and switch groups.
std::string InitBankText();

}  // namespace SoundGen
