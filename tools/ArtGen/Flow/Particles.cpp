// Hit sparks, shields, smoke and the other effect frames (Particles/P/).
#include <cmath>
#include <string>

#include "Canvas.h"
#include "FlowParts.h"

namespace ArtGen::Flow {

namespace {
// Draws a fight's effect sprites and saves each frame as its own image. GenerateParticles calls
// the routines in turn; each builds a fresh Image, paints shapes over one another from back to
// front, and hands the result to Save. In the animated effects, size, turn and opacity follow from
// the frame index f, which counts from 0 while the saved names count from 1. No image or random
// state passes from one routine to the next.
constexpr float kPi = 3.14159265358979f;

// Pads to two digits, so 6 gives "06" and 12 stays "12".
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// Thin streaks thrown outwards from the centre.
void Sparks(Image& img, float cx, float cy, int count, float r0, float r1, float width, RGBA colour, float turn) {
  // The division by `count` sits inside the loop, so a count of 0 simply draws nothing. `turn` is
  // in radians, unlike the degrees that the Star calls use.
  for (int i = 0; i < count; ++i) {
    const float a = turn + i * 2.0f * kPi / count;
    // The outline takes its opacity from the streak's own alpha, so a faded streak does not keep a
    // solid dark rim.
    Paint(img,
          Capsule(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1, width),
          colour, 1.5f, WithAlpha(Ink::Outline, colour.a / 255.0f));
  }
}

// The prefix must end in the zero of the two-digit number, because only one digit is added:
// "P_LowImpact0" gives P_LowImpact01 to P_LowImpact04. `power` sizes just the first two frames; in
// the last two, hits differ by spike count and colours alone.
void Impact(const std::string& prefix, int spikes, RGBA edge, RGBA body, RGBA core, float power) {
  const int S = 128;
  const float c = S * 0.5f;
  for (int f = 0; f < 4; ++f) {
    Image img(S, S);
    const float ol = 3.0f;
    switch (f) {
      case 0:
        Paint(img, Star(c, c, spikes, 30 * power, 12 * power, 0), body, ol);
        Paint(img, Circle(c, c, 9 * power), core);
        break;
      case 1:
        // The tip radius stays at 58 whatever the power. The image reaches only 64 pixels from its
        // centre, and 58 * 1.2 would be about 70.
        Paint(img, Star(c, c, spikes, 58, 22 * power, 180.0f / spikes), edge, ol);
        Paint(img, Star(c, c, spikes, 42, 16 * power, 180.0f / spikes), body);
        Paint(img, Circle(c, c, 14 * power), core);
        break;
      case 2:
        Paint(img, Ring(c, c, 46, 5), WithAlpha(edge, 0.9f), 2.0f, WithAlpha(Ink::Outline, 0.8f));
        Paint(img, Star(c, c, spikes, 34, 12, 0), WithAlpha(body, 0.85f), 2.0f, WithAlpha(Ink::Outline, 0.8f));
        Sparks(img, c, c, spikes, 50, 60, 2.5f, WithAlpha(core, 0.9f), 0.3f);
        break;
      default:
        Paint(img, Ring(c, c, 57, 2.5f), WithAlpha(edge, 0.5f));
        // Streaks stand 2 * pi / spikes apart, so adding pi / spikes moves them half a gap. With 8
        // spikes that is 22.5 degrees, between the streaks of the frame before.
        Sparks(img, c, c, spikes, 40, 54, 2.0f, WithAlpha(body, 0.55f), 0.3f + kPi / spikes);
        Paint(img, Circle(c, c, 6), WithAlpha(core, 0.4f));
        break;
    }
    Save(prefix + std::to_string(f + 1), img);
  }
}

// Corners lie at 30, 90, 150 degrees and so on, which puts one at the top and one at the bottom
// and leaves the left and right sides upright. GuardBreak cuts its wedges at the same angles, so a
// change here must be made there too.
Sdf Hexagon(float cx, float cy, float r) {
  std::vector<V2> v;
  for (int i = 0; i < 6; ++i) {
    const float a = (30.0f + 60.0f * i) * kPi / 180.0f;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return Polygon(v);
}

// One call makes one frame: the solid shield, or with `fading` a larger, fainter one reduced to
// thin rims.
void Shield(const std::string& name, RGBA colour, bool fading) {
  const int S = 128;
  const float c = S * 0.5f;
  Image img(S, S);
  if (!fading) {
    Paint(img, Hexagon(c, c, 54), WithAlpha(colour, 0.55f), 4.0f, Ink::Outline);
    // Taking the smaller hexagon out of the larger leaves a six-sided band, which Ring could not
    // give because it is round.
    Paint(img, Subtract(Hexagon(c, c, 50), Hexagon(c, c, 42)), Mix(colour, Ink::OffWhite, 0.35f));
    Paint(img, Hexagon(c, c, 24), WithAlpha(Mix(colour, Ink::OffWhite, 0.5f), 0.7f));
    Paint(img, Capsule(c - 26, c - 30, c - 10, c - 40, 4), WithAlpha(Ink::OffWhite, 0.85f));
  } else {
    Paint(img, Hexagon(c, c, 60), WithAlpha(colour, 0.25f));
    Paint(img, Subtract(Hexagon(c, c, 60), Hexagon(c, c, 53)), WithAlpha(Mix(colour, Ink::OffWhite, 0.3f), 0.8f), 2.0f,
          WithAlpha(Ink::Outline, 0.6f));
    Paint(img, Subtract(Hexagon(c, c, 36), Hexagon(c, c, 32)), WithAlpha(colour, 0.5f));
  }
  Save(name, img);
}

void GuardBreak() {
  const int S = 128;
  const float c = S * 0.5f;
  const RGBA glass{150, 110, 240, 255};
  // Seeded once before the frames, so the draws run on from one frame to the next. Adding or
  // removing a draw changes the shards that follow it.
  Rng rng(4021);
  for (int f = 0; f < 4; ++f) {
    Image img(S, S);
    const float spread = f * 14.0f;
    // Gives 1, 1, 0.8 and 0.45: the shield stays at full strength until it has burst, then fades.
    const float alpha = f < 2 ? 1.0f : (f == 2 ? 0.8f : 0.45f);
    if (f == 0) {
      Paint(img, Hexagon(c, c, 52), WithAlpha(glass, 0.7f), 4.0f);
      // Cracks running from the point of impact.
      const V2 hit{c + 8, c - 6};
      for (int k = 0; k < 6; ++k) {
        const float a = k * kPi / 3.0f + 0.4f;
        Paint(img, Capsule(hit.x, hit.y, hit.x + std::cos(a) * 46, hit.y + std::sin(a) * 46, 1.6f), Ink::OffWhite,
              1.0f);
      }
      Paint(img, Star(hit.x, hit.y, 5, 14, 5, 10), Ink::OffWhite, 2.0f);
    } else {
      // Six wedges of the shield fly apart.
      if (f == 1) Paint(img, Circle(c, c, 30), WithAlpha(Ink::OffWhite, 0.7f));
      for (int k = 0; k < 6; ++k) {
        // The two angles are neighbouring corners of Hexagon, so the six wedges together make up
        // the whole shield before `spread` parts them along their middle angle.
        const float a0 = (30.0f + 60.0f * k) * kPi / 180.0f, a1 = (90.0f + 60.0f * k) * kPi / 180.0f;
        const float am = (a0 + a1) * 0.5f;
        const float dx = std::cos(am) * spread, dy = std::sin(am) * spread;
        // The wedges shrink to 42, 34 and 26 as they travel 14, 28 and 42 pixels. The shrinking
        // offsets part of the travel, so their outer sides move only from about 50 to about 65
        // pixels from the centre.
        const float r = 50.0f - f * 8.0f;
        Paint(img,
              Polygon({{c + dx, c + dy},
                       {c + dx + std::cos(a0) * r, c + dy + std::sin(a0) * r},
                       {c + dx + std::cos(a1) * r, c + dy + std::sin(a1) * r}}),
              WithAlpha(glass, 0.75f * alpha), 3.0f, WithAlpha(Ink::Outline, alpha));
      }
      for (int k = 0; k < 8; ++k) {
        const float a = rng.Range(0, 2 * kPi), d = 20 + spread * 1.6f + rng.Range(0, 10);
        const float sx = c + std::cos(a) * d, sy = c + std::sin(a) * d;
        Paint(img, Star(sx, sy, 3, 6, 2.5f, rng.Range(0, 120)), WithAlpha(Ink::OffWhite, alpha), 1.5f,
              WithAlpha(Ink::Outline, alpha));
      }
    }
    Save("P_GuardBreak" + Two(f + 1), img);
  }
}

// A circle with a pointed cap, its tip 2.4 radii above the centre. The cap's lower corners lie
// about 0.98 radii from the centre, just inside the circle, so no step shows where the two meet.
Sdf Drop(float cx, float cy, float r) {
  return Union(Circle(cx, cy, r),
               Polygon({{cx - r * 0.92f, cy - r * 0.35f}, {cx, cy - r * 2.4f}, {cx + r * 0.92f, cy - r * 0.35f}}));
}

void StaminaLoss() {
  const int S = 128;
  const RGBA sweat{90, 170, 250, 255};
  for (int f = 0; f < 5; ++f) {
    Image img(S, S);
    const float t = f / 4.0f;
    const float alpha = 1.0f - t * 0.75f;
    const float fall = t * 34.0f;
    const float xs[3] = {38, 64, 90}, ys[3] = {40, 30, 44};
    for (int k = 0; k < 3; ++k) {
      // Each drop falls a fifth of `fall` further than the one before it. By the last frame they
      // have dropped 34, 40.8 and 47.6 pixels, so they do not move as one block.
      const float y = ys[k] + fall * (1.0f + 0.2f * k);
      Paint(img, Drop(xs[k], y, 9.0f - t * 2.0f), WithAlpha(sweat, alpha), 2.5f, WithAlpha(Ink::Outline, alpha));
      Paint(img, Circle(xs[k] - 3, y - 3, 2.2f), WithAlpha(Ink::OffWhite, alpha));
    }
    // A down arrow under the drops tells the loss.
    const float ay = 96 + fall * 0.3f;
    Paint(img, Polygon({{52, ay - 10}, {76, ay - 10}, {76, ay}, {86, ay}, {64, ay + 16}, {42, ay}, {52, ay}}),
          WithAlpha(Ink::Amber, alpha), 2.5f, WithAlpha(Ink::Outline, alpha));
    Save("P_StaminaLoss" + Two(f + 1), img);
  }
}

void GritGuard() {
  const int S = 256;
  const float c = S * 0.5f;
  for (int f = 0; f < 4; ++f) {
    Image img(S, S);
    // Swings between 1.03 and 0.97. With an even number of frames the last is small and the first
    // large, so the beat carries on when the frames repeat.
    const float pulse = 1.0f + 0.03f * (f % 2 == 0 ? 1 : -1);
    Paint(img, Circle(c, c, 104 * pulse), WithAlpha(Ink::Amber, 0.16f));
    Paint(img, Ring(c, c, 108 * pulse, 5), WithAlpha(Ink::Gold, 0.85f), 2.0f, WithAlpha(Ink::Outline, 0.7f));
    // Eight arcs turning around the rim.
    for (int k = 0; k < 8; ++k) {
      // Four steps of 11.25 degrees make 45, exactly the gap between two arcs, so a repeat from
      // the first frame goes on turning without a jump. Each arc spans 26 degrees and leaves 19
      // open.
      const float a0 = (k * 45.0f + f * 11.25f) * kPi / 180.0f, a1 = a0 + 26.0f * kPi / 180.0f;
      // The wedge reaches 200 pixels, well outside the ring, so only its two straight sides cut
      // the arc.
      const Sdf wedge = Polygon({{c, c},
                                 {c + std::cos(a0) * 200, c + std::sin(a0) * 200},
                                 {c + std::cos((a0 + a1) / 2) * 200, c + std::sin((a0 + a1) / 2) * 200},
                                 {c + std::cos(a1) * 200, c + std::sin(a1) * 200}});
      Paint(img, Intersect(Ring(c, c, 92 * pulse, 7), wedge), WithAlpha(Ink::Orange, 0.9f), 2.0f,
            WithAlpha(Ink::Outline, 0.7f));
    }
    Paint(img, Ring(c, c, 70 * pulse, 2.5f), WithAlpha(Ink::Gold, 0.45f));
    Save("P_GRITGuard" + Two(f + 1), img);
  }
}

void AfterSmoke() {
  const int S = 128;
  Rng rng(77);
  struct Puff {
    float x, y, r;
  };
  std::vector<Puff> puffs;
  // The puffs are chosen once, before the frames, so that one cloud grows instead of a new one
  // appearing each time. The braces also fix the order of the draws as x, y, r.
  for (int k = 0; k < 7; ++k) puffs.push_back({64 + rng.Range(-22, 22), 64 + rng.Range(-16, 16), rng.Range(12, 20)});
  for (int f = 0; f < 5; ++f) {
    Image img(S, S);
    const float t = f / 4.0f;
    const float grow = 1.0f + t * 0.9f, rise = t * 14.0f;
    const float alpha = 0.95f - t * 0.7f;
    Sdf cloud;
    for (const Puff& p : puffs) {
      // Puffs move away from the middle while the cloud rises. One at x 80, y 70 with radius 16
      // starts there with radius 12.8 and ends near x 94, y 59 with radius 20.8.
      const Sdf one =
          Circle(64 + (p.x - 64) * grow, p.y - rise + (p.y - 64) * (grow - 1) * 0.6f, p.r * (0.8f + t * 0.5f));
      // An Sdf holds no shape until it is assigned, so the first puff is taken as it is and only
      // later ones are joined. One joined shape also gets one outline, with no lines between the
      // puffs.
      cloud = cloud ? Union(cloud, one) : one;
    }
    const RGBA smoke = Mix({236, 232, 226, 255}, {150, 150, 162, 255}, t);
    Paint(img, cloud, WithAlpha(smoke, alpha), 2.5f, WithAlpha({60, 60, 74, 255}, alpha));
    Paint(img, Offset(cloud, -7), WithAlpha(Mix(smoke, Ink::OffWhite, 0.5f), alpha * 0.6f));
    Save("P_AfterSmoke" + Two(f + 1), img);
  }
}

void Danger() {
  const int S = 128;
  // Both tables are read by frame index, so each needs an entry for every frame of the loop below.
  const float scales[6] = {0.8f, 0.95f, 1.08f, 1.0f, 0.9f, 0.82f};
  const float alphas[6] = {0.7f, 1.0f, 1.0f, 1.0f, 0.85f, 0.6f};
  for (int f = 0; f < 6; ++f) {
    Image img(S, S);
    const float s = scales[f], a = alphas[f];
    const float c = 64;
    const Sdf tri = Offset(Polygon({{c, c - 48 * s}, {c + 52 * s, c + 40 * s}, {c - 52 * s, c + 40 * s}}), 4 * s);
    // The glow belongs to the three frames at full opacity. It is painted first so that the sign
    // covers its middle.
    if (f >= 1 && f <= 3) Paint(img, Offset(tri, 8), WithAlpha(Ink::Red, 0.3f));
    Paint(img, tri, WithAlpha(Ink::Red, a), 4.0f, WithAlpha(Ink::Outline, a));
    Paint(img, Offset(Polygon({{c, c - 30 * s}, {c + 34 * s, c + 30 * s}, {c - 34 * s, c + 30 * s}}), 2 * s),
          WithAlpha(Ink::Yellow, a));
    Paint(img, Capsule(c, c - 14 * s, c, c + 8 * s, 5 * s), WithAlpha(Ink::Outline, a));
    Paint(img, Circle(c, c + 21 * s, 5 * s), WithAlpha(Ink::Outline, a));
    Save("P_Danger" + Two(f + 1), img);
  }
}

void HitMarker() {
  const int S = 128;
  const float c = 64;
  Image img(S, S);
  Paint(img, Ring(c, c, 36, 4), Ink::Amber, 2.5f);
  for (int k = 0; k < 4; ++k) {
    const float a = k * kPi / 2;
    // The ticks run from 22 to 54 and so cross the ring at 36, but stop short of the dot in the
    // centre.
    Paint(img, Capsule(c + std::cos(a) * 22, c + std::sin(a) * 22, c + std::cos(a) * 54, c + std::sin(a) * 54, 4),
          Ink::OffWhite, 2.5f);
  }
  Paint(img, Circle(c, c, 6), Ink::Ember, 2.5f);
  Save("P_HitMarker01", img);
}

void CounterHit() {
  const int S = 128;
  const float c = 64;
  for (int f = 0; f < 5; ++f) {
    Image img(S, S);
    const float t = f / 4.0f;
    // Holds 1 for three frames, then gives 0.7 and 0.4 as t reaches 0.75 and 1.
    const float alpha = f < 3 ? 1.0f : 1.0f - (t - 0.5f) * 1.2f;
    const float ringR = 20 + t * 40;
    Paint(img, Ring(c, c, ringR, 6 - t * 3), WithAlpha(Ink::Red, alpha), 2.5f, WithAlpha(Ink::Outline, alpha));
    // The star jumps from 26 to 50, then shrinks through 44 and 36 to 28 while the ring keeps
    // growing.
    const float starR = f == 0 ? 26 : (f == 1 ? 50 : 44 - (f - 2) * 8);
    Paint(img, Star(c, c, 4, starR, starR * 0.3f, f * 12.0f), WithAlpha(Ink::Gold, alpha), 3.0f,
          WithAlpha(Ink::Outline, alpha));
    // Turned 45 degrees from the star below, half the gap between four points, so its tips show
    // between the larger ones.
    Paint(img, Star(c, c, 4, starR * 0.7f, starR * 0.22f, 45 + f * 12.0f), WithAlpha(Ink::OffWhite, alpha * 0.9f));
    if (f >= 1) Sparks(img, c, c, 8, ringR + 4, ringR + 12, 2.0f, WithAlpha(Ink::Amber, alpha), f * 0.2f);
    Save("P_CounterHit" + Two(f + 1), img);
  }
}

void Defaults() {
  // The emitter's default frames: a spark that cools and shrinks.
  const int S = 64;
  const RGBA colours[3] = {Ink::Gold, Ink::Orange, Ink::Ember};
  for (int f = 0; f < 3; ++f) {
    Image img(S, S);
    const float r = 26.0f - f * 7.0f;
    // Radii are 26, 19 and 12. A four-pointed star looks the same after 90 degrees, so the turns
    // of 0, 45 and 90 show as upright, diagonal and upright again.
    Paint(img, Star(32, 32, 4, r, r * 0.38f, 45.0f * f), WithAlpha(colours[f], 1.0f - f * 0.25f), 2.5f);
    Save("P_p" + std::to_string(f + 1), img);
  }
}
}  // namespace

// The shield names carry their full number, 01 for solid and 02 for fading, because Shield adds
// none; the Impact prefixes stop one digit short.
void GenerateParticles() {
  Defaults();
  Impact("P_LowImpact0", 6, Ink::Yellow, Ink::OffWhite, Ink::OffWhite, 0.8f);
  Impact("P_MedImpact0", 8, Ink::Orange, Ink::Amber, Ink::OffWhite, 1.0f);
  Impact("P_HighImpact0", 10, Ink::Ember, Ink::Orange, Ink::Gold, 1.2f);
  GuardBreak();
  Shield("P_ShieldGreen01", Ink::Green, false);
  Shield("P_ShieldGreen02", Ink::Green, true);
  Shield("P_ShieldYellow01", Ink::Yellow, false);
  Shield("P_ShieldYellow02", Ink::Yellow, true);
  Shield("P_ShieldRed01", Ink::Red, false);
  Shield("P_ShieldRed02", Ink::Red, true);
  StaminaLoss();
  GritGuard();
  AfterSmoke();
  Danger();
  HitMarker();
  CounterHit();
}

}  // namespace ArtGen::Flow
