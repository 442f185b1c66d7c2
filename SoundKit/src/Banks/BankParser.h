// Reads the kit's text bank format (see docs/sound-banks.md).
#pragma once

#include <string>
#include <string_view>

#include "Banks/BankTypes.h"

namespace SoundKit::Banks {

// Parses a bank's text. An entry with a line that does not parse is left out
// with a message naming the bank, the line and the entry; the rest is kept.
// Media files are not looked at here.
BankContent ParseBank(std::string_view text, const std::string& bankName);

}  // namespace SoundKit::Banks
