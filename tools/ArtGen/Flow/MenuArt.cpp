// Menu labels, the menu panel, the how-to-play pages and the credits roll.
#include "MenuArt.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "Labels.h"
#include "Text.h"
#include "TrainingArt.h"

namespace ArtGen::Flow {
namespace {

// Draws the pictures for the menus, the help pages, the title prompts and the credits.
// GenerateMenuArt loads the default settings, opens the font and sets the output root, and after
// that runs the painters, which depend on the font and root being ready. Bindings travel from the
// settings through Binding, which checks them, to KeyName or PadName, which turn the codes into
// printed words. The painters then measure, place and save the result, so a changed default
// binding shows up when the art is generated again.
constexpr int kW = 1280, kH = 720;

// `outline` also sets how far the shadow drops: 4 gives a 4-pixel outline and a 4-pixel drop,
// while 0 gives neither. The tracking of 2 is relied on by TitlePrompts when it measures its
// words.
TextStyle Lettering(RGBA fill, float outline) {
  TextStyle t;
  t.fill = fill;
  t.outlinePx = outline;
  t.shadow = WithAlpha(Ink::NavyDeep, 0.85f);
  t.shadowDy = outline;
  t.tracking = 2;
  return t;
}

// A translucent navy board with an amber rim, for menus and dialogs.
void Panel() {
  Image img(800, 600);
  Style body;
  body.outlinePx = 6;
  body.outline = Ink::Amber;
  body.shader = [](float, float y) { return WithAlpha(Mix(Ink::NavyLight, Ink::NavyDeep, y / 600.0f), 0.92f); };
  Paint(img, RoundBox(400, 300, 388, 288, 28), body);
  // Subtracting a box 4 pixels smaller on each side leaves a thin line just inside the rim.
  Paint(img, Subtract(RoundBox(400, 300, 370, 270, 20), RoundBox(400, 300, 366, 266, 18)), WithAlpha(Ink::Slate, 0.9f));
  Save("Menus/Panel", img);

  // The pause menu's board: taller, with its title band.
  Image pause(560, 680);
  Paint(pause, RoundBox(280, 340, 268, 328, 28), body);
  // The band covers y 30 to 110, and the word below is centred on the same point; move them
  // together.
  Paint(pause, RoundBox(280, 70, 230, 40, 14), Ink::Amber, 4);
  DrawText(pause, "PAUSED", 60, 280, 70, Lettering(Ink::Navy, 0));
  Save("PauseMenu/Panel", pause);

  // The credits scene's backdrop behind the roll.
  Image backdrop(kW, kH);
  FillVertical(backdrop, Ink::Navy, Ink::NavyDeep);
  // Uses the same stripe geometry as PageBase, a little stronger, so the credits and the help
  // pages look alike.
  Stripes(backdrop, WithAlpha(Ink::NavyLight, 0.35f), 120, 30, 60);
  Save("Credits/Backdrop", backdrop);
}

// GLFW's key codes as the keyboard page names them.
std::string KeyName(int code) {
  // Built once, on the first call. Codes in this table win over the ranges tested below.
  static const std::map<int, std::string> names = {
      {32, "SPACE"},    {256, "ESC"},    {257, "ENTER"},   {258, "TAB"},    {259, "BACKSPACE"},
      {262, "RIGHT"},   {263, "LEFT"},   {264, "DOWN"},    {265, "UP"},     {335, "NUM ENTER"},
      {340, "L SHIFT"}, {341, "L CTRL"}, {344, "R SHIFT"}, {345, "R CTRL"}, {334, "NUM +"},
      {333, "NUM -"},   {332, "NUM *"},  {331, "NUM /"},   {330, "NUM ."}};
  if (const auto it = names.find(code); it != names.end()) return it->second;
  // GLFW gives letters and digits their ASCII codes, so 65 becomes "A" without a table entry.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
  // The ten keypad digits are consecutive: 325 reads "NUM 5".
  if (code >= 320 && code <= 329) return "NUM " + std::to_string(code - 320);
  // A key without a name still gets a readable entry, such as "KEY 290".
  return "KEY " + std::to_string(code);
}

// GLFW's gamepad buttons as the pad page names them.
std::string PadName(int button) {
  // The position in the array is the GLFW button number, from 0 for A to 14 for D-PAD LEFT, so
  // entries cannot be reordered.
  static const char* names[] = {"A",     "B",  "X",  "Y",        "LB",          "RB",         "BACK",      "START",
                                "GUIDE", "L3", "R3", "D-PAD UP", "D-PAD RIGHT", "D-PAD DOWN", "D-PAD LEFT"};
  // Checks both ends, as the number comes from a settings file: 15 or -1 falls through to the
  // numbered text instead of reading outside the array.
  if (button >= 0 && button < static_cast<int>(std::size(names))) return names[button];
  return "BUTTON " + std::to_string(button);
}

// Ties a settings key to the text printed for it. The prefix for the device or player is added by
// HowToPlayPages.
struct Action {
  const char* key;   // the binding's suffix in the settings file
  const char* role;  // what the player reads
};
// The order here is the order of the rows. BindingColumn looks up the role by row index, so its
// key list must be built by walking this array. Eleven rows end at y 612; a twelfth would sit at
// 652, with its box reaching 668, close to the footer centred at 680.
const Action kActions[] = {{"UP", "UP"},        {"DOWN", "DOWN / CROUCH"},    {"LEFT", "LEFT"},
                           {"RIGHT", "RIGHT"},  {"A", "LIGHT ATTACK"},        {"B", "MEDIUM ATTACK"},
                           {"C", "GRIT GUARD"}, {"D", "HEAVY ATTACK / BACK"}, {"SELECT", "CONFIRM"},
                           {"PAUSE", "PAUSE"},  {"RESET", "TRAINING RESET"}};

// Stops the run when a binding is absent, and equally when it is there but not an integer, such as
// the text "65". Otherwise a help page could be written with a wrong key on it.
int Binding(const nlohmann::json& settings, const std::string& key) {
  const auto it = settings.find(key);
  if (it == settings.end() || !it->is_number_integer()) throw std::runtime_error("DefaultSettings.json lacks " + key);
  return it->get<int>();
}

// Gives the help pages their common ground. The title and its rule end above y 120, which leaves
// the space for the column headings at 160.
Image PageBase(const std::string& title) {
  Image img(kW, kH);
  FillVertical(img, Ink::Navy, Ink::NavyDeep);
  Stripes(img, WithAlpha(Ink::NavyLight, 0.3f), 120, 30, 60);
  DrawText(img, title, 72, kW * 0.5f, 62, Lettering(Ink::Gold, 4));
  Paint(img, RoundBox(kW * 0.5f, 112, 420, 3, 2), Ink::Amber);
  return img;
}

// The wording relies on the roles in kActions, where the heavy attack doubles as back and SELECT
// reads as confirm; keep the two in step.
void Footer(Image& img) {
  TextStyle t;
  t.fill = Ink::OffWhite;
  t.tracking = 1;
  DrawText(img, "HOLD BACK TO BLOCK  -  MENUS: CONFIRM TO CHOOSE, HEAVY ATTACK TO GO BACK", 28, kW * 0.5f, 680, t);
}

// One column of role and binding rows.
void BindingColumn(Image& img, float cx, const std::string& heading, const std::vector<std::string>& keys) {
  DrawText(img, heading, 44, cx, 160, Lettering(Ink::Amber, 3));
  TextStyle role;
  role.fill = {196, 200, 214, 255};
  role.tracking = 1;
  TextStyle key;
  key.fill = Ink::OffWhite;
  key.tracking = 1;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Rows are 40 pixels apart: the first is at 212, the fifth at 372.
    const float y = 212 + i * 40.0f;
    DrawText(img, kActions[i].role, 26, cx - 130, y, role);
    // The key's box runs from 40 to 240 pixels right of `cx`, with its text at the same centre.
    // Roles are centred 130 pixels to the left of `cx`.
    Paint(img, RoundBox(cx + 140, y, 100, 16, 6), WithAlpha(Ink::NavyLight, 0.9f), 2, Ink::Slate);
    DrawText(img, keys[i], 24, cx + 140, y, key);
  }
}

void HowToPlayPages(const nlohmann::json& settings) {
  Image keyboard = PageBase("HOW TO PLAY - KEYBOARD");
  for (int player = 0; player < 2; ++player) {
    std::vector<std::string> keys;
    // UP is read from "Saved_UP" for the first player and "P2Board_UP" for the second. One operand
    // has to be a std::string, since two C strings cannot be joined with +.
    for (const Action& a : kActions)
      keys.push_back(KeyName(Binding(settings, (player ? "P2Board_" : "Saved_") + std::string(a.key))));
    // 320 and 960 are the centres of the left and right halves of the 1280-pixel page.
    BindingColumn(keyboard, player ? 960.0f : 320.0f, player ? "PLAYER 2" : "PLAYER 1", keys);
  }
  Footer(keyboard);
  Save("HowToPlay/Keyboard", keyboard);

  Image pad = PageBase("HOW TO PLAY - GAMEPAD");
  std::vector<std::string> buttons;
  // Both players share the "Gamepad_" bindings, hence the single column in the middle.
  for (const Action& a : kActions) buttons.push_back(PadName(Binding(settings, "Gamepad_" + std::string(a.key))));
  BindingColumn(pad, kW * 0.5f, "EITHER PLAYER", buttons);
  Footer(pad);
  Save("HowToPlay/Controller", pad);
}

// The roll that slides up the credits scene: the team, then the libraries
// the game is built on with their licences.
void CreditsRoll() {
  // One row of the roll. An empty text draws nothing but still takes up its size, which makes it a
  // spacer.
  struct Line {
    const char* text;
    int size;
    RGBA colour;
  };
  const RGBA head = Ink::Amber, body = Ink::OffWhite, small = {196, 200, 214, 255};
  const Line lines[] = {
      {"TORVANE", 120, Ink::Gold},
      {"MADE BY THE TORVANE TEAM", 44, body},
      {"", 30, body},
      {"GAME DESIGN", 34, head},
      {"THE TORVANE TEAM", 44, body},
      {"ENGINE (ZOLTENGINE)", 34, head},
      {"THE TORVANE TEAM", 44, body},
      {"FIGHTERS, ART AND ANIMATION", 34, head},
      {"THE TORVANE TEAM", 44, body},
      {"SOUND AND MUSIC", 34, head},
      {"THE TORVANE TEAM", 44, body},
      {"", 30, body},
      {"BUILT WITH", 48, Ink::Gold},
      {"GLFW - ZLIB LICENSE", 34, small},
      {"DEAR IMGUI - MIT LICENSE", 34, small},
      {"NLOHMANN JSON - MIT LICENSE", 34, small},
      {"RAPIDJSON - MIT LICENSE", 34, small},
      {"STB IMAGE - MIT LICENSE / PUBLIC DOMAIN", 34, small},
      {"FREETYPE - FREETYPE LICENSE", 34, small},
      {"GLM - MIT LICENSE", 34, small},
      {"OPENAL SOFT - LGPL 2.1", 34, small},
      {"LIBSNDFILE - LGPL 2.1", 34, small},
      {"BEBAS NEUE FONT - SIL OPEN FONT LICENSE 1.1", 34, small},
      {"", 30, body},
      {"TESTED WITH", 48, Ink::Gold},
      {"GOOGLETEST - BSD 3-CLAUSE LICENSE", 34, small},
      {"GOOGLE BENCHMARK - APACHE LICENSE 2.0", 34, small},
      {"MESA AND XVFB - MIT LICENSE", 34, small},
      {"", 30, body},
      {"THANK YOU FOR PLAYING", 56, Ink::Gold},
  };
  Image img(kW, 1760);
  float y = 90;
  for (const Line& line : lines) {
    if (line.text[0] != '\0')
      DrawText(img, line.text, line.size, kW * 0.5f, y, Lettering(line.colour, line.size * 0.05f));
    // A row moves the next one down by its own size plus 18: the heading of size 120 at y 90 puts
    // the second row at 228. An empty row of size 30 adds a gap of 48.
    y += line.size + 18.0f;
  }
  Save("Credits/CreditsRoll", img);
}

// The title's prompt to start, naming the confirm key of the first player's
// keyboard and the gamepad's confirm button as the bindings have them.
void TitlePrompts(const nlohmann::json& settings) {
  // Lays out word, button and word as one group centred in the picture. The widths are measured
  // first because the control's name depends on the bindings.
  auto prompt = [](const std::string& name, const std::string& control, bool pad) {
    Image img(720, 110);
    const float cx = 360, cy = 55;
    const std::string left = "PRESS", right = "TO START";
    const int size = 64, capSize = 40;
    // The tracking passed here must equal what is drawn later: 2 from Lettering for the words and
    // 1 from `label` for the key's name.
    const int wl = TextWidth(left, size, 2), wr = TextWidth(right, size, 2);
    // A keycap grows with its text but is no narrower than the pad button: a name 80 pixels wide
    // gets a cap of 120, a single letter stays at 74.
    const float icon = pad ? 74.0f : std::max(74.0f, TextWidth(control, capSize, 1) + 40.0f), gap = 22;
    const float total = wl + wr + icon + 2 * gap;
    // With words 120 and 180 wide and an icon of 74, the total is 418 and the group starts at 151.
    // The icon's centre is then 330 and the last word ends at 569, as far from the middle as the
    // start.
    const float x0 = cx - total * 0.5f;
    DrawText(img, left, size, x0 + wl * 0.5f, cy, Lettering(Ink::OffWhite, 4));
    const float ix = x0 + wl + gap + icon * 0.5f;
    TextStyle label;
    label.tracking = 1;
    if (pad) {
      Paint(img, Circle(ix, cy, 32), Ink::Green, 4);
      Paint(img, Circle(ix - 8, cy - 10, 8), WithAlpha(Ink::OffWhite, 0.5f));
      label.fill = Ink::OffWhite;
      label.outlinePx = 2;
      DrawText(img, control, 44, ix, cy, label);
    } else {
      const float half = icon * 0.5f - 3;
      // The darker box sits 5 pixels lower than the light one, which makes the front of the keycap
      // show beneath its top face. The letters are centred on the top face.
      Paint(img, RoundBox(ix, cy + 3, half, 34, 8), {90, 96, 120, 255}, 4);
      Paint(img, RoundBox(ix, cy - 2, half - 6, 28, 6), RGBA{218, 216, 210, 255});
      label.fill = Ink::Navy;
      DrawText(img, control, capSize, ix, cy - 2, label);
    }
    DrawText(img, right, size, ix + icon * 0.5f + gap + wr * 0.5f, cy, Lettering(Ink::Amber, 4));
    Save(name, img);
  };
  // The texture names are fixed and do not follow the binding: with SELECT on key 257, "PressF"
  // shows ENTER.
  prompt("SplashScreen/PressA", PadName(Binding(settings, "Gamepad_SELECT")), true);
  prompt("SplashScreen/PressF", KeyName(Binding(settings, "Saved_SELECT")), false);
}

// The characters' flags beside their portraits on the character selection.
void NationFlags() {
  Image kick(160, 104);
  Paint(kick, RoundBox(80, 52, 74, 46, 6), Ink::Red, 3);
  // The bands are layered, wide before narrow: off-white covers y 36 to 68 and navy 44 to 60,
  // leaving 8 pixels of off-white above and below. They stop 2 pixels short of the flag's sides.
  Paint(kick, RoundBox(80, 52, 72, 16, 0), Ink::OffWhite);
  Paint(kick, RoundBox(80, 52, 72, 8, 0), Ink::Navy);
  Paint(kick, Star(80, 52, 5, 14, 6), Ink::Gold, 2);
  Save("CharacterSelect/KickboxerNation", kick);
  Image boxer(160, 104);
  Paint(boxer, RoundBox(80, 52, 74, 46, 6), Ink::Green, 3);
  Paint(boxer, Polygon({{8, 98}, {60, 6}, {100, 6}, {48, 98}}), Ink::Gold);
  Paint(boxer, Circle(112, 40, 16), Ink::OffWhite, 2);
  Save("CharacterSelect/BoxerNation", boxer);
}

void MenuLabels() {
  // The main, pause, training and win menus share labels, so they share one
  // letter size.
  const LabelWord columns[] = {{"Labels/Fight", "FIGHT"},
                               {"Labels/Training", "TRAINING"},
                               {"Labels/HowToPlay", "HOW TO PLAY"},
                               {"Labels/Settings", "SETTINGS"},
                               {"Labels/Credits", "CREDITS"},
                               {"Labels/Quit", "QUIT"},
                               {"Labels/Resume", "RESUME"},
                               {"Labels/Restart", "RESTART"},
                               {"Labels/MoveList", "MOVE LIST"},
                               {"Labels/CharacterSelect", "CHARACTER SELECT"},
                               {"Labels/MainMenu", "MAIN MENU"},
                               {"Labels/Rematch", "RESTART MATCH"},
                               {"Labels/DummySettings", "DUMMY SETTINGS"}};
  // Buttons in one array are sized by the word that needs the smallest letters, so adding a long
  // word to a group shrinks its neighbours too.
  const LabelWord sides[] = {
      {"Labels/Left", "LEFT SIDE"}, {"Labels/Middle", "CHOOSE A SIDE"}, {"Labels/Right", "RIGHT SIDE"}};
  const LabelWord fighters[] = {
      {"Labels/Kickboxer", "KICKBOXER"}, {"Labels/Random", "RANDOM"}, {"Labels/Boxer", "BOXER"}};
  const LabelWord colours[] = {
      {"Labels/ColourOne", "COLOUR 1"}, {"Labels/ColourTwo", "COLOUR 2"}, {"Labels/ColourThree", "COLOUR 3"}};
  const LabelWord settings[] = {{"Labels/Back", "BACK"}, {"Labels/Volume", "VOLUME"}, {"Labels/Display", "DISPLAY"}};
  const LabelWord confirm[] = {{"Labels/Yes", "YES"}, {"Labels/No", "NO"}};
  // The arrays differ in length and so in type; viewing them as spans lets one loop handle them
  // all.
  for (std::span<const LabelWord> group :
       {std::span<const LabelWord>(columns), std::span<const LabelWord>(sides), std::span<const LabelWord>(fighters),
        std::span<const LabelWord>(colours), std::span<const LabelWord>(settings), std::span<const LabelWord>(confirm)})
    SaveLabelGroup(group);
  // These two are saved outside the groups, so their words do not affect the size of other labels.
  SaveLabelPair("Labels/Dummy", "DUMMY");
  SaveLabelPair("Labels/Start", "START");
}

}  // namespace
}  // namespace ArtGen::Flow

