// The balance figures beside the frame-data table are what the scripted
// players play, and what they play is the balance the fighters were tuned
// for: an even matchup, fair sides and rounds that end before the time.
#include <gtest/gtest.h>

#include <string>

#include "Balance.h"
#include "CommandLine.h"
#include "ReadmeSections.h"
#include "Support/WorldTest.h"

namespace {

class Balance : public WorldTest {};

std::string CommittedFigures() {
  return FrameData::CommittedSection(FrameData::BalanceBegin, FrameData::BalanceEnd).value_or("");
}

TEST_F(Balance, TheCommittedFiguresAreWhatThePlayersPlayAndTheMatchupIsEven) {
  const auto rows = FrameData::MeasureAll();
  ASSERT_FALSE(rows.empty()) << "no fighter could be loaded";
  const auto results = FrameData::PlayBalance(rows, FrameData::DefaultBalanceRounds);
  EXPECT_EQ(CommittedFigures(), FrameData::FormatBalance(results))
      << "the fighters changed: run build/bin/FrameData --write from the repository root and commit the README";

  int boxerWins = 0;
  int mixedRounds = 0;
  int timeOuts = 0;
  int rounds = 0;
  for (const auto& r : results) {
    SCOPED_TRACE(r.left + " against " + r.right);
    EXPECT_EQ(r.leftWins + r.rightWins + r.draws, r.rounds);
    rounds += r.rounds;
    timeOuts += r.timeOuts;
    if (r.left == r.right) {
      // A mirror is fair: neither side wins much more than the other.
      EXPECT_GE(r.leftWins, r.rounds * 2 / 5);
      EXPECT_GE(r.rightWins, r.rounds * 2 / 5);
      continue;
    }
    boxerWins += r.left == "Boxer" ? r.leftWins : r.rightWins;
    mixedRounds += r.rounds;
  }
  ASSERT_GT(mixedRounds, 0);
  EXPECT_GE(boxerWins * 100, mixedRounds * 45) << "the Boxer wins " << boxerWins << " of " << mixedRounds;
  EXPECT_LE(boxerWins * 100, mixedRounds * 55) << "the Boxer wins " << boxerWins << " of " << mixedRounds;
  EXPECT_LE(timeOuts * 100, rounds * 5) << timeOuts << " of " << rounds << " rounds end on time";
}

}  // namespace
