// The balance of the two fighters: whole rounds between scripted players
// who play sensibly by the frame-data table (they block what they can see
// coming, punish what the table says is punishable and confirm hits into
// their best cancel route), every pairing of characters on both sides.
// Deterministic: the same table and round count give the same figures.
#pragma once

#include <string>
#include <vector>

#include "FrameDataTable.h"

namespace FrameData {

// The rounds of one pairing: `left` is player 1 on the left, `right` player
// 2 on the right.
struct PairingResult {
  std::string left;
  std::string right;
  int rounds = 0;
  int leftWins = 0;
  int rightWins = 0;
  int draws = 0;
  int timeOuts = 0;     // rounds that ran their whole time (won on health or drawn)
  long long ticks = 0;  // the rounds' lengths added up
};

// A round lasts this many ticks (60 seconds) unless a fighter is knocked out.
inline constexpr int RoundTicks = 3600;

// `rounds` rounds of each pairing, the players' choices seeded by the round.
std::vector<PairingResult> PlayBalance(const std::vector<MoveRow>& table, int rounds);

// The figures as the Markdown committed beside the frame-data table: one
// line per pairing, then each character's win rate against the other over
// both sides and the time-outs.
std::string FormatBalance(const std::vector<PairingResult>& results);

// The README's balance section lies between these two lines.
inline constexpr const char* BalanceBegin = "<!-- balance figures: made by build/bin/FrameData, do not edit -->";
inline constexpr const char* BalanceEnd = "<!-- end of the balance figures -->";

}  // namespace FrameData
