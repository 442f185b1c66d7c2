// The frame-data table in the fighter data's README is what the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FrameDataTable.h"
#include "Support/WorldTest.h"

namespace {
class FrameDataTable : public WorldTest {};

std::string CommittedTable() {
  std::ifstream in("Assets/FighterData/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const auto begin = readme.find(FrameData::TableBegin);
  const auto end = readme.find(FrameData::TableEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
  const auto from = begin + std::string(FrameData::TableBegin).size() + 2;  // the line break and a blank line
  return readme.substr(from, end - from - 1);
}
}  // namespace

TEST_F(FrameDataTable, TheCommittedTableIsWhatTheGameMeasures) {
  const auto rows = FrameData::MeasureAll();
  ASSERT_FALSE(rows.empty()) << "no fighter could be loaded";
  EXPECT_EQ(CommittedTable(), FrameData::FormatTable(rows))
      << "the fighters changed: run build/bin/FrameData --write from the repository root and commit the README";
}
