// The frame-data tool's command line: what to do, read from the arguments
// after the program name; anything else gets the usage text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace FrameData {

struct Command {
  enum class Kind { Print, Write, Probe, Balance };
  Kind kind = Kind::Print;
  // --probe attacker defender spacing move [follow-up delay]
  std::string attacker;
  std::string defender;
  int spacing = 0;
  std::string move;
  std::string followUp;
  int delay = 0;
  // --balance [rounds]: rounds per pairing of characters and sides
  int rounds = 0;
};

inline constexpr int DefaultBalanceRounds = 250;

// None when the arguments are not one of the forms in Usage.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* Usage =
    "usage: FrameData                print the frame-data table\n"
    "       FrameData --write        write the table and the balance figures into Assets/FighterData/README.md\n"
    "       FrameData --probe ATTACKER DEFENDER SPACING MOVE [FOLLOW-UP DELAY]\n"
    "                                print the frames MOVE (and FOLLOW-UP pressed DELAY ticks later) connect on,\n"
    "                                each with the move that connected\n"
    "       FrameData --balance [ROUNDS]\n"
    "                                play ROUNDS rounds (default 250) of every pairing of characters and sides\n"
    "                                between scripted players and print the win rates and time-outs\n"
    "ATTACKER and DEFENDER are Boxer or Kickboxer; run from the repository root.\n";

}  // namespace FrameData
