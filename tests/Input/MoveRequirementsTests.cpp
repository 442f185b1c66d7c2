// The requirement name tables as the fighter data files spell them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZOLTengine/Input/MoveRequirements.h"

// Pins the two requirement name tables in both directions, from enum value to spelling and from
// spelling back to value. The lists are indexed by the numeric enum value, so their order is part
// of the check and moving an enumerator fails even when its name survives. The second test covers
// what lies outside the tables: an unknown spelling gives an empty optional and an unknown value
// an empty name.
TEST(MoveRequirements, NamesStandInValueOrderAndReadBack) {
  const std::vector<std::string> buttons = {"A",    "B",    "C",    "D",    "AB",    "AC",  "AD",
                                            "BC",   "BD",   "CD",   "ABC",  "ABD",   "ACD", "BCD",
                                            "Any1", "Any2", "Any3", "All4", "Reset", "None"};
  const std::vector<std::string> sticks = {"Neutral",
                                           "Forward",
                                           "Backward",
                                           "Up",
                                           "UpForward",
                                           "UpBackward",
                                           "AnyUp",
                                           "AnyForward",
                                           "AnyBackward",
                                           "Down",
                                           "DownForward",
                                           "DownBackward",
                                           "DownOrDownBackward",
                                           "AnyDown",
                                           "QCF",
                                           "QCB",
                                           "HCF",
                                           "HCB",
                                           "DPF",
                                           "DPB",
                                           "AnyNonNeutral",
                                           "AnyHorizontal",
                                           "AnyVertical",
                                           "Any"};
  // These are fatal assertions because the loops below index the lists up to the enum counts, and
  // a shorter list would be read past its end.
  ASSERT_EQ(buttons.size(), static_cast<std::size_t>(ButtonReqCount));
  ASSERT_EQ(sticks.size(), static_cast<std::size_t>(StickReqCount));
  for (int i = 0; i < ButtonReqCount; ++i) {
    // For example, buttons[4] is "AB", so value 4 must print as "AB" and "AB" must read back as
    // value 4.
    EXPECT_EQ(ButtonReqName(static_cast<ButtonReq>(i)), buttons[i]);
    EXPECT_EQ(ButtonReqFromName(buttons[i]), static_cast<ButtonReq>(i));
  }
  for (int i = 0; i < StickReqCount; ++i) {
    EXPECT_EQ(StickReqName(static_cast<StickReq>(i)), sticks[i]);
    EXPECT_EQ(StickReqFromName(sticks[i]), static_cast<StickReq>(i));
  }
}

TEST(MoveRequirements, LookupsAreExactAndOutsideValuesHaveNoName) {
  // "qcf", "none" and "ANY" differ from real names only in case, and "A " only by its trailing
  // space, so neither folding nor trimming may happen in a lookup.
  for (const char* name : {"qcf", "none", "A ", "", "ANY", "TotalActions"}) {
    EXPECT_FALSE(ButtonReqFromName(name).has_value()) << name;
    EXPECT_FALSE(StickReqFromName(name).has_value()) << name;
  }
  // The count is the first value past the table and -1 the last one before it, so both ends of the
  // range are tried.
  EXPECT_TRUE(ButtonReqName(static_cast<ButtonReq>(ButtonReqCount)).empty());
  EXPECT_TRUE(ButtonReqName(static_cast<ButtonReq>(-1)).empty());
  EXPECT_TRUE(StickReqName(static_cast<StickReq>(StickReqCount)).empty());
}
