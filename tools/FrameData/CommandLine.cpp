/*
 * Turns the argument list into a Command by checking the mode word together with the exact
 * argument count. A form that doesn't fit falls through to an empty result, and Number rejects
 * malformed or too small values on the way.
 */
#include "CommandLine.h"

#include <charconv>

namespace FrameData {
namespace {

// The whole text as a decimal integer of at least `least`.
std::optional<int> Number(const std::string& text, int least) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so "12x", "+5" and " 5" fail, as does a value too large for
  // int.
  if (text.empty() || error != std::errc() || at != end || value < least) return std::nullopt;
  return value;
}

bool IsCharacter(const std::string& name) { return name == "Boxer" || name == "Kickboxer"; }

}  // namespace

std::optional<Command> ParseCommandLine(const std::vector<std::string>& arguments) {
  Command command;
  // No arguments leaves the default kind, Print.
  if (arguments.empty()) return command;
  const std::string& mode = arguments[0];
  const std::size_t count = arguments.size();
  if (mode == "--write" && count == 1) {
    command.kind = Command::Kind::Write;
    return command;
  }
  if (mode == "--balance" && count <= 2) {
    command.kind = Command::Kind::Balance;
    // A given count must be at least 1; "0" is refused rather than replaced by the default.
    const auto rounds = count == 2 ? Number(arguments[1], 1) : std::optional<int>(DefaultBalanceRounds);
    if (!rounds) return std::nullopt;
    command.rounds = *rounds;
    return command;
  }
  // Six arguments are refused because a follow-up needs its delay.
  if (mode == "--probe" && (count == 5 || count == 7)) {
    command.kind = Command::Kind::Probe;
    command.attacker = arguments[1];
    command.defender = arguments[2];
    const auto spacing = Number(arguments[3], 0);
    command.move = arguments[4];
    if (!IsCharacter(command.attacker) || !IsCharacter(command.defender) || !spacing || command.move.empty()) {
      return std::nullopt;
    }
    command.spacing = *spacing;
    if (count == 7) {
      const auto delay = Number(arguments[6], 1);
      if (arguments[5].empty() || !delay) return std::nullopt;
      command.followUp = arguments[5];
      command.delay = *delay;
    }
    return command;
  }
  return std::nullopt;
}

}  // namespace FrameData