void GenerateMenuArt(const std::filesystem::path& texturesRoot) {
  using namespace ArtGen::Flow;
  // The path must not end in a separator: the parent of "Assets/Textures/" is "Assets/Textures",
  // and the fonts and settings would be looked for one folder too deep. The program's main
  // function strips it beforehand.
  const std::filesystem::path assets = texturesRoot.parent_path();
  const std::filesystem::path font = assets / "Fonts" / "BebasNeue-Regular.ttf";
  std::ifstream settingsFile(assets / "DefaultSettings.json");
  if (!settingsFile) throw std::runtime_error("cannot open " + (assets / "DefaultSettings.json").string());
  // With exceptions turned off, broken JSON comes back as a discarded value. The object test below
  // catches that as well as valid JSON of another kind, such as an array.
  const nlohmann::json settings = nlohmann::json::parse(settingsFile, nullptr, false);
  if (!settings.is_object()) throw std::runtime_error("DefaultSettings.json does not parse");
  if (!OpenFont(font.string())) throw std::runtime_error("cannot open font " + font.string());
  // Must come before the first painter, since they save by texture name and not by path.
  SetOutputRoot(texturesRoot.string());
  MenuLabels();
  GenerateTrainingArt();
  TitlePrompts(settings);
  NationFlags();
  Panel();
  HowToPlayPages(settings);
  CreditsRoll();
  CloseFont();
}

// Returns the list shared by the groups of art, not one of its own, so read it before another
// group is generated.
const std::vector<std::string>& MenuArtTextureNames() { return ArtGen::Flow::WrittenTextures(); }
