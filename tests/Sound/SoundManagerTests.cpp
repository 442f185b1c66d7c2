// The sound manager over the kit: a refused post leaves one trace record.
#include <gtest/gtest.h>

#include <string>

#include "Support/TempHome.h"
#include "ZOLTengine/Sound/SoundManager.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SoundKitSoundManager, OnlyARefusedPostLeavesATraceRecord) {
  TempHome home;
  testing::internal::CaptureStdout();
  const bool started = SoundManager::Get().Init();
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(started);
  testing::internal::CaptureStderr();
  SoundManager::Get().LoadBanks();
  TriggerEvent(0);           // no sound, and nothing to report
  TriggerEvent(0x67712521);  // the round timer's warning: in the banks
  TriggerEvent(0x1D8BC48F);
  TriggerEvent(12345);       // in no bank
  TriggerEvent(0xF0000000);  // reported as a signed number
  const std::string err = testing::internal::GetCapturedStderr();
  SoundManager::Get().Term();
  SoundManager::Get().Term();

  const std::string trace = ReadFileText(home.UserFolder() / "Trace.txt");
  EXPECT_EQ(Count(trace, "UNHANDLED: "), 2) << trace;
  EXPECT_EQ(Count(trace, "Function: TriggerEvent. "), 2) << trace;
  EXPECT_EQ(Count(trace, "Notes: Wwise failed to play event with ID: 12345\n"), 1) << trace;
  EXPECT_EQ(Count(trace, "Notes: Wwise failed to play event with ID: -268435456\n"), 1) << trace;
  EXPECT_EQ(Count(err, "SoundKit:"), 0) << "the game's banks load without a message: " << err;
}
