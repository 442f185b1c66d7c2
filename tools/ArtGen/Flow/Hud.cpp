// The fight HUD: win counters, portraits, meters, countdown, banners and signs.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "FlowParts.h"
#include "Text.h"

namespace ArtGen::Flow {

namespace {
// Paints the pictures shown during a fight and hands them to Save under their texture names.
// GenerateHud runs the painters one after another. They share no state with each other: a painter
// builds an Image, lays shapes on it from back to front and saves it, so the order of Paint calls
// decides what covers what. The font and the output root are not set up here, so the caller must
// have both ready before GenerateHud starts.
constexpr float kPi = 3.14159265358979f;

// `r` runs from the centre to a corner, not to a side: a radius of 17 makes a mark 34 pixels
// across from tip to tip.
Sdf Diamond(float cx, float cy, float r) { return Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}); }

// Writes one picture for each side and each count from 0 to 3, so the HUD can swap whole textures
// instead of drawing marks itself.
void WinCounters() {
  const int W = 168, H = 56;
  for (int side = 0; side < 2; ++side) {
    for (int wins = 0; wins <= 3; ++wins) {
      Image img(W, H);
      // Slanted plate, leaning toward the middle of the screen.
      const bool left = side == 0;
      const float s = 16;
      // The inner bottom corner is pulled in by `s`: the left plate runs from 4 to 164 at the top
      // and from 4 to 148 at the bottom, and the right plate is its mirror image.
      std::vector<V2> plate = left ? std::vector<V2>{{4, 6}, {W - 4.0f, 6}, {W - 4 - s, H - 6.0f}, {4, H - 6.0f}}
                                   : std::vector<V2>{{4, 6}, {W - 4.0f, 6}, {W - 4.0f, H - 6.0f}, {4 + s, H - 6.0f}};
      Style st;
      st.outlinePx = 3;
      st.shader = [&](float, float y) { return Mix(Ink::NavyLight, Ink::NavyDeep, y / H); };
      Paint(img, Polygon(plate), st);
      for (int i = 0; i < 3; ++i) {
        // Marks fill from the screen edge inward.
        const int slot = left ? i : 2 - i;
        // The right side subtracts -8, which moves its marks 8 pixels to the right. The centres
        // are 34, 80 and 126 on the left and 42, 88 and 134 on the right, exact mirrors in a width
        // of 168.
        const float cx = 34 + slot * 46.0f - (left ? 0 : -8), cy = H * 0.5f;
        // With 2 wins, marks 0 and 1 are filled and mark 2 stays an empty socket.
        const bool won = i < wins;
        if (won) {
          Paint(img, Diamond(cx, cy, 17), Ink::Amber, 3);
          Paint(img, Diamond(cx, cy, 8), Ink::Gold);
          Paint(img, Capsule(cx - 7, cy - 4, cx - 2, cy - 9, 1.5f), Ink::OffWhite);
        } else {
          Paint(img, Diamond(cx, cy, 15), Ink::NavyDeep, 3, Ink::Slate);
        }
      }
      // The number is followed by "Wins" even for one, as in "HealthUI/WinCounterLeft1Wins".
      Save(std::string("HealthUI/WinCounter") + (left ? "Left" : "Right") + std::to_string(wins) + "Wins", img);
    }
  }
}

