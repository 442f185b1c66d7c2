// The frame-data tool's command line: the forms it knows, and a usage
// message (no reading past the arguments) for everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using FrameData::Command;
using FrameData::ParseCommandLine;

TEST(FrameDataCommandLine, RefusesEveryMalformedCommandLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--probe"},
      {"--probe", "Boxer"},
      {"--probe", "Boxer", "Kickboxer", "200"},                            // no move
      {"--probe", "Boxer", "Kickboxer", "200", "Jab", "Cross"},            // a follow-up without its delay
      {"--probe", "Boxer", "Kickboxer", "200", "Jab", "Cross", "3", "9"},  // one too many
      {"--probe", "Boxer", "Kickboxer", "far", "Jab"},                     // spacing not a number
      {"--probe", "Boxer", "Kickboxer", "200x", "Jab"},                    // nor partly one
      {"--probe", "Boxer", "Kickboxer", "-5", "Jab"},                      // nor negative
      {"--probe", "Boxer", "Kickboxer", "200", "Jab", "Cross", "0"},       // a follow-up needs a delay of 1 or more
      {"--probe", "Boxer", "Kickboxer", "200", "Jab", "Cross", "99999999999"},
      {"--probe", "Wrestler", "Kickboxer", "200", "Jab"},
      {"--probe", "Boxer", "boxer", "200", "Jab"},
      {"--probe", "Boxer", "Kickboxer", "200", ""},
      {"--write", "now"},
      {"--balance", "0"},
      {"--balance", "ten"},
      {"--balance", "10", "20"},
      {"--table"},
      {"-w"},
      {""},
  };
  // Brackets around each argument keep an empty one visible in the failure text: the list holding
  // one empty string is shown as " []".
  for (const auto& arguments : bad) {
    std::string shown;
    for (const auto& a : arguments) shown += " [" + a + "]";
    EXPECT_FALSE(ParseCommandLine(arguments).has_value()) << shown;
  }
  // The probe's form has to appear in the usage text word for word, so a change to its argument
  // order or names has to be made here as well.
  EXPECT_NE(std::string(FrameData::Usage).find("--probe ATTACKER DEFENDER SPACING MOVE [FOLLOW-UP DELAY]"),
            std::string::npos);
}

TEST(FrameDataCommandLine, ReadsEveryForm) {
  // An empty command line is a valid form and asks for printing; it is the list holding one empty
  // string that is refused above.
  EXPECT_EQ(ParseCommandLine({})->kind, Command::Kind::Print);
  EXPECT_EQ(ParseCommandLine({"--write"})->kind, Command::Kind::Write);

  const auto balance = ParseCommandLine({"--balance"});
  // ASSERT stops the test here, because the lines below dereference the optional.
  ASSERT_TRUE(balance);
  EXPECT_EQ(balance->kind, Command::Kind::Balance);
  // Without a count the rounds fall back to the default, which is also the number the balance test
  // plays.
  EXPECT_EQ(balance->rounds, FrameData::DefaultBalanceRounds);
  EXPECT_EQ(ParseCommandLine({"--balance", "7"})->rounds, 7);

  // A move name with a space in it is a single argument, so this probe has five in all and no
  // follow-up.
  const auto probe = ParseCommandLine({"--probe", "Kickboxer", "Boxer", "250", "Shin Kick"});
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->kind, Command::Kind::Probe);
  EXPECT_EQ(probe->attacker, "Kickboxer");
  EXPECT_EQ(probe->defender, "Boxer");
  EXPECT_EQ(probe->spacing, 250);
  EXPECT_EQ(probe->move, "Shin Kick");
  // An empty follow-up is how a probe of a single move reads back.
  EXPECT_EQ(probe->followUp, "");

  // With seven arguments the last two are the follow-up and its delay. A fighter may also be
  // probed against itself.
  const auto route = ParseCommandLine({"--probe", "Boxer", "Boxer", "200", "Cross", "Iron Sway", "4"});
  ASSERT_TRUE(route);
  EXPECT_EQ(route->followUp, "Iron Sway");
  EXPECT_EQ(route->delay, 4);
}

}  // namespace
