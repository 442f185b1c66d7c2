// Start-up order, shutdown at any point, and what a stopped engine answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SoundKitTestSupport.h"

using namespace SoundKit;
using SoundKitTest::StopKit;
using SoundKitTest::TestDevice;

namespace {

Engine::InitSettings SilentInit() {
  Engine::InitSettings init;
  init.output = Engine::Output::Silent;
  return init;
}

// Every step of the chain, in order; run up to (not including) `upTo`.
bool RunSteps(int upTo) {
  const int steps = upTo;
  if (steps > 0 && Memory::Init({}) != Result::Success) return false;
  if (steps > 1 && !Stream::Create({})) return false;
  if (steps > 2 && TestDevice().Init({}) != Result::Success) return false;
  if (steps > 3 && Engine::Init(SilentInit(), {}) != Result::Success) return false;
  if (steps > 4 && Music::Init({}) != Result::Success) return false;
  return true;
}

}  // namespace

TEST(SoundKitLifecycle, EachStepNeedsTheOneBefore) {
  // Memory is never taken down (as in the game), so its order is checked by
  // the others: nothing after the stream manager starts without it.
  StopKit();
  ASSERT_EQ(Memory::Init({}), Result::Success);
  EXPECT_NE(TestDevice().Init({}), Result::Success) << "file device before the stream manager";
  EXPECT_NE(Engine::Init(SilentInit(), {}), Result::Success) << "engine before the file device";
  EXPECT_NE(Music::Init({}), Result::Success) << "music before the engine";
  EXPECT_NE(Stream::Create({}), nullptr);
  EXPECT_NE(Engine::Init(SilentInit(), {}), Result::Success) << "engine before the file device";
  EXPECT_EQ(TestDevice().Init({}), Result::Success);
  EXPECT_NE(Music::Init({}), Result::Success) << "music before the engine";
  EXPECT_EQ(Engine::Init(SilentInit(), {}), Result::Success);
  EXPECT_EQ(Music::Init({}), Result::Success);
  EXPECT_TRUE(Engine::IsInitialized());
  StopKit();
}

TEST(SoundKitLifecycle, ShutdownIsSafeAfterEveryPartialStartAndTwice) {
  for (int steps = 0; steps <= 5; ++steps) {
    SCOPED_TRACE(steps);
    ASSERT_TRUE(RunSteps(steps));
    StopKit();
    StopKit();
    EXPECT_FALSE(Engine::IsInitialized());
    EXPECT_FALSE(TestDevice().IsInitialized());
  }
  // And the chain starts again afterwards.
  ASSERT_TRUE(RunSteps(5));
  EXPECT_TRUE(Engine::IsInitialized());
  StopKit();
}

TEST(SoundKitLifecycle, AStoppedEngineRefusesEverything) {
  StopKit();
  BankId bank = 7;
  EXPECT_EQ(Engine::PostEvent(Engine::GetIDFromString("Play_Menu_Move"), 0), InvalidPlayingId);
  EXPECT_EQ(Engine::LoadBank("Init.bnk", bank), Result::NotInitialized);
  EXPECT_EQ(bank, 0u);
  EXPECT_EQ(Engine::RegisterGameObj(0, "Default Listener"), Result::NotInitialized);
  EXPECT_EQ(Engine::SetRTPCValue(2415836739u, 50.0f, 0, 0, Curve::Linear), Result::NotInitialized);
  EXPECT_EQ(Engine::SetState(1, 2), Result::NotInitialized);
  EXPECT_EQ(Engine::SetSwitch(1, 2, 0), Result::NotInitialized);
  EXPECT_EQ(Engine::RenderAudio(true), Result::NotInitialized);
  EXPECT_EQ(Stream::SetCurrentLanguage("English(US)"), Result::NotInitialized);
  EXPECT_EQ(TestDevice().SetBasePath("Assets/Audio/Banks/"), Result::NotInitialized);
  float out[4] = {};
  EXPECT_FALSE(Engine::RenderLoopback(out, 2));
}

// The monitor sees each call with its arguments, whether the engine runs or
// not and whether the call succeeds, until it is taken away.
TEST(SoundKitLifecycle, TheCallMonitorSeesEveryCallStartedOrNot) {
  std::vector<std::string> seen;
  Engine::SetCallMonitor([&](const Engine::Call& c) {
    seen.push_back(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.id) + " " +
                   std::to_string(c.value) + " " + std::to_string(c.number) + " " + std::to_string(c.object));
  });
  const auto calls = [] {
    Engine::PostEvent(12345, 1);
    Engine::SetRTPCValue(2415836739u, 50.0f, 0, 0, Curve::Linear);
    Engine::SetState(3, 4);
    Engine::SetSwitch(5, 6, 1);
  };
  const std::vector<std::string> once = {"0 12345 0 0.000000 1", "1 2415836739 0 50.000000 0", "2 3 4 0.000000 0",
                                         "3 5 6 0.000000 1"};
  StopKit();
  calls();
  EXPECT_EQ(seen, once) << "a stopped engine";
  seen.clear();
  ASSERT_TRUE(RunSteps(5));
  calls();
  EXPECT_EQ(seen, once) << "a running engine that knows none of them";
  seen.clear();
  Engine::SetCallMonitor({});
  calls();
  EXPECT_TRUE(seen.empty());
  StopKit();
}

TEST(SoundKitLifecycle, WithoutADeviceTheEngineRunsSilentAndPlaysOn) {
  // The silent output stands for a machine without sound: events still play
  // (non-zero ids), they are only not heard.
  SoundKitTest::BankFolder folder;
  folder.WriteTone("Media/a.wav", 440.0, 0.2);
  folder.Write("Main.bnk", "event Play_A\n  play Media/a.wav\n");
  ASSERT_TRUE(RunSteps(5));
  EXPECT_TRUE(Engine::IsSilent());
  TestDevice().SetBasePath(folder.Path().string());
  BankId bank = 0;
  ASSERT_EQ(Engine::LoadBank("Main.bnk", bank), Result::Success);
  EXPECT_EQ(bank, Engine::GetIDFromString("Main.bnk"));
  ASSERT_EQ(Engine::RegisterGameObj(0, "Default Listener"), Result::Success);
  EXPECT_NE(Engine::PostEvent(Engine::GetIDFromString("play_a"), 0), InvalidPlayingId);
  EXPECT_EQ(Engine::RenderAudio(true), Result::Success);
  StopKit();
}

namespace {

// Runs in a fresh process: starts on the system device twice and exits 0
// when the no-device note came exactly once (or never, with a device).
void StartTwiceOnTheDevice() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::exit(2);
  std::fflush(stdout);
  const int saved = dup(1);
  dup2(pipeFds[1], 1);
  bool silent = true;
  for (int i = 0; i < 2; ++i) {
    if (!SoundKitTest::StartKit(Engine::Output::Device)) std::exit(3);
    silent = silent && Engine::IsSilent();
    StopKit();
  }
  std::fflush(stdout);
  dup2(saved, 1);
  close(pipeFds[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  int notes = 0;
  for (std::size_t at = text.find("no audio output device"); at != std::string::npos;
       at = text.find("no audio output device", at + 1))
    ++notes;
  std::exit(notes == (silent ? 1 : 0) ? 0 : 1);
}

}  // namespace

TEST(SoundKitLifecycle, TheDeviceStartsAlwaysAndANoDeviceNoteComesOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartTwiceOnTheDevice(), testing::ExitedWithCode(0), "");
}
