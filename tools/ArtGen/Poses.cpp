// Key poses of every move of both fighters; in-between drawings are mixed
// from their neighbours. Strike poses put the fist, foot, shin or knee at the
// far edge of the move's attack box (1 unit = 1 pixel, origin at the centre).
#include <cmath>
#include <cstdio>

#include "Fighter.h"

namespace ArtGen {

Pose GuardPose(Character c) {
  Pose p;
  if (c == Character::Boxer) {
    p.pelvis = {-4, -14};
    p.lean = 10;
    p.leadHand = {58, 104};
    p.rearHand = {38, 98};
    p.leadFoot = {52, -138};
    p.rearFoot = {-62, -138};
    p.rearFootAngle = -6;
  } else {
    p.pelvis = {0, 4};
    p.lean = 4;
    p.leadHand = {76, 120};
    p.rearHand = {50, 112};
    p.leadFoot = {46, -136};
    p.leadFootAngle = -8;
    p.rearFoot = {-56, -138};
    p.leadElbowPole = {-10, -90};
  }
  return p;
}

namespace {

struct Builder {
  const char* prefix;
  std::vector<SpriteDef> out;
  void Add(int anim, int frame, const Pose& p) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_Ani_%02d%02d", prefix, anim, frame);
    out.push_back({name, p});
  }
};

template <class F>
Pose With(Pose p, F f) {
  f(p);
  return p;
}

// One walk-cycle pose: the pelvis and feet moved from the guard, the hands
// carried along with half the pelvis' bob.
Pose WalkStep(const Pose& guard, V2 pelvis, V2 leadFoot, V2 rearFoot) {
  return With(guard, [&](Pose& p) {
    p.pelvis = guard.pelvis + pelvis;
    p.leadFoot = guard.leadFoot + leadFoot;
    p.rearFoot = guard.rearFoot + rearFoot;
    p.leadHand = guard.leadHand + V2{pelvis.x, pelvis.y * 0.5f};
    p.rearHand = guard.rearHand + V2{pelvis.x, pelvis.y * 0.5f};
  });
}

// Death and win are shared in outline; the measurements differ per body.
void Common(Builder& b, Character c, const Pose& G) {
  const bool boxer = c == Character::Boxer;
  // 05 hitstun
  b.Add(5, 1, With(G, [&](Pose& p) {
          p.lean = -16;
          p.headTilt = 26;
          p.pelvis = G.pelvis + V2{-10, -2};
          p.leadHand = {34, 86};
          p.rearHand = {-6, 78};
          p.face = Pose::Hurt;
          p.leadFootAngle = 14;
        }));
  b.Add(5, 2, With(G, [&](Pose& p) {
          p.lean = -4;
          p.headTilt = 8;
          p.pelvis = G.pelvis + V2{-8, -10};
          p.leadHand = {44, 34};
          p.rearHand = {8, 26};
          p.face = Pose::Hurt;
        }));
  // 06 blockstun
  b.Add(6, 1, With(G, [&](Pose& p) {
          p.lean = -2;
          p.headTilt = -8;
          p.pelvis = G.pelvis + V2{-6, -4};
          p.leadHand = boxer ? V2{46, 118} : V2{48, 128};
          p.rearHand = boxer ? V2{40, 100} : V2{40, 110};
          p.face = Pose::Grit;
          p.leadElbowPole = {10, -90};
        }));
  b.Add(6, 2, With(G, [&](Pose& p) {
          p.lean = -8;
          p.headTilt = -6;
          p.pelvis = G.pelvis + V2{-10, -6};
          p.leadHand = boxer ? V2{40, 112} : V2{42, 122};
          p.rearHand = boxer ? V2{34, 96} : V2{34, 106};
          p.leadElbowPole = {10, -90};
          if (!boxer) p.leadFoot = G.leadFoot + V2{-4, 10};
        }));
  // 07 death
  const Pose ko1 = With(G, [&](Pose& p) {
    p.lean = -26;
    p.headTilt = 34;
    p.pelvis = G.pelvis + V2{-10, 0};
    p.leadHand = {40, 150};
    p.rearHand = {-20, 140};
    p.leadElbowPole = {40, -60};
    p.face = Pose::Out;
    p.leadFootAngle = 20;
  });
  const Pose ko2 = With(ko1, [&](Pose& p) {
    p.lean = -32;
    p.headTilt = 20;
    p.pelvis = {-22, boxer ? -58.0f : -52.0f};
    p.leadHand = {10, 80};
    p.rearHand = {-50, 60};
  });
  const Pose ko3 = With(ko2, [&](Pose& p) {
    p.lean = -62;
    p.headTilt = 10;
    p.pelvis = {-76, -96};
    p.leadHand = {-60, 60};
    p.rearHand = {-120, 30};
    p.leadFoot = {40, -120};
    p.rearFoot = {10, -128};
    p.leadFootAngle = 30;
  });
  const float floorY = boxer ? -112.0f : -120.0f;
  const Pose ko4 = With(ko3, [&](Pose& p) {
    p.lean = -90;
    p.headTilt = 0;
    p.pelvis = {-60, floorY};
    p.leadHand = {-150, -120};
    p.rearHand = {-200, -128};
    p.leadFoot = {70, -138};
    p.rearFoot = {40, -138};
    p.leadFootAngle = 70;
    p.rearFootAngle = 60;
    p.leadKneePole = {40, 80};
    p.rearKneePole = {40, 80};
    p.leadElbowPole = {0, -60};
    p.rearElbowPole = {0, -60};
  });
  const Pose ko5 = With(ko4, [&](Pose& p) {
    p.lean = -84;
    p.pelvis = {-58, floorY + 14};
    p.leadHand = {-140, -96};
    p.leadFoot = {76, -124};
    p.headTilt = 8;
  });
  const Pose ko6 = With(ko4, [&](Pose& p) {
    p.leadHand = {-130, -134};
    p.rearHand = {-220, -132};
    p.leadFoot = {100, -138};
    p.leadFootAngle = 90;
    p.leadKneePole = {40, 40};
  });
  b.Add(7, 1, ko1);
  b.Add(7, 2, ko2);
  b.Add(7, 3, ko3);
  b.Add(7, 4, ko4);
  b.Add(7, 5, ko5);
  b.Add(7, 6, ko6);
}

void BoxerMoves(Builder& b) {
  const Character c = Character::Boxer;
  const Pose G = GuardPose(c);
  // 01 idle: breathe and bob.
  const float bob[7] = {0, 2, -5, -9, -4, 0, 0};
  for (int i = 0; i < 7; ++i) {
    b.Add(1, i + 1, With(G, [&](Pose& p) {
            p.pelvis.y += bob[i];
            p.leadHand.y += bob[i] * 0.8f + (i == 1 ? 3 : 0);
            p.rearHand.y += bob[i] * 0.8f + (i == 1 ? 3 : 0);
            if (i == 5) p.lean += 4;
            if (i == 6) p.lean += 1.5f;
          }));
  }
  // 02 walk forward, 03 walk backward (in place: the game moves the body).
  auto step = [&](V2 pel, V2 lf, V2 rf) { return WalkStep(G, pel, lf, rf); };
  b.Add(2, 1, step({4, 1}, {12, 14}, {0, 0}));
  b.Add(2, 2, step({10, -3}, {24, 0}, {0, 0}));
  b.Add(2, 3, step({12, 0}, {24, 0}, {18, 8}));
  b.Add(2, 4, step({4, -2}, {6, 0}, {4, 0}));
  b.Add(2, 5, step({6, 1}, {14, 12}, {2, 0}));
  b.Add(2, 6, step({6, -1}, {10, 0}, {10, 6}));
  b.Add(3, 1, step({-4, 1}, {0, 0}, {-12, 14}));
  b.Add(3, 2, step({-10, -3}, {0, 0}, {-24, 0}));
  b.Add(3, 3, step({-12, 0}, {-18, 8}, {-24, 0}));
  b.Add(3, 4, step({-4, -2}, {-4, 0}, {-6, 0}));
  b.Add(3, 5, step({-6, 1}, {-2, 0}, {-14, 12}));
  b.Add(3, 6, step({-6, -1}, {-10, 6}, {-10, 0}));
  // 04 grit guard: forearms crossed in front of the face.
  const Pose gg1 = With(G, [&](Pose& p) {
    p.leadHand = {50, 118};
    p.rearHand = {56, 100};
    p.lean = 6;
    p.leadElbowPole = {20, -90};
    p.rearElbowPole = {20, -90};
  });
  const Pose gg2 = With(gg1, [&](Pose& p) {
    p.leadHand = {44, 124};
    p.rearHand = {52, 112};
    p.headTilt = -12;
    p.lean = 12;
    p.pelvis = G.pelvis + V2{0, -6};
    p.face = Pose::Grit;
  });
  b.Add(4, 1, gg1);
  b.Add(4, 2, gg2);
  b.Add(4, 3, With(gg2, [&](Pose& p) { p.pelvis.y -= 4; }));
  b.Add(4, 4, With(gg2, [&](Pose& p) {
          p.pelvis.y -= 4;
          p.shake = 2.5f;
        }));
  b.Add(4, 5, With(gg2, [&](Pose& p) {
          p.lean = -8;
          p.pelvis = G.pelvis + V2{-12, -4};
          p.leadFootAngle = 18;
          p.leadFoot = G.leadFoot + V2{-6, 6};
        }));
  Common(b, c, G);
  // 08 win
  const Pose w1 = With(G, [&](Pose& p) {
    p.lean = 2;
    p.leadHand = {40, 60};
    p.rearHand = {10, 50};
    p.leadFoot = {34, -138};
    p.rearFoot = {-40, -138};
  });
  const Pose w2 = With(w1, [&](Pose& p) {
    p.leadHand = {46, 196};
    p.leadElbowPole = {60, 0};
  });
  const Pose w3 = With(w2, [&](Pose& p) {
    p.rearHand = {-18, 194};
    p.rearElbowPole = {-60, 0};
  });
  const Pose w4 = With(w3, [&](Pose& p) {
    p.headTilt = 22;
    p.face = Pose::Roar;
    p.lean = -4;
  });
  const Pose w5 = With(w1, [&](Pose& p) {
    p.leadHand = {44, 72};
    p.rearHand = {26, 64};
    p.face = Pose::Roar;
    p.headTilt = 10;
    p.leadElbowPole = {-40, -40};
  });
  const Pose w6 = With(w3, [&](Pose& p) {
    p.leadHand = {60, 200};
    p.rearHand = {-34, 200};
    p.headTilt = 12;
  });
  b.Add(8, 1, w1);
  b.Add(8, 2, w2);
  b.Add(8, 3, w3);
  b.Add(8, 4, w4);
  b.Add(8, 5, w5);
  b.Add(8, 6, w6);

  // 10 jab: box 80 x 36 at (160, 105), fist to x = 200.
  const Pose jab = With(G, [&](Pose& p) {
    p.pelvis = {10, -14};
    p.lean = 24;
    p.leadHand = {178, 106};
    p.rearHand = {52, 96};
    p.leadFoot = {60, -138};
  });
  const Pose jab0 = With(G, [&](Pose& p) {
    p.lean = 16;
    p.leadHand = {70, 104};
  });
  b.Add(10, 1, jab0);
  b.Add(10, 2, Mix(jab0, jab, 0.55f));
  b.Add(10, 3, jab);
  b.Add(10, 4, Mix(jab, G, 0.5f));
  b.Add(10, 5, Mix(jab, G, 0.85f));
  // 11 body jab: box 80 x 40 at (150, -20), fist to x = 190.
  const Pose bj0 = With(G, [&](Pose& p) {
    p.pelvis = {0, -40};
    p.lean = 20;
    p.leadHand = {60, 70};
    p.rearHand = {40, 74};
  });
  const Pose bj = With(bj0, [&](Pose& p) {
    p.pelvis = {14, -48};
    p.lean = 36;
    p.leadHand = {168, -20};
    p.rearHand = {66, 66};
    p.leadFoot = {70, -138};
  });
  b.Add(11, 1, bj0);
  b.Add(11, 2, Mix(bj0, bj, 0.55f));
  b.Add(11, 3, bj);
  b.Add(11, 4, Mix(bj, bj0, 0.5f));
  b.Add(11, 5, Mix(bj0, G, 0.6f));
  // 12 cross: box 90 x 40 at (170, 100), rear fist to x = 215.
  const Pose cr0 = With(G, [&](Pose& p) {
    p.pelvis = {12, -16};
    p.lean = 14;
    p.rearHand = {26, 92};
    p.leadFoot = {66, -138};
  });
  const Pose cr = With(cr0, [&](Pose& p) {
    p.pelvis = {40, -18};
    p.lean = 26;
    p.rearHand = {193, 101};
    p.leadHand = {70, 112};
    p.leadFoot = {88, -138};
    p.rearFoot = {-46, -134};
    p.rearFootAngle = -20;
  });
  b.Add(12, 1, cr0);
  b.Add(12, 2, Mix(cr0, cr, 0.5f));
  b.Add(12, 3, cr);
  b.Add(12, 4, Mix(cr, cr0, 0.5f));
  b.Add(12, 5, Mix(cr0, G, 0.7f));
  // 13 liver hook: box 80 x 50 at (145, -10), lead fist to x = 185.
  const Pose lh0 = With(G, [&](Pose& p) {
    p.pelvis = {2, -36};
    p.lean = 22;
    p.leadHand = {48, 50};
    p.leadElbowPole = {-20, -90};
  });
  const Pose lh = With(lh0, [&](Pose& p) {
    p.pelvis = {22, -44};
    p.lean = 34;
    p.leadHand = {163, -10};
    p.rearHand = {60, 74};
    p.leadElbowPole = {40, -100};
    p.leadFoot = {74, -138};
  });
  b.Add(13, 1, lh0);
  b.Add(13, 2, Mix(lh0, lh, 0.5f));
  b.Add(13, 3, lh);
  b.Add(13, 4, With(Mix(lh, lh0, 0.35f), [&](Pose& p) { p.leadHand = {130, 30}; }));
  b.Add(13, 5, Mix(lh0, G, 0.6f));
  // 14 haymaker: box 100 x 56 at (175, 95), rear fist to x = 225.
  const Pose hm1 = With(G, [&](Pose& p) {
    p.lean = -4;
    p.rearHand = {-62, 86};
    p.rearElbowPole = {-40, -60};
    p.leadHand = {60, 110};
  });
  const Pose hm2 = With(hm1, [&](Pose& p) {
    p.pelvis = {20, -20};
    p.lean = 8;
    p.rearHand = {-14, 156};
    p.rearElbowPole = {-60, 20};
    p.leadFoot = {96, -132};
  });
  const Pose hm3 = With(hm2, [&](Pose& p) {
    p.pelvis = {40, -22};
    p.lean = 24;
    p.rearHand = {96, 172};
    p.rearElbowPole = {0, 80};
    p.leadFoot = {108, -138};
    p.leadHand = {70, 90};
  });
  const Pose hm = With(hm3, [&](Pose& p) {
    p.pelvis = {56, -24};
    p.lean = 34;
    p.rearHand = {203, 96};
    p.rearElbowPole = {0, 60};
    p.rearFoot = {-24, -134};
    p.rearFootAngle = -24;
    p.leadHand = {86, 60};
    p.face = Pose::Grit;
  });
  const Pose hm5 = With(hm, [&](Pose& p) {
    p.pelvis = {60, -32};
    p.lean = 42;
    p.rearHand = {186, 34};
    p.rearElbowPole = {0, -40};
  });
  b.Add(14, 1, hm1);
  b.Add(14, 2, hm2);
  b.Add(14, 3, hm3);
  b.Add(14, 4, hm);
  b.Add(14, 5, hm5);
  b.Add(14, 6, Mix(hm5, G, 0.65f));
  // 15 rising uppercut: box 70 x 120 at (135, 80), fist to x = 170.
  const Pose ru1 = With(G, [&](Pose& p) {
    p.pelvis = {0, -56};
    p.lean = 26;
    p.rearHand = {34, 36};
    p.leadHand = {56, 70};
  });
  const Pose ru2 = With(ru1, [&](Pose& p) {
    p.pelvis = {14, -36};
    p.lean = 20;
    p.rearHand = {62, 14};
  });
  const Pose ru3 = With(ru2, [&](Pose& p) {
    p.pelvis = {22, -12};
    p.lean = 12;
    p.rearHand = {110, 60};
    p.rearElbowPole = {20, -90};
  });
  const Pose ru = With(ru3, [&](Pose& p) {
    p.pelvis = {30, -2};
    p.lean = 8;
    p.rearHand = {147, 98};
    p.rearElbowPole = {30, -100};
    p.leadHand = {64, 86};
    p.leadFoot = {62, -134};
    p.leadFootAngle = -14;
    p.rearFoot = {-26, -128};
    p.rearFootAngle = -30;
    p.headTilt = 6;
  });
  const Pose ru5 = With(ru, [&](Pose& p) {
    p.rearHand = {118, 168};
    p.rearElbowPole = {0, 60};
    p.leadHand = {70, 50};
  });
  b.Add(15, 1, ru1);
  b.Add(15, 2, ru2);
  b.Add(15, 3, ru3);
  b.Add(15, 4, ru);
  b.Add(15, 5, ru5);
  b.Add(15, 6, Mix(ru5, G, 0.65f));
  // 16 iron sway: box 100 x 60 at (170, 110), overhand to x = 220.
  const Pose is1 = With(G, [&](Pose& p) {
    p.lean = -16;
    p.pelvis = {-10, -16};
  });
  const Pose is2 = With(is1, [&](Pose& p) {
    p.lean = -36;
    p.pelvis = {-24, -22};
    p.leadHand = {30, 100};
    p.rearHand = {10, 90};
    p.headTilt = -10;
  });
  const Pose is3 = With(G, [&](Pose& p) {
    p.lean = 16;
    p.pelvis = {20, -20};
    p.leadFoot = {80, -138};
  });
  const Pose is4 = With(is3, [&](Pose& p) {
    p.lean = 6;
    p.pelvis = {40, -12};
    p.rearHand = {40, 212};
    p.rearElbowPole = {-60, 40};
    p.leadFoot = {100, -138};
    p.leadHand = {80, 100};
  });
  const Pose is5 = With(is4, [&](Pose& p) {
    p.lean = 24;
    p.pelvis = {54, -16};
    p.rearHand = {150, 172};
    p.rearElbowPole = {0, 80};
    p.leadFoot = {108, -138};
  });
  const Pose is = With(is5, [&](Pose& p) {
    p.lean = 34;
    p.pelvis = {62, -26};
    p.rearHand = {197, 112};
    p.rearElbowPole = {0, 80};
    p.rearFoot = {-16, -134};
    p.rearFootAngle = -24;
    p.leadHand = {92, 64};
    p.face = Pose::Grit;
  });
  const Pose is7 = With(is, [&](Pose& p) {
    p.lean = 44;
    p.pelvis = {68, -36};
    p.rearHand = {172, 30};
    p.rearElbowPole = {0, -40};
  });
  b.Add(16, 1, is1);
  b.Add(16, 2, is2);
  b.Add(16, 3, is3);
  b.Add(16, 4, is4);
  b.Add(16, 5, is5);
  b.Add(16, 6, is);
  b.Add(16, 7, is7);
  b.Add(16, 8, Mix(is7, G, 0.65f));
}

void KickboxerMoves(Builder& b) {
  const Character c = Character::Kickboxer;
  const Pose G = GuardPose(c);
  // 01 idle: the muay thai bounce, lead leg light, over fifteen drawings.
  for (int i = 0; i < 15; ++i) {
    const float ph = 2.0f * 3.14159265f * i / 15.0f;
    const float lift = 0.5f - 0.5f * std::cos(ph);
    b.Add(1, i + 1, With(G, [&](Pose& p) {
            p.pelvis.y -= 6.0f * lift;
            p.leadFoot.y += 7.0f * std::max(0.0f, std::sin(ph));
            p.leadFootAngle = -8 - 10 * std::max(0.0f, std::sin(ph));
            p.leadHand.y -= 4.0f * lift;
            p.rearHand.y -= 5.0f * lift;
            p.leadHand.x += 3.0f * std::sin(ph);
            p.lean = 4 + 2 * lift;
          }));
  }
  auto step = [&](V2 pel, V2 lf, V2 rf) { return WalkStep(G, pel, lf, rf); };
  b.Add(2, 1, step({4, 1}, {12, 16}, {0, 0}));
  b.Add(2, 2, step({12, -3}, {26, 0}, {0, 0}));
  b.Add(2, 3, step({14, 0}, {26, 0}, {20, 10}));
  b.Add(2, 4, step({4, -2}, {6, 0}, {4, 0}));
  b.Add(2, 5, step({6, 1}, {14, 14}, {2, 0}));
  b.Add(2, 6, step({6, -1}, {10, 0}, {12, 8}));
  b.Add(3, 1, step({-4, 1}, {0, 0}, {-12, 16}));
  b.Add(3, 2, step({-12, -3}, {0, 0}, {-26, 0}));
  b.Add(3, 3, step({-14, 0}, {-20, 10}, {-26, 0}));
  b.Add(3, 4, step({-4, -2}, {-4, 0}, {-6, 0}));
  b.Add(3, 5, step({-6, 1}, {-2, 0}, {-14, 14}));
  b.Add(3, 6, step({-6, -1}, {-12, 8}, {-10, 0}));
  // 04 grit guard: lead knee up as a shield, arms high.
  const Pose gg1 = With(G, [&](Pose& p) {
    p.leadFoot = {40, -66};
    p.leadFootAngle = -30;
    p.leadKneePole = {100, 40};
    p.leadHand = {52, 134};
    p.rearHand = {36, 126};
    p.pelvis = {-4, -4};
    p.leadElbowPole = {20, -90};
  });
  const Pose gg2 = With(gg1, [&](Pose& p) {
    p.leadHand = {104, 124};
    p.leadElbowPole = {-10, -90};
    p.rearHand = {42, 120};
    p.leadFoot = {44, -74};
    p.face = Pose::Grit;
    p.headTilt = -8;
  });
  b.Add(4, 1, gg1);
  b.Add(4, 2, gg2);
  b.Add(4, 3, With(gg2, [&](Pose& p) { p.pelvis.y -= 4; }));
  b.Add(4, 4, With(gg2, [&](Pose& p) {
          p.pelvis.y -= 4;
          p.shake = 2.5f;
        }));
  b.Add(4, 5, With(gg2, [&](Pose& p) {
          p.lean = -10;
          p.pelvis = {-16, -6};
          p.rearFoot = G.rearFoot + V2{-14, 0};
        }));
  Common(b, c, G);
  // 08 win
  const Pose w1 = With(G, [&](Pose& p) {
    p.lean = 2;
    p.leadHand = {40, 56};
    p.rearHand = {12, 48};
    p.leadFoot = {30, -138};
    p.leadFootAngle = 0;
    p.rearFoot = {-36, -138};
  });
  const Pose w2 = With(w1, [&](Pose& p) {
    p.lean = 34;
    p.leadHand = {78, 60};
    p.rearHand = {74, 66};
    p.headTilt = -14;
  });
  const Pose w3 = With(w1, [&](Pose& p) {
    p.lean = 8;
    p.leadHand = {60, 110};
    p.rearHand = {50, 104};
  });
  const Pose w4 = With(w1, [&](Pose& p) {
    p.lean = -14;
    p.leadFoot = {150, 100};
    p.leadPoint = 1;
    p.leadKneePole = {120, 80};
    p.leadHand = {90, 120};
    p.rearHand = {-50, 100};
    p.rearFoot = {-30, -136};
    p.face = Pose::Roar;
  });
  const Pose w5 = With(w1, [&](Pose& p) {
    p.leadHand = {96, 120};
    p.rearHand = {-70, 116};
    p.leadElbowPole = {0, -90};
    p.rearElbowPole = {0, -90};
  });
  const Pose w6 = With(w1, [&](Pose& p) {
    p.leadHand = {52, 206};
    p.leadElbowPole = {60, 0};
    p.rearHand = {-22, 44};
    p.headTilt = 12;
    p.face = Pose::Roar;
  });
  b.Add(8, 1, w1);
  b.Add(8, 2, w2);
  b.Add(8, 3, w3);
  b.Add(8, 4, w4);
  b.Add(8, 5, w5);
  b.Add(8, 6, w6);

  // 10 lead jab: box 80 x 34 at (155, 105), fist to x = 195.
  const Pose jab0 = With(G, [&](Pose& p) {
    p.lean = 10;
    p.leadHand = {76, 118};
  });
  const Pose jab = With(G, [&](Pose& p) {
    p.pelvis = {30, -8};
    p.lean = 24;
    p.leadHand = {179, 106};
    p.rearHand = {60, 110};
    p.leadFoot = {72, -138};
    p.leadFootAngle = 0;
  });
  b.Add(10, 1, jab0);
  b.Add(10, 2, Mix(jab0, jab, 0.55f));
  b.Add(10, 3, jab);
  b.Add(10, 4, Mix(jab, G, 0.5f));
  b.Add(10, 5, Mix(jab, G, 0.85f));
  // 11 shin kick: box 100 x 36 at (195, -125), foot to x = 245.
  const Pose sk1 = With(G, [&](Pose& p) {
    p.pelvis = {-10, -8};
    p.lean = -4;
    p.leadFoot = {40, -126};
  });
  const Pose sk = With(G, [&](Pose& p) {
    p.pelvis = {54, -40};
    p.lean = -12;
    p.leadFoot = {213, -121};
    p.leadPoint = 1;
    p.leadKneePole = {60, 60};
    p.rearFoot = {0, -138};
    p.rearKneePole = {100, 0};
    p.leadHand = {84, 100};
    p.rearHand = {52, 100};
  });
  b.Add(11, 1, sk1);
  b.Add(11, 2, With(Mix(sk1, sk, 0.5f), [&](Pose& p) { p.leadFoot = {120, -110}; p.leadPoint = 0.6f; }));
  b.Add(11, 3, sk);
  b.Add(11, 4, With(Mix(sk, G, 0.45f), [&](Pose& p) { p.leadFoot = {116, -124}; p.leadPoint = 0.6f; }));
  b.Add(11, 5, Mix(sk, G, 0.85f));
  // 12 teep: box 100 x 50 at (220, 10), sole to x = 270.
  const Pose tp1 = With(G, [&](Pose& p) {
    p.pelvis = {6, 0};
    p.leadFoot = {54, -58};
    p.leadFootAngle = -10;
    p.leadKneePole = {100, 60};
    p.lean = -2;
  });
  const Pose tp2 = With(tp1, [&](Pose& p) {
    p.pelvis = {24, 6};
    p.leadFoot = {78, -40};
    p.leadFootAngle = 40;
    p.lean = -10;
  });
  const Pose tp = With(G, [&](Pose& p) {
    p.pelvis = {88, 12};
    p.lean = -26;
    p.leadFoot = {257, 12};
    p.leadFootAngle = 88;
    p.leadKneePole = {60, 80};
    p.rearFoot = {24, -138};
    p.leadHand = {60, 140};
    p.rearHand = {50, 126};
  });
  b.Add(12, 1, tp1);
  b.Add(12, 2, tp2);
  b.Add(12, 3, tp);
  b.Add(12, 4, With(Mix(tp, tp2, 0.6f), [&](Pose& p) { p.leadFoot = {130, -30}; }));
  b.Add(12, 5, Mix(tp2, G, 0.7f));
  // 13 low kick (rear leg): box 110 x 44 at (200, -100), shin to x = 255.
  const Pose lk1 = With(G, [&](Pose& p) {
    p.pelvis = {18, -10};
    p.leadFoot = {82, -138};
    p.leadFootAngle = 0;
    p.lean = 2;
  });
  const Pose lk2 = With(lk1, [&](Pose& p) {
    p.pelvis = {50, -16};
    p.lean = -10;
    p.rearFoot = {60, -70};
    p.rearKneePole = {100, 30};
    p.rearLegFront = true;
    p.rearPoint = 0.5f;
  });
  const Pose lk = With(lk2, [&](Pose& p) {
    p.pelvis = {72, -20};
    p.lean = -16;
    p.rearFoot = {222, -92};
    p.rearPoint = 1;
    p.leadFoot = {72, -138};
    p.leadHand = {96, 110};
    p.rearHand = {20, 80};
    p.rearElbowPole = {-60, -40};
  });
  b.Add(13, 1, lk1);
  b.Add(13, 2, lk2);
  b.Add(13, 3, lk);
  b.Add(13, 4, With(lk, [&](Pose& p) {
          p.rearFoot = {150, -128};
          p.pelvis = {66, -24};
          p.lean = -6;
        }));
  b.Add(13, 5, Mix(lk1, G, 0.6f));
  // 14 roundhouse (rear leg): box 130 x 56 at (225, 70), shin and foot to x = 290.
  const Pose rh1 = With(G, [&](Pose& p) {
    p.pelvis = {14, -6};
    p.lean = -4;
    p.leadFoot = {56, -138};
    p.leadFootAngle = 0;
  });
  const Pose rh2 = With(rh1, [&](Pose& p) {
    p.pelvis = {40, 4};
    p.lean = -14;
    p.rearFoot = {20, -64};
    p.rearKneePole = {80, 40};
    p.rearLegFront = true;
  });
  const Pose rh3 = With(rh2, [&](Pose& p) {
    p.pelvis = {78, 14};
    p.lean = -24;
    p.rearFoot = {150, 56};
    p.rearKneePole = {40, 120};
    p.rearPoint = 0.6f;
    p.leadFoot = {62, -138};
  });
  const Pose rh = With(rh3, [&](Pose& p) {
    p.pelvis = {98, 20};
    p.lean = -30;
    p.rearFoot = {258, 62};
    p.rearPoint = 1;
    p.rearKneePole = {60, 100};
    p.leadHand = {110, 126};
    p.rearHand = {34, 110};
    p.face = Pose::Grit;
  });
  const Pose rh5 = With(rh, [&](Pose& p) {
    p.pelvis = {84, 6};
    p.lean = -22;
    p.rearFoot = {150, -40};
    p.rearPoint = 0.8f;
    p.face = Pose::Calm;
  });
  b.Add(14, 1, rh1);
  b.Add(14, 2, rh2);
  b.Add(14, 3, rh3);
  b.Add(14, 4, rh);
  b.Add(14, 5, rh5);
  b.Add(14, 6, With(Mix(rh5, G, 0.65f), [&](Pose& p) { p.rearLegFront = false; }));
  // 15 demon knee: box 80 x 80 at (120, 30), knee to x = 160.
  const Pose dk1 = With(G, [&](Pose& p) {
    p.pelvis = {0, -42};
    p.lean = 16;
  });
  const Pose dk2 = With(dk1, [&](Pose& p) {
    p.pelvis = {30, 4};
    p.lean = 14;
    p.rearFoot = {-44, -118};
    p.rearFootAngle = -40;
    p.leadFoot = {60, -130};
  });
  const Pose dk3 = With(dk2, [&](Pose& p) {
    p.pelvis = {50, 24};
    p.lean = 6;
    p.rearKneeAim = {80, 10};
    p.rearKneeWeight = 1;
    p.rearFoot = {70, -60};
    p.rearLegFront = true;
    p.leadFoot = {14, -100};
    p.leadFootAngle = -40;
    p.leadHand = {100, 128};
    p.rearHand = {80, 124};
  });
  const Pose dk = With(dk3, [&](Pose& p) {
    p.pelvis = {62, 22};
    p.lean = -4;
    p.rearKneeAim = {84, 10};
    p.rearFoot = {90, -56};
    p.leadFoot = {-4, -110};
    p.leadHand = {128, 114};
    p.rearHand = {112, 104};
    p.face = Pose::Grit;
  });
  const Pose dk5 = With(G, [&](Pose& p) {
    p.pelvis = {40, -34};
    p.lean = 14;
    p.leadFoot = {90, -138};
    p.rearFoot = {-20, -138};
  });
  b.Add(15, 1, dk1);
  b.Add(15, 2, dk2);
  b.Add(15, 3, dk3);
  b.Add(15, 4, dk);
  b.Add(15, 5, dk5);
  b.Add(15, 6, Mix(dk5, G, 0.6f));
  // 16 axe kick (rear leg): box 80 x 140 at (190, 60), heel to x = 230.
  const Pose ax1 = With(G, [&](Pose& p) {
    p.pelvis = {-8, -4};
    p.lean = -8;
  });
  const Pose ax2 = With(ax1, [&](Pose& p) {
    p.pelvis = {8, 2};
    p.lean = -14;
    p.rearFoot = {40, 140};
    p.rearPoint = 1;
    p.rearKneePole = {60, 0};
    p.rearLegFront = true;
    p.leadFoot = {40, -138};
    p.leadFootAngle = 0;
  });
  const Pose ax3 = With(ax2, [&](Pose& p) {
    p.rearFoot = {90, 166};
    p.lean = -22;
    p.leadHand = {90, 110};
  });
  const Pose ax4 = With(ax3, [&](Pose& p) {
    p.pelvis = {20, 4};
    p.rearFoot = {130, 158};
  });
  const Pose ax5 = With(ax4, [&](Pose& p) {
    p.pelvis = {34, 2};
    p.lean = -18;
    p.rearFoot = {186, 118};
  });
  const Pose ax = With(ax5, [&](Pose& p) {
    p.pelvis = {40, 0};
    p.lean = -18;
    p.rearFoot = {201, 66};
    p.leadFoot = {30, -138};
    p.leadHand = {96, 120};
    p.rearHand = {10, 96};
    p.face = Pose::Grit;
  });
  const Pose ax7 = With(G, [&](Pose& p) {
    p.pelvis = {50, -30};
    p.lean = 28;
    p.rearFoot = {150, -138};
    p.rearFootAngle = 0;
    p.rearLegFront = true;
    p.leadFoot = {20, -138};
    p.leadFootAngle = -20;
    p.leadHand = {120, 80};
    p.rearHand = {96, 70};
  });
  b.Add(16, 1, ax1);
  b.Add(16, 2, ax2);
  b.Add(16, 3, ax3);
  b.Add(16, 4, ax4);
  b.Add(16, 5, ax5);
  b.Add(16, 6, ax);
  b.Add(16, 7, ax7);
  b.Add(16, 8, With(Mix(ax7, G, 0.6f), [&](Pose& p) { p.rearLegFront = false; }));
}

}  // namespace

std::vector<SpriteDef> Sprites(Character c) {
  Builder b{c == Character::Boxer ? "BXR" : "KBR", {}};
  if (c == Character::Boxer)
    BoxerMoves(b);
  else
    KickboxerMoves(b);
  return b.out;
}

}  // namespace ArtGen
