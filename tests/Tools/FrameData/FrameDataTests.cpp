// The frame-data table in the fighter data's README is what the game does,
// and what the game does is what the two fighters were tuned for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "FrameDataTable.h"
#include "ReadmeSections.h"
#include "Support/WorldTest.h"

namespace {
class FrameDataTable : public WorldTest {};

std::string CommittedTable() {
  return FrameData::CommittedSection(FrameData::TableBegin, FrameData::TableEnd).value_or("");
}
// One measurement for all the tests: it plays a few thousand exchanges.
const std::vector<FrameData::MoveRow>& Rows() {
  static const std::vector<FrameData::MoveRow> rows = FrameData::MeasureAll();
  return rows;
}

std::string Name(const FrameData::MoveRow& row) { return row.attacker + " " + row.move + " against " + row.defender; }

const FrameData::MoveRow* Find(const std::string& attacker, const std::string& defender, const std::string& move) {
  for (const auto& row : Rows()) {
    if (row.attacker == attacker && row.defender == defender && row.move == move) return &row;
  }
  return nullptr;
}
}  // namespace

TEST_F(FrameDataTable, TheCommittedTableIsWhatTheGameMeasures) {
  const auto& rows = Rows();
  ASSERT_FALSE(rows.empty()) << "no fighter could be loaded";
  EXPECT_EQ(CommittedTable(), FrameData::FormatTable(rows))
      << "the fighters changed: run build/bin/FrameData --write from the repository root and commit the README";
}

// Pressed at the spacing it suits, every attack hits, and on its first active
// frame: the press is frame 1, the clip starts on the next tick and the boxes
// its last startup frame puts out meet the opponent one tick after that.
TEST_F(FrameDataTable, EveryAttackLandsOnItsFirstActiveFrame) {
  ASSERT_FALSE(Rows().empty());
  for (const auto& row : Rows()) {
    ASSERT_TRUE(row.firstActive.has_value()) << Name(row) << " never hits";
    EXPECT_EQ(*row.firstActive, row.startup + 2) << Name(row) << " from " << row.spacing;
  }
}

TEST_F(FrameDataTable, EveryCancelRouteConnectsOnHit) {
  for (const auto& row : Rows()) {
    for (const auto& route : row.cancels) EXPECT_TRUE(route.onHit.has_value()) << Name(row) << " into " << route.to;
  }
}

// Pressed at the delay the table gives, on hit and on block, the follow-up
// of every cancel route comes out as the move named (not another move of
// the same button) and makes the second connection.
TEST_F(FrameDataTable, EveryCancelRouteComesOutAsTheMoveNamed) {
  for (const auto& row : Rows()) {
    for (const auto& route : row.cancels) {
      for (const bool guarding : {false, true}) {
        const auto delay = guarding ? route.onBlock : route.onHit;
        if (!delay) continue;
        SCOPED_TRACE(Name(row) + " into " + route.to + " at " + std::to_string(*delay) + (guarding ? " on block" : ""));
        const auto connections =
            FrameData::Probe(row.attacker, row.defender, row.spacing, row.move, route.to, *delay, guarding);
        ASSERT_TRUE(connections.has_value());
        ASSERT_GE(connections->size(), 2u);
        EXPECT_EQ((*connections)[0].move, row.move);
        EXPECT_EQ((*connections)[1].move, route.to);
        EXPECT_EQ((*connections)[1].blocked, guarding);
      }
    }
  }
}

TEST_F(FrameDataTable, AProbeOfAnAttackTheFighterLacksFindsNothing) {
  EXPECT_FALSE(FrameData::Probe("Boxer", "Kickboxer", 200, "Teep").has_value());
  EXPECT_FALSE(FrameData::Probe("Boxer", "Kickboxer", 200, "Jab", "Teep", 3).has_value());
  EXPECT_FALSE(FrameData::Probe("Boxer", "Kickboxer", 200, "Idle").has_value());  // not an attack
  const auto jab = FrameData::Probe("Boxer", "Kickboxer", 200, "Jab");
  ASSERT_TRUE(jab.has_value());
  ASSERT_EQ(jab->size(), 1u);
  EXPECT_EQ(jab->front().move, "Jab");
}

// A blocked light or medium attack leaves the attacker within reach of its
// fastest move; a blocked heavy, and an unblockable taken on the grit
// guard, is open to at least one of the defender's moves.
TEST_F(FrameDataTable, BlocksKeepPressureOnNormalsAndPunishHeavies) {
  for (const auto& row : Rows()) {
    SCOPED_TRACE(Name(row));
    if (row.intensity == "heavy" || row.unblockable) {
      EXPECT_FALSE(row.punishedBy.empty()) << "safe when blocked";
      continue;
    }
    const FrameData::MoveRow* fastest = nullptr;
    for (const auto& other : Rows()) {
      if (other.attacker != row.attacker || other.defender != row.defender || !other.firstActive) continue;
      if (!fastest || *other.firstActive < *fastest->firstActive) fastest = &other;
    }
    ASSERT_TRUE(fastest && fastest->reach && row.distanceAfterBlock);
    EXPECT_LE(*row.distanceAfterBlock, *fastest->reach) << "out of reach of " << fastest->move;
  }
}

TEST_F(FrameDataTable, TheBlockingDummyBlocksEveryBlockableMoveWhereverItConnects) {
  for (const auto& row : Rows()) {
    if (row.unblockable) continue;
    std::string misses;
    for (const int d : row.dummyMisses) misses += " " + std::to_string(d);
    EXPECT_TRUE(row.dummyMisses.empty()) << Name(row) << " hits the dummy from" << misses;
  }
}

// The Boxer's two heavies differ: the uppercut comes out sooner and leaves
// more advantage on hit; the haymaker reaches much farther.
TEST_F(FrameDataTable, TheRisingUppercutIsTheQuickerHeavyThatPaysMoreOnHit) {
  for (const char* defender : {"Boxer", "Kickboxer"}) {
    SCOPED_TRACE(defender);
    const auto* uppercut = Find("Boxer", defender, "Rising Uppercut");
    const auto* haymaker = Find("Boxer", defender, "Haymaker");
    ASSERT_TRUE(uppercut && haymaker && uppercut->firstActive && haymaker->firstActive);
    ASSERT_TRUE(uppercut->onHit && haymaker->onHit && uppercut->reach && haymaker->reach);
    EXPECT_LT(*uppercut->firstActive, *haymaker->firstActive);
    EXPECT_GT(*uppercut->onHit, *haymaker->onHit);
    EXPECT_GT(*haymaker->reach, *uppercut->reach);
  }
}

// The two characters keep their identities: the Boxer is the quicker, the
// Kickboxer the longer, whichever of them defends.
TEST_F(FrameDataTable, TheBoxerIsQuickerAndTheKickboxerReachesFarther) {
  for (const char* defender : {"Boxer", "Kickboxer"}) {
    SCOPED_TRACE(defender);
    std::map<std::string, int> soonest;
    std::map<std::string, int> farthest;
    for (const auto& row : Rows()) {
      if (row.defender != defender || !row.firstActive || !row.reach) continue;
      soonest.try_emplace(row.attacker, *row.firstActive);
      soonest[row.attacker] = std::min(soonest[row.attacker], *row.firstActive);
      farthest[row.attacker] = std::max(farthest[row.attacker], *row.reach);
    }
    EXPECT_LT(soonest["Boxer"], soonest["Kickboxer"]);
    EXPECT_GT(farthest["Kickboxer"], farthest["Boxer"]);
  }
}
