// The bank format: what parses, what is left out with which message, and
// that the rest of a broken bank still loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Banks/BankParser.h"
#include "SoundKitTestSupport.h"

using namespace SoundKit;
using SoundKitTest::BankFolder;

namespace {

// Falls back to the decimal id when an entry has no name, so an event declared as "event id=7"
// appears as "7". The order is that of c.events, so a test checks sequence as well as membership.
std::vector<std::string> EventNames(const Banks::BankContent& c) {
  std::vector<std::string> names;
  for (const auto& e : c.events) names.push_back(e.name.name.empty() ? std::to_string(e.name.id) : e.name.name);
  return names;
}

UniqueId Id(const char* name) { return Engine::GetIDFromString(name); }

}  // namespace

TEST(SoundKitBanks, EveryEntryKindParses) {
  const auto c = Banks::ParseBank(
      "# a comment\n"
      "parameter volume min=0 max=99 default=50 target=master\n"
      "  point 0 0\n"
      "  point 99 1   # full\n"
      "stategroup Menu default=3012222945\n"
      "  state id=3072142513 music=0.35\n"
      "  state id=3012222945\n"
      "switchgroup id=0x930C3049 default=Light\n"
      "  switch Light\n"
      "  switch Medium\n"
      "\n"
      "event Play_Hit\n"
      "  play Media/a.wav gain=0.5 when=0x930C3049:Medium\n"
      "  play Media/b.wav loop bus=music\n"
      "event id=0x67712521\n"
      "  stop media=Media/a.wav\n"
      "  stop bus=music\n"
      "event Silent_On_Purpose\n"
      "end\n",
      "T.bnk");
  EXPECT_TRUE(c.messages.empty()) << c.messages.front();
  ASSERT_EQ(c.parameters.size(), 1u);
  EXPECT_EQ(c.parameters[0].name.id, 2415836739u);
  EXPECT_FLOAT_EQ(c.parameters[0].defaultValue, 50.0f);
  // Halfway between the points 0 0 and 99 1: 49.5 / 99 gives a gain of 0.5. The next check asks
  // for 500, far above max, and must get the last point's gain, not an extrapolated 5.05.
  EXPECT_FLOAT_EQ(c.parameters[0].GainAt(49.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.parameters[0].GainAt(500.0f), 1.0f);
  ASSERT_EQ(c.stateGroups.size(), 1u);
  EXPECT_EQ(c.stateGroups[0].name.id, 2607556080u);
  EXPECT_EQ(c.stateGroups[0].defaultState, 3012222945u);
  EXPECT_FLOAT_EQ(c.stateGroups[0].Find(3072142513u)->busGain[static_cast<int>(Banks::Bus::Music)], 0.35f);
  ASSERT_EQ(c.switchGroups.size(), 1u);
  EXPECT_EQ(c.switchGroups[0].defaultSwitch, 0x735CF023u);
  ASSERT_EQ(c.events.size(), 3u);
  const auto& play = c.events[0].actions;
  ASSERT_EQ(play.size(), 2u);
  EXPECT_EQ(play[0].play.media, "Media/a.wav");
  EXPECT_FLOAT_EQ(play[0].play.gain, 0.5f);
  // The option splits at the colon into group and switch, and either side may be a number or a
  // name: 0x930C3049 is taken as it is, Medium is hashed to 0xA9D28BB0.
  EXPECT_EQ(play[0].play.when, std::make_pair(0x930C3049u, 0xA9D28BB0u));
  EXPECT_TRUE(play[1].play.loop);
  EXPECT_EQ(play[1].play.bus, Banks::Bus::Music);
  EXPECT_EQ(c.events[1].name.id, 0x67712521u);
  EXPECT_EQ(c.events[1].actions[1].stop.target, Banks::StopAction::Target::Bus);
  // An event without actions is a valid entry and raises no message, unlike a state group or
  // switch group without members, which the next test expects to be refused.
  EXPECT_TRUE(c.events[2].actions.empty());
}

// Each case puts one faulty entry between two good ones and expects exactly one message, even
// where the faulty entry has further lines: the play line under "evnt Play_Bad" must be dropped
// silently with its head.
TEST(SoundKitBanks, ABadLineLeavesOutItsEntryOnlyWithAMessageNamingBankLineAndEntry) {
  struct Case {
    const char* entry;     // replaces the middle entry of the bank
    const char* expected;  // part of the one message
  } cases[] = {
      {"event Play_Bad\n  play Media/a.wav gian=0.5\n", "line 4, event \"Play_Bad\": unknown option \"gian=0.5\""},
      {"event Play_Bad\n  play Media/a.wav gain=2\n", "line 4, event \"Play_Bad\": gain \"2\" is outside 0 to 1"},
      {"event Play_Bad\n  play Media/a.wav gain=loud\n", "event \"Play_Bad\": bad gain \"loud\""},
      {"event Play_Bad\n  play Media/a.wav bus=voice\n", "event \"Play_Bad\": unknown bus \"voice\""},
      {"event Play_Bad\n  play Media/a.wav when=Group\n", "event \"Play_Bad\": when=Group is not group:switch"},
      {"event Play_Bad\n  play\n", "line 4, event \"Play_Bad\": play without a media file"},
      {"event Play_Bad\n  stop\n", "event \"Play_Bad\": stop takes one target"},
      {"event Play_Bad\n  point 1 1\n", "event \"Play_Bad\": unknown line \"point\" in a event"},
      {"event id=0x12G\n  play Media/a.wav\n", "line 3, event \"id=0x12G\": bad identifier \"0x12G\""},
      {"event id=0\n", "line 3, event \"id=0\": bad identifier \"0\""},
      {"event id=4294967296\n", "bad identifier \"4294967296\""},
      {"event\n", "line 3, event: event without a name or id"},
      {"event Play_Bad loud\n  play Media/a.wav\n", "line 3, event \"Play_Bad\": unknown option \"loud\""},
      {"evnt Play_Bad\n  play Media/a.wav\n", "line 3: unknown entry \"evnt\""},
      {"parameter Vol min=5 max=1\n", "line 3, parameter \"Vol\": min must be below max"},
      {"parameter Vol default=120 max=99\n", "parameter \"Vol\": default is outside min to max"},
      {"parameter Vol min=-3e38 max=3e38\n", "parameter \"Vol\": min to max is wider than a float can hold"},
      {"parameter Vol min=nan\n", "parameter \"Vol\": bad min \"nan\""},
      {"parameter Vol max=inf\n", "parameter \"Vol\": bad max \"inf\""},
      {"parameter Vol max=1e39\n", "parameter \"Vol\": bad max \"1e39\""},
      {"parameter Vol\n  point 0.5 0\n  point 0.2 1\n", "line 5, parameter \"Vol\": point values must rise"},
      {"parameter Vol\n  point 0.5 3\n", "parameter \"Vol\": point gain is outside 0 to 1"},
      {"stategroup G default=Nope\n  state A\n", "line 3, state group \"G\": the default is not one of its states"},
      {"stategroup G\n  state A\n  state a\n", "line 5, state group \"G\": repeated state state \"a\""},
      {"stategroup G\n", "state group \"G\": a state group needs at least one state"},
      {"switchgroup S\n", "switch group \"S\": a switch group needs at least one switch"},
      {"switchgroup S\n  switch A extra\n", "switch group \"S\": switch takes only its name or id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string text = std::string("event Play_Before\n  play Media/a.wav\n") + c.entry +
                             "event Play_After\n  play Media/a.wav\nend\n";
    const auto content = Banks::ParseBank(text, "T.bnk");
    ASSERT_EQ(content.messages.size(), 1u);
    const std::string& m = content.messages[0];
    // With position 0, rfind can match only at the very start, so this is a starts-with check;
    // find would also accept the prefix in mid-message.
    EXPECT_EQ(m.rfind("SoundKit: bank \"T.bnk\", ", 0), 0u) << m;
    EXPECT_NE(m.find(c.expected), std::string::npos) << m;
    EXPECT_NE(m.find("the entry is left out"), std::string::npos) << m;
    EXPECT_EQ(EventNames(content), (std::vector<std::string>{"Play_Before", "Play_After"}));
  }
}

// The text opens with a UTF-8 byte order mark and uses CRLF line ends. The line quoted in the
// message must show neither of them, nor the indentation, and "end\r" must still count as the end
// line, or a second message would break the count of one.
TEST(SoundKitBanks, LinesOutsideAnyEntryAreIgnoredWithAMessage) {
  const auto c =
      Banks::ParseBank("\xEF\xBB\xBF  play Media/a.wav\r\nevent Play_A\r\n  play Media/a.wav\r\nend\r\n", "T.bnk");
  ASSERT_EQ(c.messages.size(), 1u);
  EXPECT_NE(c.messages[0].find("line 1: line \"play Media/a.wav\" belongs to no entry; the line is ignored."),
            std::string::npos)
      << c.messages[0];
  EXPECT_EQ(EventNames(c), (std::vector<std::string>{"Play_A"}));
}

// A bank cut short still parses up to the cut, so only its "end" line tells
// a missing tail from a bank that has no more entries.
TEST(SoundKitBanks, ABankWithoutItsEndLineIsReportedAsCutShortAndWhatItHoldsLoads) {
  struct Case {
    const char* text;
    const char* expected;  // part of the one message; null: none
    std::vector<std::string> events;
  } cases[] = {
      {"event Play_A\n  play Media/a.wav\nend\n", nullptr, {"Play_A"}},
      {"event Play_A\n  play Media/a.wav\nend", nullptr, {"Play_A"}},
      {"event Play_A\n  play Media/a.wav\n",
       "bank \"T.bnk\" has no \"end\" line after line 2: the file is cut short",
       {"Play_A"}},
      {"event Play_A\n  play Media/a.wav\n\n# a comment\nevent Play_B\n",
       "after line 5: the file is cut short",
       {"Play_A", "Play_B"}},
      {"", "after line 0: the file is cut short", {}},
      {"event Play_A\nend\nevent Play_B\n",
       "bank \"T.bnk\", line 3: text after the \"end\" line; it is ignored",
       {"Play_A"}},
      {"event Play_A\nend now\n", "line 2: \"end\" takes nothing after it", {"Play_A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto content = Banks::ParseBank(c.text, "T.bnk");
    if (!c.expected) {
      EXPECT_TRUE(content.messages.empty()) << content.messages.front();
    } else {
      ASSERT_EQ(content.messages.size(), 1u);
      EXPECT_EQ(content.messages[0].rfind("SoundKit: bank \"T.bnk\"", 0), 0u) << content.messages[0];
      EXPECT_NE(content.messages[0].find(c.expected), std::string::npos) << content.messages[0];
    }
    EXPECT_EQ(EventNames(content), c.events);
  }
}

// From -1.7e38 to 1.7e38 is 3.4e38, just below the largest float of about 3.403e38, whereas the
// -3e38 to 3e38 case above is refused because 6e38 does not fit. The Denormal points lie one
// smallest float step apart, so a float slope taken as rise over run would overflow to infinity.
TEST(SoundKitBanks, TheWidestAndNarrowestBoundsAFloatHoldsGiveGainsFromZeroToOneEverywhere) {
  const auto c = Banks::ParseBank(
      "parameter Wide min=-1.7e38 max=1.7e38\n"
      "parameter Curved min=-1.7e38 max=1.7e38\n  point -1.7e38 0\n  point 1.7e38 1\n"
      "parameter Denormal min=-1 max=1\n  point -1.4e-45 0.4\n  point 0 1\n"
      "end\n",
      "T.bnk");
  ASSERT_TRUE(c.messages.empty()) << c.messages[0];
  for (const auto& p : c.parameters) {
    // The outermost values lie beyond each parameter's range. From a min of -1.7e38 to 3.4e38 the
    // distance is 5.1e38, which a float cannot hold, so the gain must not rest on that difference
    // taken in float.
    for (float v : {-3.4e38f, -1.7e38f, -1.0f, 0.0f, 1.0f, 1.7e38f, 3.4e38f}) {
      const float g = p.GainAt(v);
      // Both comparisons are false for NaN, so a NaN gain fails here just like one out of range.
      EXPECT_TRUE(g >= 0.0f && g <= 1.0f) << p.name.name << " at " << v << " gives " << g;
    }
  }
}

// These tests go through files and the running kit: each writes its banks into the folder, starts
// the kit on them, then posts events and checks the answers, the messages or the rendered tone.
// GoogleTest builds a new fixture per test, and TearDown stops the kit before the folder member is
// destroyed.
class SoundKitBankFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The two tones lie two octaves apart, so a measured frequency tells which file was played.
    // text.wav has the extension but no audio, which is what makes decoding fail.
    folder.WriteTone("Media/low.wav", 440.0, 0.5);
    folder.WriteTone("Media/high.wav", 1760.0, 0.5);
    folder.Write("Media/text.wav", "this is not a sound file");
  }
  void TearDown() override { SoundKitTest::StopKit(); }

  // Loads the banks, returning what the kit said on the error stream.
  std::string Load(const std::vector<std::string>& banks) {
    // GoogleTest allows one stderr capture at a time, so nothing may leave this function before
    // the captured text is fetched; the start result is therefore checked afterwards.
    testing::internal::CaptureStderr();
    const bool ok = SoundKitTest::StartWithBanks(folder, banks);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
    Engine::SetRTPCValue(Id("volume"), 99.0f, 0, 0, Curve::Linear);
    return err;
  }

  BankFolder folder;
};

TEST_F(SoundKitBankFiles, MissingOrBrokenMediaLeavesOutTheEntryAndTheRestPlays) {
  folder.Write("Init.bnk", "parameter volume min=0 max=99 default=99\n");
  folder.Write("Main.bnk",
               "event Play_Ok\n  play Media/low.wav\n"
               "event Play_Missing\n  play Media/low.wav\n  play Media/nope.wav\n"
               "event Play_Text\n  play Media/text.wav\n"
               "event Play_Also_Ok\n  play Media/high.wav\n");
  const std::string err = Load({"Init.bnk", "Main.bnk"});
  EXPECT_NE(err.find("SoundKit: bank \"Main.bnk\", line 3, event \"Play_Missing\": media file \"Media/nope.wav\" "
                     "is not found; the entry is left out.\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("bank \"Main.bnk\", line 6, event \"Play_Text\": media file \"Media/text.wav\" cannot be "
                     "decoded"),
            std::string::npos)
      << err;
  // Play_Missing also has a playable first action, yet the whole event must be unknown: it is not
  // loaded with only part of its actions.
  EXPECT_EQ(Engine::PostEvent(Id("Play_Missing"), 0), InvalidPlayingId);
  EXPECT_EQ(Engine::PostEvent(Id("Play_Text"), 0), InvalidPlayingId);
  EXPECT_NE(SoundKitTest::PostAndRender(Id("Play_Also_Ok")), InvalidPlayingId);
  EXPECT_NEAR(SoundKitTest::Frequency(SoundKitTest::Render(8820)), 1760.0, 40.0);
}

TEST_F(SoundKitBankFiles, ARepeatedIdentifierKeepsTheFirstEntryWithinAndAcrossBanks) {
  folder.Write("Init.bnk",
               "parameter volume min=0 max=99 default=99\n"
               "event Play_Shared\n  play Media/low.wav\n");
  // Identifiers clash here in three ways: by letter case within the bank, by number against a name
  // from Init.bnk, and by letter case across banks for the parameter. Play_Last comes after them
  // to show that loading goes on.
  folder.Write("Main.bnk",
               "event Play_Twice\n  play Media/low.wav\n"
               "event play_twice\n  play Media/high.wav\n"
               "event id=" +
                   std::to_string(Id("Play_Shared")) +
                   "\n  play Media/high.wav\n"
                   "parameter Volume\n"
                   "event Play_Last\n  play Media/high.wav\n");
  const std::string err = Load({"Init.bnk", "Main.bnk"});
  EXPECT_NE(err.find("bank \"Main.bnk\", line 3, event \"play_twice\": identifier " + std::to_string(Id("Play_Twice")) +
                     " is already used by event \"Play_Twice\" (line 1 of \"Main.bnk\"); the entry is left out."),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("bank \"Main.bnk\", line 5, event id " + std::to_string(Id("Play_Shared")) + ": identifier " +
                     std::to_string(Id("Play_Shared")) +
                     " is already used by event \"Play_Shared\" (line 2 of \"Init.bnk\")"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("line 7, parameter \"Volume\": identifier 2415836739 is already used by parameter \"volume\""),
            std::string::npos)
      << err;
  // The first definition is the one that plays.
  ASSERT_NE(SoundKitTest::PostAndRender(Id("Play_Twice")), InvalidPlayingId);
  EXPECT_NEAR(SoundKitTest::Frequency(SoundKitTest::Render(8820)), 440.0, 20.0);
  EXPECT_NE(Engine::PostEvent(Id("Play_Last"), 0), InvalidPlayingId);
}

TEST_F(SoundKitBankFiles, ABankThatDoesNotParseAtAllLoadsNothingAndTheOtherBankStillLoads) {
  folder.Write("Init.bnk", "parameter volume min=0 max=99 default=99\n");
  // The length 11 is needed because the text begins with a zero byte: built from the literal
  // alone, the string would end there and be empty. It counts two control bytes, seven letters,
  // 0xFF and the newline.
  folder.Write("Main.bnk", std::string("\x00\x01garbage\xff\n", 11) + "more garbage here\n");
  const std::string err = Load({"Init.bnk", "Main.bnk"});
  EXPECT_NE(err.find("SoundKit: bank \"Main.bnk\", line 1: unknown entry"), std::string::npos) << err;
  EXPECT_NE(err.find("SoundKit: bank \"Main.bnk\", line 2: unknown entry \"more\""), std::string::npos) << err;
  EXPECT_EQ(Engine::SetRTPCValue(Id("volume"), 10.0f, 0, 0, Curve::Linear), Result::Success);
}

TEST_F(SoundKitBankFiles, ABankPastFourMebibytesIsRefusedUnreadAndTheOtherBankStillLoads) {
  folder.Write("Init.bnk", "parameter volume min=0 max=99 default=99\n");
  // 5u << 20 is 5242880 bytes of '#', past the limit of 4194304. The filler would read as a
  // comment and the event before it is well formed, so Play_A is unknown below because of the
  // size, not the content.
  folder.Write("Main.bnk", "event Play_A\n  play Media/low.wav\n" + std::string(5u << 20, '#'));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SoundKitTest::StartWithBanks(folder, {"Init.bnk", "Main.bnk"}));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("SoundKit: bank \"Main.bnk\" is larger than 4 MiB"), std::string::npos) << err;
  EXPECT_EQ(Engine::PostEvent(Id("Play_A"), 0), InvalidPlayingId);
  EXPECT_EQ(Engine::SetRTPCValue(Id("volume"), 10.0f, 0, 0, Curve::Linear), Result::Success);
}

TEST_F(SoundKitBankFiles, BanksAndMediaAreFoundInTheLanguageFolderAndLoadOnce) {
  folder.WriteTone("English(US)/Media/voice.wav", 880.0, 0.3);
  folder.Write("English(US)/Main.bnk", "event Play_Voice\n  play Media/voice.wav\nend\n");
  const std::string err = Load({"Main.bnk"});
  EXPECT_TRUE(err.empty()) << err;
  BankId again = 0;
  testing::internal::CaptureStderr();
  // The second load must neither fail nor report Play_Voice as a repeated identifier, which is
  // what adding the same entries again would bring.
  EXPECT_EQ(Engine::LoadBank("Main.bnk", again), Result::Success);
  EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(again, Id("Main.bnk"));
  EXPECT_NE(Engine::PostEvent(Id("Play_Voice"), 0), InvalidPlayingId);
  BankId none = 0;
  EXPECT_EQ(Engine::LoadBank("Nothing.bnk", none), Result::FileNotFound);
}
