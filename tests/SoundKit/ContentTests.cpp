// The game's own banks: every identifier the game posts, sets or switches
// has its entry, every named event plays, and the identifier header agrees.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Banks/BankParser.h"
#include "Media/Decoder.h"
#include "SoundKitTestSupport.h"

using namespace SoundKit;
using namespace SoundKitTest;

namespace {

// Relative to the working directory, so the tests have to run from the folder that holds Assets.
// The closing slash matters: file names are appended to it directly.
const char* const BankFolderPath = "Assets/Audio/Banks/";

// The sound window's reading of the header: names of the event section.
std::vector<std::pair<std::string, std::uint32_t>> HeaderEvents() {
  std::ifstream in(std::string(BankFolderPath) + "Wwise_IDs.h");
  std::vector<std::pair<std::string, std::uint32_t>> out;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    // The section name is expected on both the opening and the closing line of the namespace. Each
    // match flips the flag, so a closing line without the name would leave later sections counted
    // as events.
    const bool marker = line.size() > 15 && line.find("namespace EVENTS") != std::string::npos;
    if (marker) {
      inside = !inside;
      continue;
    }
    if (!inside || line.find('{') != std::string::npos || line.find('}') != std::string::npos) continue;
    const auto at = line.find("AkUniqueID");
    const auto eq = line.find(" = ");
    if (at == std::string::npos || eq == std::string::npos) continue;
    // "AkUniqueID" and the space after it take 11 characters, and " = " takes 3. From "AkUniqueID
    // Play_KO = 7U;" this gives "Play_KO" and 7: stoul reads decimal digits and stops at the first
    // other character.
    out.emplace_back(line.substr(at + 11, eq - (at + 11)), std::stoul(line.substr(eq + 3)));
  }
  return out;
}

class SoundKitContent : public testing::Test {
 protected:
  // The base path and language are set after the start, since a stopped kit refuses both, and
  // before LoadBank, so that the banks are looked up with them in place. The load results are
  // stored, not asserted, so that one test reports on them.
  void SetUp() override {
    testing::internal::CaptureStderr();
    started = StartKit(Engine::Output::Loopback);
    FileDevice& device = TestDevice();
    device.SetBasePath(BankFolderPath);
    Stream::SetCurrentLanguage("English(US)");
    BankId bank = 0;
    initResult = Engine::LoadBank("Init.bnk", bank);
    mainResult = Engine::LoadBank("Main.bnk", bank);
    messages = testing::internal::GetCapturedStderr();
    const GameObjectId listener = 0;
    Engine::RegisterGameObj(listener, "Default Listener");
    Engine::SetDefaultListeners(&listener, 1);
    Engine::RegisterGameObj(1, "Universal Emitter");
    Engine::SetRTPCValue(2415836739u, 99.0f, 0, 0, Curve::Linear);
  }
  void TearDown() override { StopKit(); }

  bool started = false;
  Result initResult = Result::Fail, mainResult = Result::Fail;
  std::string messages;
};

}  // namespace

// The capture in SetUp covers the kit's start as well as both loads, so a single warning from any
// of them fails this test.
TEST_F(SoundKitContent, BothBanksLoadWithoutAWord) {
  ASSERT_TRUE(started);
  EXPECT_EQ(initResult, Result::Success);
  EXPECT_EQ(mainResult, Result::Success);
  EXPECT_EQ(messages, "");
}

TEST_F(SoundKitContent, EveryIdentifierTheGamePostsHasAnEvent) {
  const std::uint32_t posted[] = {
      0x67712521,              // round timer warning
      0x1D8BC48F,              // menu selection moved
      2236734574, 1357484874,  // pause menu opened, pause or training menu closed
      1280292101, 2747771117, 3152554426, 4121310008, 2212559722, 4047706169, 2573200772,  // scene changes
      842138733,  3220824256,                                                              // win screens
      0x83E0FB6A, 0xF1431839, 0xBBE829BA, 0xF7CED5EB,                          // HUD hidden; match record reset
      0x1B27793B, 0x5A9B7897, 0xF6CE1EBF,                                      // game flow
      1566693136, 2175797879,                                                  // title prompt, fight set-up
      0x904FDA25, 0x0EFA12B1, 0xE22F4ECF, 0xFAFA614F,                          // death, grit guard
      0xE175FEA4, 0x89AE1E93, 0xC1C00CB0, 0xACE2BB89, 0xAD0D3465, 0xE7C525CE,  // blocks and hits
  };
  // EXPECT keeps the loop going, so one run lists all the ids without an event. No audio is
  // rendered between the posts; a single RenderAudio follows them.
  for (std::uint32_t id : posted) EXPECT_NE(Engine::PostEvent(id, 0), InvalidPlayingId) << id;
  EXPECT_EQ(Engine::RenderAudio(true), Result::Success);
}

