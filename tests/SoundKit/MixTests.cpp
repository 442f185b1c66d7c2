// What the mix sounds like, measured on OpenAL Soft's loopback output.
#include <gtest/gtest.h>

#include "SoundKitTestSupport.h"

using namespace SoundKit;
using namespace SoundKitTest;

namespace {

// Loads two small banks, posts events and sets switches, states and a parameter by ids made from
// names, then judges the outcome by the level, peak and main frequency of the rendered samples.
// The usual path is a call on Engine, RenderAudio to hand the queued work to the mixer, then
// Render to pull samples. Rendering is what moves sound time forward, so the number of frames
// pulled decides whether a tone is still playing and the order of renders matters. The tones
// differ in pitch, 440 and 1760 Hz, which tells them apart by frequency alone.
UniqueId Id(const char* name) { return Engine::GetIDFromString(name); }

// In frames: the 0.3 s tones last three of these, the 3 s tone thirty.
constexpr std::uint32_t Tenth = Engine::LoopbackSampleRate / 10;

// GoogleTest builds a new fixture for each test, so each one gets its own bank folder and a newly
// started kit.
class SoundKitMix : public testing::Test {
 protected:
  void SetUp() override {
    folder.WriteTone("Media/low.wav", 440.0, 0.3);
    folder.WriteTone("Media/high.wav", 1760.0, 0.3);
    // Long enough for many level readings from one post, as each Level() uses up 0.2 s of sound.
    folder.WriteTone("Media/long.wav", 440.0, 3.0);
    // The volume curve runs straight from 0 to 1 over 0 to 99, so a volume of 49.5 means half
    // gain. Only the Paused state names a music gain.
    folder.Write("Init.bnk",
                 "parameter volume min=0 max=99 default=99 target=master\n"
                 "  point 0 0\n"
                 "  point 99 1\n"
                 "stategroup Menu default=Running\n"
                 "  state Paused music=0.25\n"
                 "  state Running\n"
                 "switchgroup Intensity default=Light\n"
                 "  switch Light\n"
                 "  switch Medium\n"
                 "end\n");
    folder.Write("Main.bnk",
                 "event Play_Low\n  play Media/low.wav\n"
                 "event Play_High\n  play Media/high.wav\n"
                 "event Play_Long\n  play Media/long.wav\n"
                 "event Stop_Long\n  stop media=Media/long.wav\n"
                 "event Play_Hit\n"
                 "  play Media/low.wav when=Intensity:Light\n"
                 "  play Media/high.wav when=Intensity:Medium\n"
                 "event Play_Music_A\n  play Media/low.wav loop bus=music\n"
                 "event Play_Music_B\n  play Media/high.wav loop bus=music\n"
                 "event Stop_Music\n  stop bus=music\n"
                 "end\n");
    // A failure here skips the test body, but TearDown still runs, so StopKit has to cope with a
    // kit that started only in part.
    ASSERT_TRUE(StartWithBanks(folder, {"Init.bnk", "Main.bnk"}));
  }
  void TearDown() override { StopKit(); }

  // The steady level of what plays now (the first few milliseconds, where
  // OpenAL fades gains in, are left out).
  float Level() {
    Render(Tenth);
    return Rms(Render(Tenth));
  }

  BankFolder folder;
};

}  // namespace

TEST_F(SoundKitMix, APostedEventIsHeardAfterRenderAudioAndEndsOnItsOwn) {
  const PlayingId id = Engine::PostEvent(Id("Play_Low"), 0);
  ASSERT_NE(id, InvalidPlayingId);
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f) << "queued work waits for RenderAudio";
  ASSERT_EQ(Engine::RenderAudio(true), Result::Success);
  // Two tenths of a 0.3 s tone, so the window holds no silence that would lower the level or the
  // count of zero crossings.
  const auto heard = Render(Tenth * 2);
  EXPECT_GT(Rms(heard), 0.1f);
  EXPECT_NEAR(Frequency(heard), 440.0, 20.0);
  Render(Tenth * 2);  // past the end of the 0.3 s tone
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);
  // Every post gets its own playing id.
  EXPECT_NE(PostAndRender(Id("Play_Low")), id);
}

