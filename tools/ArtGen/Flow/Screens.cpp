// Splash cards, title, main menu, credits, side selection, versus screen,
// character splash art, transitions and the stage.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FlowParts.h"
#include "Text.h"

namespace ArtGen::Flow {

namespace {
// Draws the larger pictures of the game's flow, from the splash cards and menus to the versus
// screen and the stage, and saves each under its folder and name. GenerateScreens runs the
// routines one after another; each builds its own images and passes nothing on to the next. Within
// an image the order of calls is the order of layers: background fill, then rays or stripes,
// fighters, panels and lettering. The small helpers at the top supply the shared text styles,
// backdrop, logo and badge.
constexpr float kPi = 3.14159265358979f;
constexpr int kW = 1280, kH = 720;

// The shadow drops by the outline's width, so it grows with the outline. The style is returned by
// value, and callers such as TitleLogo adjust their copy before drawing.
TextStyle Bold(RGBA fill, float outline, RGBA bottom = {0, 0, 0, 0}) {
  TextStyle t;
  t.fill = fill;
  t.fillBottom = bottom;
  t.outlinePx = outline;
  t.shadow = WithAlpha(Ink::NavyDeep, 0.85f);
  t.shadowDy = outline;
  t.tracking = 2;
  return t;
}

// Sets only colour and tracking; outline and shadow keep the defaults of TextStyle.
TextStyle Plain(RGBA fill) {
  TextStyle t;
  t.fill = fill;
  t.tracking = 1;
  return t;
}

Image NavyScreen(RGBA top = Ink::Navy, RGBA bottom = Ink::NavyDeep) {
  Image img(kW, kH);
  FillVertical(img, top, bottom);
  return img;
}

// Rays fanning out from a point, for title and menu backdrops.
void Rays(Image& img, float cx, float cy, int count, RGBA colour) {
  // Steps by two, so every other slice is painted: 36 slices of 10 degrees give 18 rays. `count`
  // should be even, since with an odd one the last painted slice would touch the first and form
  // one double ray.
  for (int k = 0; k < count; k += 2) {
    const float a0 = k * 2 * kPi / count, a1 = (k + 1) * 2 * kPi / count;
    // Longer than the screen's diagonal of about 1469 pixels, so the outer ends of the rays stay
    // out of sight from a centre on the screen.
    const float R = 2000;
    Paint(
        img,
        Polygon(
            {{cx, cy}, {cx + std::cos(a0) * R, cy + std::sin(a0) * R}, {cx + std::cos(a1) * R, cy + std::sin(a1) * R}}),
        colour);
  }
}

// The game's name as a logo: heavy letters over an amber slash.
void TitleLogo(Image& img, float cx, float cy, int size) {
  // The measures follow from `size`, so the logo keeps its proportions at 190 and at 130. At 190
  // the slash is 494 wide and about 42 high.
  const float w = size * 2.6f, h = size * 0.22f;
  // Painted before the letters so that they stand on it. The upper edge is shifted right by h and
  // the lower edge left by h, which gives the slant.
  Paint(img,
        Polygon({{cx - w * 0.5f + h, cy + size * 0.36f},
                 {cx + w * 0.5f + h, cy + size * 0.36f},
                 {cx + w * 0.5f - h, cy + size * 0.36f + h},
                 {cx - w * 0.5f - h, cy + size * 0.36f + h}}),
        Ink::Orange, 4);
  TextStyle t = Bold(Ink::Gold, size * 0.06f, Ink::Orange);
  t.tracking = size * 0.05f;
  // These replace the shadow set by Bold, which falls straight down, with one that also falls to
  // the right.
  t.shadowDx = size * 0.03f;
  t.shadowDy = size * 0.05f;
  DrawText(img, "TORVANE", size, cx, cy, t);
}

// The studio's mark: a hexagon badge holding a slanted T.
void TarvixMark(Image& img, float cx, float cy, float r) {
  std::vector<V2> hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at -90 degrees puts the first corner at the top, since y grows downwards.
    const float a = (60.0f * i - 90.0f) * kPi / 180.0f;
    hex.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  Paint(img, Polygon(hex), Ink::Navy, r * 0.07f, Ink::Amber);
  // The crossbar comes first and the stem second. Both are given in parts of r, so the badge can
  // be drawn at another size without changing its shape.
  Paint(img,
        Polygon({{cx - r * 0.55f, cy - r * 0.45f},
                 {cx + r * 0.62f, cy - r * 0.45f},
                 {cx + r * 0.5f, cy - r * 0.22f},
                 {cx - r * 0.67f, cy - r * 0.22f}}),
        Ink::Amber, r * 0.04f);
  Paint(img,
        Polygon({{cx - r * 0.08f, cy - r * 0.2f},
                 {cx + r * 0.2f, cy - r * 0.2f},
                 {cx + r * 0.02f, cy + r * 0.62f},
                 {cx - r * 0.26f, cy + r * 0.62f}}),
        Ink::OffWhite, r * 0.04f);
}

// Each card has its own block, so every image starts fresh and is dropped once it has been saved.
void SplashCards() {
  {
    Image img = NavyScreen({44, 48, 62, 255}, {20, 22, 32, 255});
    Save("SplashScreen/GrayBackground", img);
  }
  {
    Image img(720, 420);
    TarvixMark(img, 360, 150, 120);
    DrawText(img, "TARVIX", 120, 360, 340, Bold(Ink::OffWhite, 6));
    Save("SplashScreen/TarvixLogo", img);
  }
  {
    Image img(1200, 90);
    DrawText(img, "COPYRIGHT 2025 TARVIX. TORVANE AND THE TARVIX MARK ARE TRADEMARKS OF TARVIX. ALL RIGHTS RESERVED.",
             34, 600, 30, Plain({196, 200, 214, 255}));
    DrawText(img, "ALL CHARACTERS AND EVENTS IN THIS GAME ARE FICTIONAL.", 28, 600, 68, Plain({150, 156, 176, 255}));
    Save("SplashScreen/TarvixCopyright", img);
  }
  {
    Image img(760, 440);
    // Two gloves bumping, the team's sign.
    Paint(img, Circle(300, 170, 84), Ink::Ember, 6);
    Paint(img, Circle(280, 150, 24), WithAlpha(Ink::OffWhite, 0.8f));
    Paint(img, Circle(460, 170, 84), {40, 90, 200, 255}, 6);
    Paint(img, Circle(440, 150, 24), WithAlpha(Ink::OffWhite, 0.8f));
    // The gloves' centres are 160 apart with radii of 84, so they overlap by 8 pixels. The star
    // sits midway and hides that seam.
    Paint(img, Star(380, 170, 8, 54, 22, 0), Ink::Gold, 5);
    DrawText(img, "A GAME BY", 46, 380, 300, Plain(Ink::Amber));
    DrawText(img, "TEAM TORVANE", 96, 380, 370, Bold(Ink::OffWhite, 5));
    Save("SplashScreen/TeamLogo", img);
  }
  {
    Image img(760, 440);
    // A speaker with sound rings.
    Paint(img, Polygon({{250, 130}, {300, 130}, {370, 70}, {370, 270}, {300, 210}, {250, 210}}), Ink::OffWhite, 6);
    for (int k = 0; k < 3; ++k) {
      const float r = 70 + k * 42.0f;
      // The triangle starts at the rings' centre and opens about 32 degrees up and down, so only
      // the part of each ring in front of the speaker remains. It runs 330 pixels to the right,
      // far beyond the largest ring at 154.
      Paint(img, Intersect(Ring(370, 170, r, 9), Polygon({{370, 170}, {700, -40}, {700, 380}})), Ink::Amber, 5);
    }
    DrawText(img, "SOUND BY", 46, 380, 320, Plain(Ink::Amber));
    DrawText(img, "SOUNDKIT AUDIO", 88, 380, 386, Bold(Ink::OffWhite, 5));
    Save("SplashScreen/SoundEngine", img);
  }
  {
    Image img(1100, 520);
    Paint(img, RoundBox(550, 260, 540, 250, 26), WithAlpha(Ink::NavyDeep, 0.85f), 5, Ink::Amber);
    DrawText(img, "A WORD FROM THE DEVELOPERS", 72, 550, 70, Bold(Ink::Gold, 4));
    const char* lines[] = {"THANK YOU FOR PLAYING TORVANE.", "EVERY PUNCH, KICK AND GUARD IN THIS GAME WAS BUILT",
                           "BY A SMALL TEAM WHO LOVE FIGHTING GAMES.", "GRAB A FRIEND, PICK YOUR FIGHTER",
                           "AND MEET IN THE RING. HAVE FUN!"};
    // The loop's 5 must match the number of lines above. They run from y 170 to 418, inside the
    // panel that ends at 510.
    for (int i = 0; i < 5; ++i) DrawText(img, lines[i], 44, 550, 170 + i * 62.0f, Plain(Ink::OffWhite));
    Save("SplashScreen/DevWord", img);
  }
  {
    Image img(960, 520);
    // A gamepad drawn in flat shapes.
    const float cx = 480, cy = 190;
    // The body and grips are joined into one shape before painting, so the outline runs around the
    // whole pad and not across it where the parts meet.
    const Sdf pad =
        Union(Union(RoundBox(cx, cy, 210, 90, 60), Circle(cx - 170, cy + 60, 70)), Circle(cx + 170, cy + 60, 70));
    Paint(img, pad, {58, 66, 96, 255}, 6);
    Paint(img, RoundBox(cx - 160, cy, 14, 44, 4), Ink::NavyDeep);
    Paint(img, RoundBox(cx - 160, cy, 44, 14, 4), Ink::NavyDeep);
    const RGBA buttons[4] = {Ink::Green, Ink::Red, {60, 120, 230, 255}, Ink::Yellow};
    // The offsets pair up with the colours by index: green at the bottom, red on the right, blue
    // on the left and yellow at the top.
    const float bx[4] = {0, 34, -34, 0}, by[4] = {34, 0, 0, -34};
    for (int i = 0; i < 4; ++i) Paint(img, Circle(cx + 160 + bx[i], cy + by[i], 16), buttons[i], 3);
    Paint(img, Circle(cx - 70, cy + 60, 30), Ink::NavyDeep, 4);
    Paint(img, Circle(cx + 70, cy + 60, 30), Ink::NavyDeep, 4);
    DrawText(img, "BEST PLAYED WITH A CONTROLLER", 70, 480, 400, Bold(Ink::OffWhite, 4));
    DrawText(img, "KEYBOARD PLAY IS FULLY SUPPORTED TOO", 40, 480, 470, Plain(Ink::Amber));
    Save("SplashScreen/ControllerRec", img);
  }
}

void TitleAndPrompts() {
  {
    Image img = NavyScreen(Ink::NavyLight, Ink::NavyDeep);
    Rays(img, kW * 0.5f, kH * 0.42f, 36, WithAlpha(Ink::Slate, 0.35f));
    const Image left = DrawBust(Who::Kickboxer, "Kickboxer1", 460, 600);
    // The second fighter is mirrored, so the two are turned opposite ways.
    const Image right = DrawBust(Who::Boxer, "Boxer1", 460, 600).Mirrored();
    Stamp(img, left, 250, 440, 1.0f);
    Stamp(img, right, kW - 250.0f, 440, 1.0f);
    // Laid over the stamped fighters, so it covers their lower part along a slanted edge from 560
    // on the left to 520 on the right.
    Paint(img, Polygon({{0, 560}, {kW, 520}, {kW, kH}, {0, kH}}), WithAlpha(Ink::NavyDeep, 0.92f));
    TitleLogo(img, kW * 0.5f, 250, 190);
    Save("SplashScreen/SplashBackground", img);
  }
  {
    Image img(900, 300);
    TitleLogo(img, 450, 130, 190);
    Save("SplashScreen/TitleLogo", img);
  }
}

void MenusAndCredits() {
  // The menu buttons stand on the left of the screen, so both backgrounds
  // keep their dark panel there and the fighter on the right.
  auto menuBackground = [](const std::string& name, RGBA top, RGBA bottom, RGBA band, Who who, const char* palette) {
    Image img = NavyScreen(top, bottom);
    Stripes(img, WithAlpha(band, 0.18f), 90, 26, 60);
    const float bx = 930.0f;
    // The circle reaches left to x 630, while the panel and its amber edge end at 590, so the two
    // never meet.
    Paint(img, Circle(bx, 380, 300), WithAlpha(band, 0.25f));
    Stamp(img, DrawBust(who, palette, 520, 680), bx, 410, 1.0f);
    const float px = 0.0f;
    Paint(img, Polygon({{px, 0}, {px + 580, 0}, {px + 520, kH}, {px - 60, kH}}), WithAlpha(Ink::NavyDeep, 0.75f));
    // Follows the panel's right edge with the same slant of 60 pixels, overlapping it by 5 so that
    // no gap opens between them.
    Paint(img, Polygon({{px + 575, 0}, {px + 590, 0}, {px + 530, kH}, {px + 515, kH}}), Ink::Amber);
    Paint(img, Polygon({{px - 70, 0}, {px - 55, 0}, {px - 115, kH}, {px - 130, kH}}), Ink::Amber);
    Save(name, img);
  };
  menuBackground("MainMenu/MainMenuBackground", Ink::NavyLight, Ink::NavyDeep, Ink::Amber, Who::Boxer, "Boxer1");
  menuBackground("MainMenu/MainMenuBackground2", {70, 34, 40, 255}, Ink::NavyDeep, Ink::Orange, Who::Kickboxer,
                 "Kickboxer1");
  {
    Image img(640, 200);
    TitleLogo(img, 320, 90, 130);
    Save("MainMenu/Logo", img);
  }
  {
    Image img = NavyScreen();
    Stripes(img, WithAlpha(Ink::NavyLight, 0.35f), 120, 30, 60);
    DrawText(img, "CREDITS", 110, kW * 0.5f, 80, Bold(Ink::Gold, 5, Ink::Orange));
    struct Line {
      const char* role;
      const char* who;
    };
    const Line lines[] = {{"A GAME BY", "TARVIX"},          {"DESIGN AND DIRECTION", "THE TORVANE TEAM"},
                          {"ENGINE", "ZOLTENGINE TEAM"},    {"FIGHTERS AND ANIMATION", "TORVANE ART TEAM"},
                          {"SOUND", "SOUNDKIT AUDIO"},      {"FONT", "BEBAS NEUE (SIL OPEN FONT LICENSE)"},
                          {"THANKS", "EVERYONE WHO PLAYED"}};
    // The 7 must match the entries above. Their rows are 72 pixels apart, so the last name stands
    // at y 656; an eighth would land at 728, below the screen.
    for (int i = 0; i < 7; ++i) {
      const float y = 190 + i * 72.0f;
      DrawText(img, lines[i].role, 34, kW * 0.5f, y, Plain(Ink::Amber));
      DrawText(img, lines[i].who, 48, kW * 0.5f, y + 34, Plain(Ink::OffWhite));
    }
    Save("Credits/Credits", img);
  }
}

// Makes four badges: P1, P1Selected, P2 and P2Selected. A selected one is filled with the player's
// colour and has dark letters and a green dot; the other is dark with the colour in its frame and
// letters.
void SideSelect() {
  for (int p = 0; p < 2; ++p) {
    const RGBA colour = p == 0 ? Ink::Amber : Ink::Cyan;
    const std::string tag = p == 0 ? "P1" : "P2";
    for (int selected = 0; selected < 2; ++selected) {
      Image img(112, 128);
      // A badge with a pointer underneath.
      const Sdf badge = Union(RoundBox(56, 50, 48, 40, 12), Polygon({{36, 86}, {76, 86}, {56, 120}}));
      if (selected)
        Paint(img, badge, colour, 5);
      else
        Paint(img, badge, Ink::Navy, 5, Ink::Outline);
      // The smaller box taken out of the larger leaves a frame 5 pixels wide, set in from the
      // badge's edge.
      if (!selected) Paint(img, Subtract(RoundBox(56, 50, 42, 34, 9), RoundBox(56, 50, 37, 29, 7)), colour);
      TextStyle t;
      t.fill = selected ? Ink::Navy : colour;
      t.tracking = 2;
      DrawText(img, tag, 58, 56, 50, t);
      if (selected) Paint(img, Circle(96, 14, 12), Ink::Green, 3);
      Save("SideSelect/" + tag + (selected ? "Selected" : ""), img);
    }
  }
}

void Versus() {
  {
    Image img(kW, kH);
    // Blue corner left, red corner right, split by a slanted seam.
    FillVertical(img, {36, 70, 170, 255}, {14, 24, 70, 255});
    Paint(img, Polygon({{700, 0}, {kW, 0}, {kW, kH}, {580, kH}}), RGBA{180, 40, 34, 255});
    Style red;
    // The shader receives the pixel's position. y is a float, so y / kH runs smoothly from 0 at
    // the top to 1 at the bottom and is not cut to a whole number.
    red.shader = [](float, float y) { return Mix({206, 56, 40, 255}, {90, 16, 20, 255}, y / kH); };
    Paint(img, Polygon({{700, 0}, {kW, 0}, {kW, kH}, {580, kH}}), red);
    Stripes(img, WithAlpha(Ink::NavyDeep, 0.18f), 60, 16, 60);
    // Centred on the seam, 16 pixels to either side of it. The seam runs from x 700 at the top to
    // 580 at the bottom and so crosses the middle of the screen at half height.
    Paint(img, Polygon({{684, 0}, {716, 0}, {596, kH}, {564, kH}}), Ink::Amber, 4);
    Save("VSScreen/Background", img);
  }
  {
    Image img(kW, kH);
    // Only the top and bottom bands are painted here, and the space between is left open. Each
    // amber strip is 8 pixels high and shares a slanted edge with its band, so the two must be
    // moved together.
    Paint(img, Polygon({{0, 0}, {kW, 0}, {kW, 70}, {0, 96}}), Ink::NavyDeep);
    Paint(img, Polygon({{0, 96}, {kW, 70}, {kW, 78}, {0, 104}}), Ink::Amber);
    Paint(img, Polygon({{0, 640}, {kW, 620}, {kW, kH}, {0, kH}}), Ink::NavyDeep);
    Paint(img, Polygon({{0, 632}, {kW, 612}, {kW, 620}, {0, 640}}), Ink::Amber);
    Save("VSScreen/Foreground", img);
  }
  {
    Image img(360, 260);
    // The radius of 124 and the outline of 5 make 129, one less than the 130 pixels from the
    // centre to the upper edge.
    Paint(img, Star(180, 130, 10, 124, 84, 0), Ink::Ember, 5);
    TextStyle t = Bold(Ink::Gold, 8, Ink::Orange);
    t.shadowDx = 6;
    t.shadowDy = 8;
    DrawText(img, "VS", 170, 180, 128, t);
    Save("VSScreen/VS", img);
  }
  // Each bust is drawn once, and the other side's picture is a mirrored copy, so the two sides
  // match.
  const Image boxer = DrawBust(Who::Boxer, "Boxer1", 560, 680);
  const Image kick = DrawBust(Who::Kickboxer, "Kickboxer1", 560, 680);
  Save("VSScreen/BoxerLeft", boxer);
  Save("VSScreen/BoxerRight", boxer.Mirrored());
  Save("VSScreen/KickboxerLeft", kick);
  Save("VSScreen/KickboxerRight", kick.Mirrored());
  auto plate = [](const std::string& name, const std::string& word, bool left) {
    Image img(520, 110);
    // The slanted end is on the right of a left plate and on the left of a right one. Both lean 34
    // pixels in the same direction as the seam of the background. The vector type is spelled out
    // because bare braces cannot stand in a conditional expression.
    const std::vector<V2> shape = left ? std::vector<V2>{{6, 8}, {514, 8}, {480, 102}, {6, 102}}
                                       : std::vector<V2>{{40, 8}, {514, 8}, {514, 102}, {6, 102}};
    Style st;
    st.outlinePx = 5;
    // The 110 is the height of the plate's image and must change with it for the gradient to span
    // the plate.
    st.shader = [](float, float y) { return Mix(Ink::NavyLight, Ink::NavyDeep, y / 110.0f); };
    Paint(img, Polygon(shape), st);
    Paint(img,
          Polygon(left ? std::vector<V2>{{12, 84}, {490, 84}, {486, 94}, {12, 94}}
                       : std::vector<V2>{{34, 84}, {508, 84}, {508, 94}, {30, 94}}),
          Ink::Amber);
    DrawText(img, word, 84, 260, 50, Bold(Ink::OffWhite, 5));
    Save(name, img);
  };
  plate("VSScreen/BoxerNameLeft", "BOXER", true);
  plate("VSScreen/BoxerNameRight", "BOXER", false);
  plate("VSScreen/KickboxerNameLeft", "KICKBOXER", true);
  plate("VSScreen/KickboxerNameRight", "KICKBOXER", false);
}

void CharacterSplashes() {
  const char* palettes[7] = {"Kickboxer1", "Kickboxer2", "Kickboxer3", "Boxer1", "Boxer2", "Boxer3", "Default"};
  for (int i = 0; i < 7; ++i) {
    // The fighter is chosen by position in the list: entries 3 to 5 are the boxer's, and the rest,
    // "Default" included, use the kickboxer. A new palette has to go in the matching group or this
    // range must move.
    const Who who = (i >= 3 && i < 6) ? Who::Boxer : Who::Kickboxer;
    Save(std::string("Splash/") + palettes[i], DrawBust(who, palettes[i], 560, 680));
  }
}

void Transitions() {
  Save("Transitions/Black", Image(64, 64, {0, 0, 0, 255}));
  Image spin(128, 128);
  Paint(spin, Ring(64, 64, 46, 9), Ink::NavyLight, 4);
  // The square has one corner at the centre and covers the upper right, so a quarter of the ring
  // turns amber over the dark one.
  Paint(spin, Intersect(Ring(64, 64, 46, 9), Polygon({{64, 64}, {64, -100}, {228, -100}, {228, 64}})), Ink::Amber, 4);
  Paint(spin, Circle(64, 64, 12), Ink::Orange, 4);
  Save("UI/LoadingSpinner", spin);
}

void Stage() {
  const int W = 2048, H = 1024;
  Image img(W, H);
  FillVertical(img, {16, 20, 44, 255}, {34, 44, 86, 255});
  // Spotlight cones from the rig.
  for (int k = 0; k < 5; ++k) {
    // Lamps stand at 224, 624 and so on up to 1824, which leaves 224 pixels free on either side.
    const float x = 224 + k * 400.0f;
    // Each cone is 520 wide at its foot while the lamps are 400 apart, so neighbours overlap by
    // 120 pixels there and the faint light adds up.
    Paint(img, Polygon({{x - 20, 0}, {x + 20, 0}, {x + 260, 900}, {x - 260, 900}}), WithAlpha(Ink::Gold, 0.07f));
    PaintNear(img, RoundBox(x, 26, 34, 18, 6), x, 26, 40, {40, 44, 60, 255}, 3);
    PaintNear(img, Circle(x, 44, 12), x, 44, 14, Ink::Gold, 2);
  }
  // Reaches 10 pixels beyond both sides of the image, so its ends and their outline do not show.
  Paint(img, RoundBox(W * 0.5f, 60, W * 0.5f + 10, 10, 2), {30, 34, 48, 255}, 3);
  // Banners with the game's name.
  for (int k = 0; k < 3; ++k) {
    const float x = 424 + k * 600.0f;
    PaintNear(img, RoundBox(x, 250, 170, 80, 8), x, 250, 172, Ink::Ember, 5);
    PaintNear(img, RoundBox(x, 250, 156, 66, 6), x, 250, 158, {150, 30, 28, 255});
    // The second of the three banners, at the centre of the image, bears the other name.
    DrawText(img, k == 1 ? "TARVIX" : "TORVANE", 84, x, 250, Bold(Ink::Gold, 4));
  }
  // Stands: rows of a dark crowd.
  Rng rng(2024);
  // Rows are painted from the top down, so each nearer row covers the lower part of the one behind
  // it. The last row's seats end at 830 + 100 = 930, where the ring apron begins.
  for (int row = 0; row < 5; ++row) {
    const float y = 470 + row * 90.0f;
    const RGBA seat = Mix({24, 30, 60, 255}, {14, 18, 38, 255}, row / 4.0f);
    Paint(img, RoundBox(W * 0.5f, y + 60, W * 0.5f + 10, 40, 0), seat);
    const RGBA crowd = Mix({52, 60, 98, 255}, {30, 36, 66, 255}, row / 4.0f);
    // The uneven steps keep the heads from forming a grid. The step must stay above zero, or the
    // row would never end. All rows share one generator, so an extra draw here shifts every figure
    // after it.
    for (float x = 20 + rng.Range(0, 30); x < W; x += rng.Range(38, 56)) {
      const float hy = y + rng.Range(-6, 6);
      PaintNear(img, Circle(x, hy, 15), x, hy, 16, crowd, 2, {10, 12, 26, 255});
      PaintNear(img, RoundBox(x, hy + 36, 22, 22, 10), x, hy + 36, 24, crowd, 2, {10, 12, 26, 255});
      // About one figure in eight gets a small point of light.
      if (rng.Unit() < 0.12f) PaintNear(img, Circle(x + 6, hy - 4, 3), x + 6, hy - 4, 4, Ink::Gold);
    }
  }
  // The ring apron at the bottom edge.
  Paint(img, Polygon({{0, 930}, {W, 930}, {W, H}, {0, H}}), {26, 34, 70, 255}, 4);
  Paint(img, Polygon({{0, 936}, {W, 936}, {W, 948}, {0, 948}}), Ink::Amber);
  Save("Stage/Background", img);

  Image floor(W, 256);
  FillVertical(floor, {88, 98, 136, 255}, {54, 62, 96, 255});
  for (int k = -12; k <= 12; ++k) {
    const float x = W * 0.5f + k * 120.0f;
    // The lines are 120 pixels apart at the top and 180 at the bottom, and widen from 4 to 6,
    // which gives the floor its depth. The fourth from the centre starts 480 pixels out and ends
    // 720 out.
    Paint(floor, Polygon({{x - 2, 0}, {x + 2, 0}, {x * 1 + k * 60.0f + 3, 256}, {x + k * 60.0f - 3, 256}}),
          WithAlpha({40, 46, 80, 255}, 0.5f));
  }
  Paint(floor, Polygon({{0, 0}, {W, 0}, {W, 14}, {0, 14}}), Ink::Amber, 3);
  Paint(floor, Polygon({{0, 226}, {W, 226}, {W, 256}, {0, 256}}), Ink::NavyDeep);
  Paint(floor, Ellipse(W * 0.5f, 120, 240, 60), WithAlpha(Ink::OffWhite, 0.12f));
  Save("Stage/Floor", floor);
}

// The fighters' drop shadow: a soft dark oval, darkest under the feet, so it
// reads on every part of the floor.
void FighterShadow() {
  const int W = 256, H = 64;
  Image img(W, H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // The half pixel measures from the pixel's centre, so the first and last columns lie equally
      // far out, at -127.5 and 127.5. The oval's half width is 0.47 of the image, which leaves a
      // clear margin at the sides.
      const float dx = (x + 0.5f - W * 0.5f) / (W * 0.47f);
      const float dy = (y + 0.5f - H * 0.5f) / (H * 0.42f);
      // Falls from 1 in the middle to 0 at the rim. The lower limit matters, because outside the
      // oval the value would be negative and its square root below would not be a number.
      const float inside = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
      // The square root keeps the shadow dark further out: halfway to the rim alpha is about 113,
      // where a straight fall would give 80. It cannot pass 160, so it fits in a byte.
      img.At(x, y) = {6, 8, 20, static_cast<uint8_t>(std::lround(160.0f * std::sqrt(inside)))};
    }
  }
  Save("Stage/FighterShadow", img);
}
}  // namespace

void GenerateScreens() {
  SplashCards();
  TitleAndPrompts();
  MenusAndCredits();
  SideSelect();
  Versus();
  CharacterSplashes();
  Transitions();
  Stage();
  FighterShadow();
}

}  // namespace ArtGen::Flow
