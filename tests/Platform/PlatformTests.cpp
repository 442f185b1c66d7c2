// The platform layer: user folder, timer comparison and the random generator.
#include <gtest/gtest.h>

#include <set>

#include "Platform/Random.h"
#include "Platform/Timer.h"
#include "Platform/UserFolder.h"
#include "Support/TempHome.h"

// Checks the platform helpers against a temporary home: where the user folder lands, how tick
// counts compare and whether random runs repeat. The folder test changes environment variables as
// it goes, so its steps depend on their order.
TEST(Platform, UserFolderFollowsDocumentsAndIsCreated) {
  TempHome home;
  auto folder = Platform::GetUserFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, home.Root() / "Documents" / "Tarvix" / "Torvane");
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  // An explicit documents directory wins over the one under the home folder.
  setenv("XDG_DOCUMENTS_DIR", (home.Root() / "Dokumente").c_str(), 1);
  EXPECT_EQ(*Platform::GetUserFolder(), home.Root() / "Dokumente" / "Tarvix" / "Torvane");
  unsetenv("XDG_DOCUMENTS_DIR");
  // With neither variable left there is no folder to derive, so the result is empty and an error
  // is printed.
  unsetenv("HOME");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Platform::GetUserFolder());
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Error: ", 0), 0u);
}

TEST(Platform, TimerComparesAcrossTheWrap) {
  EXPECT_TRUE(Platform::TimeReached(100, 100));
  EXPECT_FALSE(Platform::TimeReached(99, 100));
  // Counted modulo 2^32, 5 lies 21 ticks after 0xFFFFFFF0, so a plain comparison would get this
  // wrong.
  EXPECT_TRUE(Platform::TimeReached(5, 0xFFFFFFF0u)) << "just after the wrap";
  EXPECT_FALSE(Platform::TimeReached(0xFFFFFFF0u, 5));
}

TEST(Platform, RandomIsSeededAndInRange) {
  Platform::Srand(1234);
  std::vector<int> first;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Platform::Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, Platform::RandMax);
    first.push_back(v);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 1500u);
  // The same seed must reproduce all 2000 values in order.
  Platform::Srand(1234);
  for (int v : first) ASSERT_EQ(Platform::Rand(), v);
}