TEST_F(SoundKitContent, EveryStateSwitchAndParameterTheGameSetsExists) {
  EXPECT_EQ(Engine::SetState(3573931707u, 979470758u), Result::Success);
  EXPECT_EQ(Engine::SetState(2607556080u, 3072142513u), Result::Success);
  EXPECT_EQ(Engine::SetState(2607556080u, 3012222945u), Result::Success);
  EXPECT_EQ(Engine::SetSwitch(0x930C3049u, 0xA9D28BB0u, 0), Result::Success);
  EXPECT_EQ(Engine::SetSwitch(0x930C3049u, 0x735CF023u, 0), Result::Success);
  for (float v : {0.0f, 25.0f, 50.0f, 75.0f, 99.0f})
    EXPECT_EQ(Engine::SetRTPCValue(2415836739u, v, 0, 0, Curve::Linear), Result::Success);
}

TEST_F(SoundKitContent, TheHeaderListsTheNamedEventsAndEachOneIsHeard) {
  const auto events = HeaderEvents();
  const char* required[] = {"Play_Menu_Move",
                            "Play_Menu_Accept",
                            "Play_Menu_Back",
                            "Play_Menu_Open",
                            "Play_Menu_Close",
                            "Play_Title_Prompt",
                            "Play_Countdown",
                            "Play_Round_Start",
                            "Play_Timer_Warning",
                            "Play_Hit_Light_Boxer",
                            "Play_Hit_Medium_Boxer",
                            "Play_Hit_Heavy_Boxer",
                            "Play_Hit_Light_Kickboxer",
                            "Play_Hit_Medium_Kickboxer",
                            "Play_Hit_Heavy_Kickboxer",
                            "Play_Block_Boxer",
                            "Play_Block_Kickboxer",
                            "Play_GritGuard_Start",
                            "Play_GritGuard_Block",
                            "Play_GritGuard_Exhaust",
                            "Play_Guard_Break",
                            "Play_KO",
                            "Play_Swing_Light",
                            "Play_Swing_Medium",
                            "Play_Swing_Heavy",
                            "Play_Kick_Swing_Light",
                            "Play_Kick_Swing_Medium",
                            "Play_Kick_Swing_Heavy",
                            "Play_Boxer_Effort",
                            "Play_Kickboxer_Effort",
                            "Play_Unblockable_Warning",
                            "Play_Body_Fall",
                            "Play_Win",
                            "Play_Music_MainMenu",
                            "Play_Music_Fight",
                            "Stop_Music"};
  // HeaderEvents returns an empty list when the header cannot be read. The loop over events would
  // then check nothing, and it is these required names that make the test fail.
  for (const char* name : required)
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.first == name; })) << name;
  for (const auto& [name, id] : events) {
    SCOPED_TRACE(name);
    // Ties the header to the engine's hash: a name changed without its number, or the other way
    // round, is caught here.
    EXPECT_EQ(Engine::GetIDFromString(name), id);
    ASSERT_NE(Engine::PostEvent(id, 0), InvalidPlayingId);
    Engine::RenderAudio(true);
    const float level = Rms(Render(Engine::LoopbackSampleRate / 4));
    // Stop events are not expected to be heard, so their level is not checked; they have still
    // been posted and rendered.
    if (name.rfind("Stop_", 0) == 0) continue;
    EXPECT_GT(level, 0.01f);
    // Let it end (or stop it) so the next event is heard on its own.
    Engine::PostEvent(Engine::GetIDFromString("Stop_Music"), 0);
    Engine::RenderAudio(true);
    // These four seconds, after the quarter second already measured, are the time a sound has to
    // end. A longer one would run on into the next event's level and could hide that the next
    // event is silent.
    Render(Engine::LoopbackSampleRate * 4);
  }
}

