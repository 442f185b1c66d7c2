// Move-list panels: a navy card with the character's name and one row per
// move, its input on the left and its name on the right.
#include "MoveLists.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "Canvas.h"
#include "Text.h"

namespace ArtGen::Flow {

namespace {

// Turns fighter data files into move-list pictures. GenerateMoveLists finds the files,
// MoveListRows picks the moves a player can enter and has RowOf word them, and DrawPanel lays the
// rows out on a card. The rows carry finished text, so drawing needs no knowledge of the data
// format. MoveListRows uses neither the font nor the output folder, while DrawPanel needs the font
// opened first.
constexpr int PanelWidth = 460;
constexpr int PanelHeight = 600;

// Several requirements share a word, for instance "DownOrDownBackward" and "AnyDown" both read
// "down". Anything not listed, including "Any", gives an empty string, which RowOf takes as no
// direction to show.
std::string StickWord(const std::string& stick) {
  if (stick == "Forward" || stick == "AnyForward") return "forward";
  if (stick == "Backward" || stick == "AnyBackward") return "back";
  if (stick == "Down" || stick == "AnyDown" || stick == "DownOrDownBackward") return "down";
  if (stick == "DownForward") return "down-forward";
  if (stick == "DownBackward") return "down-back";
  if (stick == "Up" || stick == "AnyUp") return "up";
  if (stick == "UpForward") return "up-forward";
  if (stick == "UpBackward") return "up-back";
  return "";
}

// Searches the whole move depth first, since hits may be nested at any level. Just the first
// element of a "HitType" array counts, and the test for an empty array must come before it is
// read.
bool HasUnblockableHit(const nlohmann::ordered_json& node) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "HitType" && value.is_array() && !value.empty() && value[0] == "Unblockable") return true;
      if (HasUnblockableHit(value)) return true;
    }
  } else if (node.is_array()) {
    for (const auto& value : node)
      if (HasUnblockableHit(value)) return true;
  }
  return false;
}

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values, and a plain char may be negative, hence the
  // cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

MoveListRow RowOf(const std::string& name, const nlohmann::ordered_json& move) {
  MoveListRow row;
  const std::string button = move.value("ButtonReqs", std::string("None"));
  const std::string stick = StickWord(move.value("StickReqs", std::string("Any")));
  // "DownForward" with button C gives "down-forward + C"; a move without a direction shows the
  // button alone.
  row.input = stick.empty() ? button : stick + " + " + button;
  row.name = name;
  if (HasUnblockableHit(move)) {
    row.note = "UNBLOCKABLE";
  }
  if (move.contains("ResourceReqs") && move["ResourceReqs"].is_number()) {
    // The cost is cut to a whole number, so 25.5 is shown as 25. A move with both notes reads
    // "UNBLOCKABLE, 25 STAMINA".
    const int cost = static_cast<int>(move["ResourceReqs"].get<double>());
    row.note += (row.note.empty() ? "" : ", ") + std::to_string(cost) + " STAMINA";
  }
  return row;
}

// Draws `text` with its left end at x.
void DrawLeft(Image& img, const std::string& text, int size, float x, float cy, const TextStyle& style) {
  // DrawText centres on x, so half the measured width is added. The width must be measured with
  // the style's own tracking to keep the edge in line.
  DrawText(img, text, size, x + TextWidth(text, size, style.tracking) * 0.5f, cy, style);
}

// The mirror of DrawLeft: `x` is where the text ends.
void DrawRight(Image& img, const std::string& text, int size, float x, float cy, const TextStyle& style) {
  DrawText(img, text, size, x - TextWidth(text, size, style.tracking) * 0.5f, cy, style);
}