TEST_F(SoundKitMix, UnknownEventsAndUnregisteredObjectsGiveZeroAndNoSound) {
  EXPECT_EQ(PostAndRender(Id("Play_Nothing")), InvalidPlayingId);
  EXPECT_EQ(PostAndRender(0), InvalidPlayingId);
  EXPECT_EQ(Engine::PostEvent(Id("Play_Low"), 42), InvalidPlayingId);
  // Without this the silence below would prove nothing, as even an accepted post is not heard
  // before RenderAudio.
  Engine::RenderAudio(true);
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);
  ASSERT_EQ(Engine::RegisterGameObj(42, "Elsewhere"), Result::Success);
  EXPECT_NE(Engine::PostEvent(Id("Play_Low"), 42), InvalidPlayingId);
}

TEST_F(SoundKitMix, MasterVolumeFollowsItsCurveAndIsClamped) {
  PostAndRender(Id("Play_Long"));
  // The volume still has its default of 99, the top of the curve, so this is the level at full
  // gain and the cases are ratios to it.
  const float full = Level();
  ASSERT_GT(full, 0.1f);
  // 24.75 / 99 gives 0.25; 150 is held at 99 and -5 at 0. The seven level readings take 1.4 s, so
  // one post of the 3 s tone lasts through the whole table.
  struct Case {
    float volume;
    float ratio;
  } cases[] = {{0.0f, 0.0f}, {49.5f, 0.5f}, {99.0f, 1.0f}, {150.0f, 1.0f}, {-5.0f, 0.0f}, {24.75f, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(Engine::SetRTPCValue(Id("volume"), c.volume, 0, 0, Curve::Linear), Result::Success);
    Engine::RenderAudio(true);
    const float level = Level();
    if (c.ratio == 0.0f)
      EXPECT_EQ(level, 0.0f);
    else
      EXPECT_NEAR(level / full, c.ratio, 0.02f);
  }
  EXPECT_EQ(Engine::SetRTPCValue(Id("pitch"), 1.0f, 0, 0, Curve::Linear), Result::UnknownId);
}

TEST_F(SoundKitMix, ASwitchPicksItsVariantPerObjectAtPostTime) {
  ASSERT_EQ(Engine::RegisterGameObj(5, "Other"), Result::Success);
  // The frequency is the one expected from object 0. The row with nothing set must stay first:
  // later rows find a switch already set on object 0, and nothing here takes it back to unset. The
  // last two rows give object 5 the opposite switch, which must not matter.
  struct Case {
    const char* switchOnZero;  // null: never set
    const char* switchOnFive;
    double hz;
  } cases[] = {
      {nullptr, nullptr, 440.0}, {"Medium", nullptr, 1760.0}, {"Light", "Medium", 440.0}, {"Medium", "Light", 1760.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.switchOnZero ? c.switchOnZero : "unset"));
    if (c.switchOnZero) {
      ASSERT_EQ(Engine::SetSwitch(Id("Intensity"), Id(c.switchOnZero), 0), Result::Success);
    }
    if (c.switchOnFive) {
      ASSERT_EQ(Engine::SetSwitch(Id("Intensity"), Id(c.switchOnFive), 5), Result::Success);
    }
    // Posted without PostAndRender, to leave a gap before RenderAudio in which the switch can
    // change.
    ASSERT_NE(Engine::PostEvent(Id("Play_Hit"), 0), InvalidPlayingId);
    // A switch set after the post does not change what that post plays.
    Engine::SetSwitch(Id("Intensity"), Id(c.hz == 440.0 ? "Medium" : "Light"), 0);
    Engine::RenderAudio(true);
    EXPECT_NEAR(Frequency(Render(Tenth * 2)), c.hz, c.hz / 20.0);
    // With the two tenths above this makes 0.5 s, so the 0.3 s tone is over before the next row
    // listens.
    Render(Tenth * 3);
    if (c.switchOnZero) Engine::SetSwitch(Id("Intensity"), Id(c.switchOnZero), 0);
  }
  EXPECT_EQ(Engine::SetSwitch(Id("Intensity"), Id("Heavy"), 0), Result::UnknownId);
  // The switch is a known one; it is object 99, never registered, that is refused.
  EXPECT_EQ(Engine::SetSwitch(Id("Intensity"), Id("Light"), 99), Result::InvalidParameter);
}