TEST(SoundKitContentMedia, MediaAreSmallMonoAndTheMusicLoopsJoinCleanly) {
  std::uintmax_t bytes = 0;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(BankFolderPath) + "Media")) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    bytes += entry.file_size();
    ++files;
    Media::Pcm pcm;
    std::string error;
    ASSERT_TRUE(Media::DecodeFile(path, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 22050);
    if (entry.path().filename().string().rfind("music_", 0) == 0) {
      // The last sample runs on into the first without a jump.
      EXPECT_LT(std::abs(pcm.samples.back() - pcm.samples.front()), 600);
      EXPECT_GE(pcm.samples.size(), 22050u * 4);
    }
  }
  // Guards against an almost empty folder, for which the checks per file and the 5 MiB limit on
  // the total would hold with next to nothing tested.
  EXPECT_GT(files, 20);
  EXPECT_LT(bytes, 5u * 1024 * 1024);
}

TEST_F(SoundKitContent, MusicFollowsTheScenesAndHidingTheHudSilencesIt) {
  // Renders what was posted, throws away a tenth of a second so that a sound just stopped does not
  // count, and measures only the fifth of a second after it.
  auto level = [] {
    Engine::RenderAudio(true);
    Render(Engine::LoopbackSampleRate / 10);
    return Rms(Render(Engine::LoopbackSampleRate / 5));
  };
  Engine::PostEvent(1566693136u, 0);  // title: menu music
  EXPECT_GT(level(), 0.01f);
  Engine::PostEvent(3152554426u, 0);  // into the credits
  Engine::PostEvent(4121310008u, 0);
  EXPECT_GT(level(), 0.01f);
  Engine::PostEvent(2212559722u, 0);  // out of the credits: the menu music again
  EXPECT_GT(level(), 0.01f);
  for (std::uint32_t id : {0x83E0FB6Au, 0xF1431839u, 0xBBE829BAu, 0xF7CED5EBu}) Engine::PostEvent(id, 0);
  // Exactly zero, not merely quiet: the music must have died away completely within the tenth of a
  // second that level() discards.
  EXPECT_EQ(level(), 0.0f);
  Engine::PostEvent(0xF6CE1EBFu, 0);  // a match: fight music, stopped by the win scene
  EXPECT_GT(level(), 0.01f);
  Engine::PostEvent(4047706169u, 0);
  EXPECT_EQ(level(), 0.0f);
}

TEST_F(SoundKitContent, EverySoundTheFighterDataNamesHasAnEvent) {
  // Frame events name their sounds: "WwiseEvent": ["Play_Swing_Light"].
  const std::regex wwiseEvent(R"re("WwiseEvent"\s*:\s*\[\s*"([^"]+)")re");
  std::set<std::string> names;
  std::error_code ec;
  // With the error code passed in, a missing folder gives an empty range and no exception; the set
  // then stays empty and the final loop posts nothing.
  for (const auto& entry : std::filesystem::directory_iterator("Assets/FighterData", ec)) {
    if (entry.path().extension() != ".fd") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // Must be a named string: the regex iterators point into it, so iterating over the temporary
    // from text.str() would leave them dangling.
    const std::string body = text.str();
    // Only the first name of each list is captured: ["A", "B"] adds A.
    for (std::sregex_iterator it(body.begin(), body.end(), wwiseEvent), end; it != end; ++it)
      names.insert((*it)[1].str());
  }
  for (const auto& name : names)
    EXPECT_NE(Engine::PostEvent(Engine::GetIDFromString(name), 0), InvalidPlayingId) << name;
}

// A truncated Main.bnk or Init.bnk said nothing until its events failed.
TEST(SoundKitShippedBanks, EitherBankCutShortAnywhereSaysSo) {
  for (const char* name : {"Init.bnk", "Main.bnk"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(BankFolderPath) + name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable file gives an empty text and stops here, before the cut positions are worked
    // out from its size.
    ASSERT_GT(text.size(), 100u);
    EXPECT_TRUE(Banks::ParseBank(text, name).messages.empty());
    // Cut mid-line, at a line's end, and just before the last line.
    const std::size_t lineEnd = text.find('\n', text.size() / 3) + 1;
    // The second cut leaves whole lines and the third takes away just the last one, so what
    // remains can look like a shorter but complete bank; only the absent end line gives it away.
    for (std::size_t cut : {text.size() / 2, lineEnd, text.rfind("end")}) {
      const auto messages = Banks::ParseBank(text.substr(0, cut), name).messages;
      bool said = false;
      // A cut in mid-line can also bring a message about the broken line, so all messages are
      // searched instead of expecting just one.
      for (const std::string& m : messages) {
        said = said || (m.find("bank \"" + std::string(name) + "\" has no \"end\" line") != std::string::npos &&
                        m.find("cut short") != std::string::npos);
      }
      EXPECT_TRUE(said) << "cut at " << cut << " of " << text.size();
    }
  }
}
