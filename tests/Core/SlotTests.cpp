// Slots: the one-provider rule, fallbacks, wrapping, and which slots the
// shipped game leaves empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameAreas.h"
#include "Support/WorldTest.h"
#include "ZOLTengine/Core/EngineSlots.h"
#include "ZOLTengine/Core/Slot.h"

namespace {
class SlotTest : public WorldTest {};
}  // namespace

TEST_F(SlotTest, OneProviderWhateverTheOrderOfTheInstallers) {
  Join::Slot<int(int)> slot("test", "double", Join::Need::Optional, [](int x) { return -x; });
  EXPECT_EQ(slot(4), -4) << "an empty slot answers its fallback";

  slot.Provide("First", [](int x) { return 2 * x; });
  testing::internal::CaptureStderr();
  slot.Provide("Second", [](int x) { return 3 * x; });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(slot(4), 8) << "a second provider is refused";
  EXPECT_EQ(slot.Provider(), "First");
  EXPECT_NE(err.find("\"test.double\" is provided by First; Second cannot provide it too"), std::string::npos) << err;

  slot.Wrap("Recorder", [](Join::Slot<int(int)>::Function inner) { return [inner](int x) { return inner(x) + 1; }; });
  EXPECT_EQ(slot(4), 9);
  EXPECT_EQ(slot.Provider(), "First+Recorder");

  Join::Slot<std::string()> bare("test", "bare", Join::Need::Optional);
  EXPECT_EQ(bare(), "") << "no fallback: a value-initialised answer";
}

TEST_F(SlotTest, TheWorldResetEmptiesEverySlotAndTheReportNamesTheShippedOnes) {
  Join::Slot<void()> needed("test", "needed", Join::Need::Shipped);
  Join::Slot<void()> optional("test", "optional", Join::Need::Optional);
  needed.Provide("Test", [] {});
  EXPECT_TRUE(needed.Filled());
  Join::EmptyAllSlots();
  EXPECT_FALSE(needed.Filled());

  std::ostringstream report;
  const int count = Join::ReportEmptyShippedSlots(report);
  EXPECT_NE(report.str().find("Nothing provides \"test.needed\""), std::string::npos);
  EXPECT_EQ(report.str().find("test.optional"), std::string::npos);
  EXPECT_EQ(count, static_cast<int>(Join::EmptyShippedSlots().size()));
}

// The slots the areas still to come will fill. The list may only shrink:
// a slot filled by a new area is struck off here, and a slot the shipped
// game needs that nothing fills fails this test.
TEST_F(SlotTest, TheShippedGameLeavesOnlyTheSlotsOfAreasStillToCome) {
  GetEngineSlots();
  InstallGameAreas();
  const std::vector<std::string> stillToCome = {};
  auto sorted = stillToCome;
  std::sort(sorted.begin(), sorted.end());
  // One name a line, so a failure shows the whole difference.
  const auto lines = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
  };
  EXPECT_EQ(lines(Join::EmptyShippedSlots()), lines(sorted));
}

// docs/architecture.md lists every slot with the area that provides it in
// the shipped game; the list is made from the registry here, so a slot
// added, removed or moved to another provider fails until the document
// says so too.
TEST_F(SlotTest, TheDocumentedSlotListIsTheShippedGames) {
  InstallGameAreas();
  // Grouped by the providing area, as the document reads.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const Join::SlotBase* slot : Join::AllSlots()) {
    const std::string full = slot->FullName();
    const std::size_t dot = full.find('.');
    const char* need = slot->GetNeed() == Join::Need::Shipped ? "shipped" : "optional";
    const std::string provider = slot->Provider().empty() ? "(fallback)" : slot->Provider();
    rows.emplace_back(provider + " " + full, "| " + full.substr(0, dot) + " | " + full.substr(dot + 1) + " | " + need +
                                                 " | " + provider + " |");
  }
  std::sort(rows.begin(), rows.end());
  std::string made;
  for (const auto& row : rows) made += row.second + "\n";

  std::ifstream file(std::string(TORVANE_SOURCE_DIR) + "/docs/architecture.md");
  ASSERT_TRUE(file);
  std::string documented;
  bool inList = false;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("| Table | Slot | Need | Provider |", 0) == 0) {
      inList = true;
      std::getline(file, line);  // the header's rule
      continue;
    }
    if (!inList) continue;
    if (line.rfind("|", 0) != 0) break;
    documented += line + "\n";
  }
  EXPECT_EQ(documented, made) << "docs/architecture.md's slot list, as the shipped game has it:\n" << made;
}