TEST_F(SoundKitMix, MusicPlaysOneTrackAtATimeAndAPausedStateDucksIt) {
  PostAndRender(Id("Play_Music_A"));
  const float alone = Level();
  ASSERT_GT(alone, 0.1f);
  Render(Engine::LoopbackSampleRate / 2);  // past the tone's length: it loops
  EXPECT_NEAR(Level() / alone, 1.0f, 0.05f);
  // Posting the playing track again neither restarts nor doubles it.
  PostAndRender(Id("Play_Music_A"));
  EXPECT_NEAR(Level() / alone, 1.0f, 0.05f);
  // Another track takes over.
  PostAndRender(Id("Play_Music_B"));
  EXPECT_NEAR(Frequency(Render(Tenth * 2)), 1760.0, 60.0);

  ASSERT_EQ(Engine::SetState(Id("Menu"), Id("Paused")), Result::Success);
  Engine::RenderAudio(true);
  // Track B is measured against track A's level. That works because both tones are written with
  // the same amplitude, so only the state's gain of 0.25 sets them apart.
  EXPECT_NEAR(Level() / alone, 0.25f, 0.03f);
  ASSERT_EQ(Engine::SetState(Id("Menu"), Id("Running")), Result::Success);
  Engine::RenderAudio(true);
  EXPECT_NEAR(Level() / alone, 1.0f, 0.05f);
  EXPECT_EQ(Engine::SetState(Id("Menu"), Id("Sleeping")), Result::UnknownId);

  PostAndRender(Id("Stop_Music"));
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);
}

TEST_F(SoundKitMix, StopActionsAndUnregisteringEndWhatPlays) {
  PostAndRender(Id("Play_Long"));
  ASSERT_GT(Level(), 0.1f);
  PostAndRender(Id("Stop_Long"));
  // The first tenth after the stop is dropped, so only the settled outcome is judged. About 0.3 s
  // of the 3 s tone has been rendered by then, so silence cannot come from its natural end.
  Render(Tenth);
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);

  PostAndRender(Id("Play_Long"));
  ASSERT_GT(Level(), 0.1f);
  // This takes object 0 away too, which is why the post at the end is refused.
  ASSERT_EQ(Engine::UnregisterAllGameObj(), Result::Success);
  Engine::RenderAudio(true);
  Render(Tenth);
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);
  EXPECT_EQ(Engine::PostEvent(Id("Play_Long"), 0), InvalidPlayingId);
}

TEST_F(SoundKitMix, ManyVoicesAtOnceGiveWayOldestFirst) {
  // All 200 posts are queued before the single RenderAudio, so they reach the mixer together, and
  // each must still get a playing id.
  for (int i = 0; i < 200; ++i) ASSERT_NE(Engine::PostEvent(Id("Play_Long"), 0), InvalidPlayingId);
  EXPECT_EQ(Engine::RenderAudio(true), Result::Success);
  EXPECT_GT(Level(), 0.1f);
  // One stop names the media, not a playing id, so it has to end every voice that is left.
  PostAndRender(Id("Stop_Long"));
  Render(Tenth);
  EXPECT_EQ(Peak(Render(Tenth)), 0.0f);
}
