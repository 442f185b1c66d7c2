// Frame data measured by playing the fighters against each other in the
// headless fight harness: every attack of both fighters against both.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace FrameData {

// Whether a cancel route connects when the follow-up is pressed after the
// first move: the earliest delay (ticks after the first press) that lands
// on hit and on block; none when no delay does. An unblockable follow-up
// has no delay on block: a guard held back never blocks it.
struct CancelRoute {
  std::string to;
  bool unblockable = false;
  std::optional<int> onHit;
  std::optional<int> onBlock;
};

struct MoveRow {
  std::string attacker;
  std::string defender;
  std::string move;
  std::string input;
  bool unblockable = false;
  std::string intensity;           // "light", "medium" or "heavy"
  int startup = 0;                 // frames before the first active one, from the move's data
  std::optional<int> firstActive;  // earliest frame the hit lands on, the press being frame 1
  int spacing = 0;                 // the closest spacing it lands that soon from; the other columns are played there
  int total = 0;                   // frames of a whiff until the attacker can act again
  int damage = 0;
  std::optional<int> counterDamage;
  std::optional<int> onHit;  // frames of advantage: positive, the attacker acts first
  std::optional<int> onBlock;
  std::optional<int> onCounterHit;
  std::optional<int> reach;               // largest spacing (between the fighters' origins) that still hits
  std::optional<int> distanceAfterHit;    // spacing once both can act after a hit
  std::optional<int> distanceAfterBlock;  // spacing once both can act after a block
  std::vector<std::string> punishedBy;    // the defender's moves that punish a block
  std::vector<int> dummyMisses;           // spacings at which the always-block training dummy is hit
  std::vector<CancelRoute> cancels;
};

// One connection of a probe: the frame it lands on (the first press being
// frame 1), the attacker's move that made it and whether it was blocked.
struct Connection {
  int frame = 0;
  std::string move;
  bool blocked = false;
};

// One attack from `spacing` against a defender standing still (with
// `guarding`, holding back from a few frames before the attack lands, as
// the table's "on block" columns are played), with an optional follow-up
// pressed `delay` ticks after it: every connection it and the follow-up
// make. None when the attacker has no attack of either name (or a fighter
// cannot be built).
std::optional<std::vector<Connection>> Probe(const std::string& attacker, const std::string& defender, int spacing,
                                             const std::string& move, const std::string& followUp = "", int delay = 0,
                                             bool guarding = false);

// Plays every attack; the rows come fighter by fighter, in move-name order.
std::vector<MoveRow> MeasureAll();
// The rows as the Markdown table committed in Assets/FighterData/README.md,
// followed by the notes drawn from it (which move reaches farthest, which
// pushes farthest on hit).
std::string FormatTable(const std::vector<MoveRow>& rows);

// The README's generated section lies between these two lines.
inline constexpr const char* TableBegin = "<!-- frame data table: made by build/bin/FrameData, do not edit -->";
inline constexpr const char* TableEnd = "<!-- end of the frame data table -->";

}  // namespace FrameData
