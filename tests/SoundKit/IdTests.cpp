// Identifiers from names: 32-bit FNV-1 over the lower-cased name.
#include <gtest/gtest.h>

#include "SoundKit/SoundKit.h"

TEST(SoundKitIds, FnvOneVectorsAndTheGamesOwnNames) {
  struct Case {
    const char* name;
    std::uint32_t id;
  } cases[] = {
      {"", 2166136261u},                                             // the offset basis
      {"a", 0x050C5D7Eu},                                            // published FNV-1 vectors
      {"foobar", 0x31F0B262u}, {"volume", 2415836739u},              // the master-volume parameter
      {"Volume", 2415836739u},                                       // case does not matter
      {"VOLUME", 2415836739u}, {"Play_Music_Credits", 4121310008u},  // an event the game posts by number
      {"Menu", 2607556080u},                                         // the pause state group
      {"Light", 0x735CF023u},                                        // the hit-intensity switches
      {"Medium", 0xA9D28BB0u},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundKit::Engine::GetIDFromString(c.name), c.id) << c.name;
}

TEST(SoundKitIds, OnlyAsciiLettersAreFolded) {
  using SoundKit::Engine::GetIDFromString;
  EXPECT_NE(GetIDFromString("a_1"), GetIDFromString("a-1"));
  // Bytes above ASCII are hashed as they are.
  EXPECT_NE(GetIDFromString("\xC3\x89"), GetIDFromString("\xC3\xA9"));
}