// Both players get the same rows; `player` changes the lean of the title strip and the caption.
Image DrawPanel(const std::string& character, int player, const std::vector<MoveListRow>& rows) {
  const float w = PanelWidth, h = PanelHeight;
  Image img(PanelWidth, PanelHeight);
  Style card;
  card.outlinePx = 5;
  card.shader = [h](float, float y) { return Mix(Ink::NavyLight, Ink::NavyDeep, y / h); };
  Paint(img, RoundBox(w * 0.5f, h * 0.5f, w * 0.5f - 6, h * 0.5f - 6, 18), card);
  // The title strip leans toward the middle of the screen.
  const float lean = player == 1 ? 24.0f : -24.0f;
  // For player 1 the strip runs from 46 to 438 at the top and 22 to 414 at the bottom; for player
  // 2 those two spans are swapped.
  Style strip;
  strip.outlinePx = 4;
  strip.shader = [](float, float y) { return Mix(Ink::Gold, Ink::Orange, y / 90.0f); };
  Paint(img,
        Polygon({{22 + std::max(lean, 0.0f), 20},
                 {w - 22 + std::min(lean, 0.0f), 20},
                 {w - 22 - std::max(lean, 0.0f), 92},
                 {22 - std::min(lean, 0.0f), 92}}),
        strip);
  TextStyle title;
  title.fill = Ink::Navy;
  title.tracking = 3;
  DrawText(img, Upper(character), FitSize(Upper(character), 58, PanelWidth - 120, 3.0f), w * 0.5f, 56, title);

  TextStyle caption;
  caption.fill = Ink::Amber;
  caption.tracking = 2;
  DrawText(img, "PLAYER " + std::to_string(player) + "  -  MOVES", 26, w * 0.5f, 118, caption);

  TextStyle input;
  input.fill = Ink::Gold;
  input.outline = Ink::Outline;
  input.outlinePx = 2;
  TextStyle name;
  name.fill = Ink::OffWhite;
  name.outline = Ink::Outline;
  name.outlinePx = 2;
  TextStyle note;
  note.fill = Ink::Ember;
  note.tracking = 1;

  const float top = 150, bottom = h - 24;
  // The rows share 426 pixels. Up to eight get the full 48 each, while twelve shrink to 35.5. An
  // empty list takes 0 to avoid dividing by zero.
  const float rowHeight = rows.empty() ? 0.0f : std::min(48.0f, (bottom - top) / static_cast<float>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MoveListRow& row = rows[i];
    // The half places the centre within the row: at full height the first row is centred at 174.
    const float cy = top + rowHeight * (static_cast<float>(i) + 0.5f);
    if (i % 2 == 0)
      Paint(img, RoundBox(w * 0.5f, cy, w * 0.5f - 24, rowHeight * 0.5f - 2, 6), WithAlpha(Ink::Navy, 0.7f));
    const std::string text = Upper(row.input);
    // A row with a note lifts its input and name by 7 pixels to make space for the note below. The
    // width limits of 150 and 230 share the 380 pixels between the margins: the input may reach x
    // 190, where the longest name begins.
    DrawLeft(img, text, FitSize(text, 26, 150), 40, row.note.empty() ? cy : cy - 7, input);
    DrawRight(img, Upper(row.name), FitSize(Upper(row.name), 28, 230), w - 40, row.note.empty() ? cy : cy - 7, name);
    if (!row.note.empty()) DrawRight(img, row.note, 15, w - 40, cy + 13, note);
  }
  return img;
}

}  // namespace

// Picks the moves to print and puts the guard after the attacks; within the attacks the order of
// the file is kept. Data without a "Moves" object gives an empty list, not an error.
std::vector<MoveListRow> MoveListRows(const nlohmann::ordered_json& fighterData) {
  std::vector<MoveListRow> attacks, guards;
  if (!fighterData.contains("Moves") || !fighterData["Moves"].is_object()) return attacks;
  for (const auto& [name, move] : fighterData["Moves"].items()) {
    // A move that names no button cannot be entered directly by the player and gets no row.
    if (!move.is_object() || move.value("ButtonReqs", std::string("None")) == "None") continue;
    // A negative priority hides a move; a missing one counts as 0 and stays.
    if (move.value("InputPriority", 0) < 0) continue;
    if (move.value("IsAttack", false)) {
      attacks.push_back(RowOf(name, move));
    } else if (name == "GGBegin") {
      // The guard gets a readable name in place of its data key, and its input is replaced as a
      // whole, so a stick direction would not be shown.
      MoveListRow row = RowOf("Grit Guard", move);
      row.input = move.value("ButtonReqs", std::string("C")) + " (hold)";
      guards.push_back(row);
    }
  }
  attacks.insert(attacks.end(), guards.begin(), guards.end());
  return attacks;
}

void GenerateMoveLists(const std::filesystem::path& texturesRoot, const std::filesystem::path& fighterDataFolder) {
  const std::filesystem::path font = texturesRoot.parent_path() / "Fonts" / "BebasNeue-Regular.ttf";
  if (!OpenFont(font.string())) throw std::runtime_error("cannot open font " + font.string());
  SetOutputRoot(texturesRoot.string());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(fighterDataFolder))
    if (entry.path().extension() == ".fd") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the textures come out in the same order on each
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    const auto data = nlohmann::ordered_json::parse(in, nullptr, false);
    // Also catches a file that could not be opened, since an empty stream does not parse either.
    if (data.is_discarded()) throw std::runtime_error("cannot read fighter data " + file.string());
    const std::string character = file.stem().string();
    const auto rows = MoveListRows(data);
    // "Boxer.fd" would become "MoveList/BoxerP1" and "MoveList/BoxerP2".
    for (int player = 1; player <= 2; ++player)
      Save("MoveList/" + character + "P" + std::to_string(player), DrawPanel(character, player, rows));
  }
  CloseFont();
}

}  // namespace ArtGen::Flow