// `codes` and `palettes` are matched by index, and the first three entries are drawn as
// kickboxers. A reordering must change both arrays and the `i < 3` test together.
void Portraits() {
  const int S = 128;
  const char* codes[6] = {"KBR1", "KBR2", "KBR3", "BXR1", "BXR2", "BXR3"};
  const char* palettes[6] = {"Kickboxer1", "Kickboxer2", "Kickboxer3", "Boxer1", "Boxer2", "Boxer3"};
  for (int i = 0; i < 6; ++i) {
    Image img(S, S);
    const Sdf frame = RoundBox(64, 64, 60, 60, 14);
    Style bg;
    bg.outlinePx = 4;
    bg.shader = [](float, float y) { return Mix(Ink::Orange, Ink::Ember, y / 128.0f); };
    Paint(img, frame, bg);
    const Image bust = DrawBust(i < 3 ? Who::Kickboxer : Who::Boxer, palettes[i], 200, 260);
    // Head and guard fill the window; the picture is cut to the inner frame.
    Image inner(S, S, Ink::Navy);
    // The stripes go on before the bust is stamped, so they stay behind the fighter.
    Stripes(inner, WithAlpha(Ink::NavyLight, 0.6f), 22, 7, 60);
    Stamp(inner, bust, 60, 102, 0.78f);
    const Sdf window = RoundBox(64, 64, 52, 52, 10);
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        // Turns the distance from the window's edge into coverage, measured at the pixel's centre:
        // half a pixel inside gives 1, on the edge 0.5 and half a pixel outside 0. This keeps the
        // rounded corners smooth.
        const float cover = std::clamp(0.5f - window(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
        if (cover > 0) img.Blend(x, y, inner.At(x, y), cover);
      }
    // Painted after the copy so that the rim, from 50 to 53 pixels out, lies over the soft edge of
    // the window at 52.
    Paint(img, Subtract(RoundBox(64, 64, 53, 53, 10), RoundBox(64, 64, 50, 50, 9)), Ink::Outline);
    Save(std::string("HealthUI/") + codes[i], img);
  }
}

void Meters() {
  // Fill bars: flat along their length so a meter can cut them anywhere.
  auto bar = [](const std::string& name, int w, int h, RGBA top, RGBA bottom, RGBA shine) {
    Image img(w, h);
    FillVertical(img, top, bottom);
    for (int y = 0; y < h; ++y) {
      const float t = static_cast<float>(y) / h;
      // The shine covers rows 6 to 10 of a 32-pixel bar and rows 3 to 5 of a 16-pixel one. It
      // spans the full width, so cutting the bar short leaves no broken highlight.
      if (t > 0.18f && t < 0.34f)
        for (int x = 0; x < w; ++x) img.Blend(x, y, shine, 0.55f);
    }
    Save(name, img);
  };
  // The bar sizes repeat as the slot sizes of the frames below; change them in pairs or the fill
  // no longer matches its slot.
  bar("HealthUI/HealthBar", 512, 32, Ink::Gold, Ink::Orange, Ink::OffWhite);
  bar("HealthUI/HealthGhostBar", 512, 32, {250, 120, 110, 255}, Ink::Ember, Ink::OffWhite);
  bar("HealthUI/StaminaBar", 384, 16, {120, 226, 250, 255}, {30, 120, 210, 255}, Ink::OffWhite);

  // Frames behind the bars: a dark slot with an outlined plate.
  auto frame = [](const std::string& name, int w, int h, int slotW, int slotH) {
    Image img(w, h);
    const float cx = w * 0.5f, cy = h * 0.5f;
    Style st;
    st.outlinePx = 4;
    st.shader = [h](float, float y) { return Mix(Ink::NavyLight, Ink::NavyDeep, y / h); };
    // The plate narrows downward by 0.3 of its height at both ends, which is 16.8 pixels for the
    // 56-pixel health frame.
    Paint(img, Polygon({{6, 4}, {w - 6.0f, 4}, {w - 6.0f - h * 0.3f, h - 4.0f}, {6 + h * 0.3f, h - 4.0f}}), st);
    // The slot is 2 pixels larger than the bar on each side, leaving a dark gap around the fill.
    Paint(img, RoundBox(cx, cy, slotW * 0.5f + 2, slotH * 0.5f + 2, 3), {6, 8, 18, 255}, 2, Ink::Slate);
    Save(name, img);
  };
  frame("HealthUI/HealthFrame", 560, 56, 512, 32);
  frame("HealthUI/StaminaFrame", 420, 34, 384, 16);

  // The plate behind the round timer's digits.
  Image timer(144, 112);
  Style st;
  st.outlinePx = 4;
  st.shader = [](float, float y) { return Mix(Ink::NavyLight, Ink::NavyDeep, y / 112.0f); };
  Paint(timer, Polygon({{8, 6}, {136, 6}, {122, 106}, {22, 106}}), st);
  Paint(timer, Polygon({{18, 14}, {126, 14}, {114, 98}, {30, 98}}), WithAlpha(Ink::NavyDeep, 0.8f), 2, Ink::Amber);
  Save("HealthUI/TimerPlate", timer);
}

// Draws one line of text on a slanted plate whose top edge is shifted right by `slant`. The word
// is set as large as both the height and the room between the slanted ends allow.
void Banner(const std::string& name, const std::string& text, int w, int h, RGBA plateTop, RGBA plateBottom,
            RGBA textFill, RGBA textBottom) {
  Image img(w, h);
  const float slant = h * 0.35f;
  Style st;
  st.outlinePx = 5;
  st.shader = [=](float, float y) { return Mix(plateTop, plateBottom, y / h); };
  Paint(img, Polygon({{slant + 6, 8}, {w - 6.0f, 8}, {w - 6.0f - slant, h - 8.0f}, {6, h - 8.0f}}), st);
  TextStyle ts;
  ts.fill = textFill;
  ts.fillBottom = textBottom;
  ts.outlinePx = 5;
  ts.shadow = WithAlpha(Ink::NavyDeep, 0.9f);
  ts.shadowDy = 5;
  ts.tracking = 3;
  // For the 640 by 140 banner the slant is 49, so the letters may be up to 109 pixels in size and
  // the word up to 512 wide.
  const int size = FitSize(text, static_cast<int>(h * 0.78f), static_cast<int>(w - 2.6f * slant));
  DrawText(img, text, size, w * 0.5f, h * 0.5f, ts);
  Save(name, img);
}

void Countdown() {
  const char* digits[3] = {"3", "2", "1"};
  for (const char* d : digits) {
    Image img(256, 256);
    Paint(img, Circle(128, 128, 112), WithAlpha(Ink::NavyDeep, 0.75f), 5, Ink::Outline);
    Paint(img, Ring(128, 128, 100, 4), Ink::Amber);
    // Twelve ticks around the dial.
    for (int k = 0; k < 12; ++k) {
      // Steps of 30 degrees starting at three o'clock. As y grows downward, k = 3 lands at the
      // bottom of the dial, at y 234 for the outer end.
      const float a = k * kPi / 6;
      Paint(img,
            Capsule(128 + std::cos(a) * 106, 128 + std::sin(a) * 106, 128 + std::cos(a) * 112, 128 + std::sin(a) * 112,
                    2.5f),
            Ink::Gold);
    }
    TextStyle ts;
    ts.fill = Ink::Gold;
    ts.fillBottom = Ink::Orange;
    ts.outlinePx = 7;
    ts.shadow = WithAlpha(Ink::Outline, 0.8f);
    ts.shadowDy = 7;
    DrawText(img, d, 190, 128, 126, ts);
    Save(std::string("Countdown/") + d, img);
  }
  // "Fight": a big slanted word over a burst.
  Image img(640, 240);
  // The two quads are not parallel copies: their uneven margins give the burst its rough edge. The
  // smaller one must come second or the larger would hide it.
  Paint(img, Polygon({{60, 40}, {620, 22}, {580, 210}, {20, 222}}), Ink::Ember, 5);
  Paint(img, Polygon({{90, 56}, {596, 40}, {562, 194}, {48, 206}}), Ink::Orange);
  TextStyle ts;
  ts.fill = Ink::OffWhite;
  ts.fillBottom = Ink::Gold;
  ts.outlinePx = 8;
  ts.shadow = WithAlpha(Ink::NavyDeep, 0.9f);
  ts.shadowDx = 6;
  ts.shadowDy = 8;
  ts.tracking = 6;
  DrawText(img, "FIGHT!", 200, 320, 122, ts);
  Save("Countdown/Fight", img);
}
}  // namespace

void GenerateHud() {
  WinCounters();
  Portraits();
  Meters();
  Countdown();
  // The colours are plate top, plate bottom, text top and text bottom. COUNTER passes the same
  // text colour twice, which gives flat lettering.
  Banner("Countdown/MatchPoint", "MATCH POINT", 640, 140, Ink::Ember, {140, 24, 24, 255}, Ink::OffWhite, Ink::Gold);
  Banner("HealthUI/RoundWon", "ROUND WON", 480, 110, Ink::Gold, Ink::Orange, Ink::Navy, Ink::NavyDeep);
  Banner("HitPopup/Counter", "COUNTER", 400, 110, Ink::Gold, Ink::Orange, Ink::OffWhite, Ink::OffWhite);
  Banner("HitPopup/Punish", "PUNISH", 400, 110, Ink::NavyLight, Ink::Navy, Ink::Gold, Ink::Orange);
}

}  // namespace ArtGen::Flow
