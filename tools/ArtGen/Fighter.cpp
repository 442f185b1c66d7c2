// Fighter bodies: solving a pose into joints and painting it as cut-out parts.
#include "Fighter.h"

#include <algorithm>
#include <cmath>

#include "Palettes.h"

namespace ArtGen {

// Turns a pose into joint positions and paints the fighter as outlined groups of simple shapes.
// DrawFighter calls Solve, which works from the pelvis outward and bends the limbs with TwoBone;
// Painter then reads the finished skeleton and builds one group per body part. The groups are
// painted one after another, so their order in DrawFighter decides what covers what. In the joint
// arrays, index 0 is the lead side and 1 the rear. Mix blends two poses into one that can be
// solved in the same way.
Pose Mix(const Pose& a, const Pose& b, float t) {
  // Fields not blended below, such as the face and the two draw-order flags, have no halfway value
  // and switch from a to b at t = 0.5.
  Pose p = t < 0.5f ? a : b;
  p.pelvis = Lerp(a.pelvis, b.pelvis, t);
  p.lean = Lerp(a.lean, b.lean, t);
  p.headTilt = Lerp(a.headTilt, b.headTilt, t);
  p.leadHand = Lerp(a.leadHand, b.leadHand, t);
  p.rearHand = Lerp(a.rearHand, b.rearHand, t);
  p.leadFoot = Lerp(a.leadFoot, b.leadFoot, t);
  p.rearFoot = Lerp(a.rearFoot, b.rearFoot, t);
  p.leadFootAngle = Lerp(a.leadFootAngle, b.leadFootAngle, t);
  p.rearFootAngle = Lerp(a.rearFootAngle, b.rearFootAngle, t);
  p.leadPoint = Lerp(a.leadPoint, b.leadPoint, t);
  p.rearPoint = Lerp(a.rearPoint, b.rearPoint, t);
  p.leadElbowPole = Lerp(a.leadElbowPole, b.leadElbowPole, t);
  p.rearElbowPole = Lerp(a.rearElbowPole, b.rearElbowPole, t);
  p.leadKneePole = Lerp(a.leadKneePole, b.leadKneePole, t);
  p.rearKneePole = Lerp(a.rearKneePole, b.rearKneePole, t);
  p.rearKneeAim = Lerp(a.rearKneeAim, b.rearKneeAim, t);
  // Solve compares this weight with 0.5, so between poses of weight 0 and 1 the rear knee changes
  // its method just past the middle of the blend.
  p.rearKneeWeight = Lerp(a.rearKneeWeight, b.rearKneeWeight, t);
  p.shake = Lerp(a.shake, b.shake, t);
  return p;
}

// The numbers are matched to the fields of Measurements by position, so adding or moving a field
// there means changing both rows. The tables are static, which lets Painter keep a reference to
// one.
const Measurements& Body(Character c) {
  // The boxer is heavier and shorter in the leg with big gloves; the
  // kickboxer is long-legged and lean with small gloves.
  static const Measurements boxer{98, 10, 24, 60, 56, 21, 74, 70, 26, 42, 33, 18, 14, 8, 14, 11};
  static const Measurements kick{94, 11, 22, 58, 54, 15, 88, 86, 30, 33, 26, 15, 12, 7, 11, 9};
  return c == Character::Boxer ? boxer : kick;
}

namespace {

constexpr float kPi = 3.14159265f;

// In degrees from -180 to 180: {0, 1} gives 90 and {1, 0} gives 0.
float AngleOf(V2 v) { return std::atan2(v.y, v.x) * 180.0f / kPi; }

// Two-bone chain from `root` towards `target`; the middle joint bends to the
// side of `pole`. Returns false when the target is out of reach (the chain
// then points straight at it).
bool TwoBone(V2 root, V2 target, float l1, float l2, V2 pole, V2& mid, V2& end) {
  V2 to = target - root;
  float d = Length(to);
  const V2 dir = Normalize(to);
  const bool reach = d <= l1 + l2 - 0.5f;
  // Half a unit is kept from both limits, so the joint neither locks straight nor folds flat.
  // Bones of 60 and 50 hold d between 10.5 and 109.5: a target 150 away puts the end at 109.5 and
  // returns false, while one 5 away is pushed out to 10.5 and returns true. Both bones must be at
  // least 0.5 long, or the limits would cross.
  d = std::clamp(d, std::fabs(l1 - l2) + 0.5f, l1 + l2 - 0.5f);
  // Law of cosines for the angle at root: two bones of 50 with d = 50 give cosA = 0.5, so the
  // joint lies 60 degrees off the line to the target. The clamp keeps rounding from taking acos
  // out of its range.
  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
  const float a = std::acos(cosA) * 180.0f / kPi;
  const V2 m1 = root + Rotate(dir, a) * l1;
  const V2 m2 = root + Rotate(dir, -a) * l1;
  // The two mirrored solutions are equally valid, so the one nearer the pole wins, and a tie takes
  // m2. The pole is a point, which is why callers add their pole offset to the root joint.
  mid = Length(m1 - pole) < Length(m2 - pole) ? m1 : m2;
  end = root + dir * d;
  return reach;
}

}  // namespace

Skeleton Solve(Character c, const Pose& pose) {
  const Measurements& m = Body(c);
  Skeleton s;
  // The same shake is added to the hands and feet below, so the whole body shifts sideways without
  // changing its shape.
  s.pelvis = pose.pelvis + V2{pose.shake, 0};
  s.torsoAngle = pose.lean;
  // Lean runs against the direction of Rotate's angle, hence the minus sign wherever it is used.
  const V2 up = Rotate({0, 1}, -pose.lean);
  s.neck = s.pelvis + up * m.torso;
  // The head stays nearer upright than the torso until the body is lying.
  const float follow = 0.6f + 0.4f * std::clamp((std::fabs(pose.lean) - 30.0f) / 40.0f, 0.0f, 1.0f);
  // Up to a lean of 30 degrees the head takes 0.6 of it, and from 70 all of it: a lean of 50 gives
  // follow = 0.8, so the head turns by -40. The tilt is added to the angle but not to the head's
  // position.
  s.headAngle = -pose.lean * follow + pose.headTilt;
  s.headCentre = s.neck + Rotate({3, m.neck + m.head}, -pose.lean * follow);
  s.shoulder[0] = s.neck + Rotate({5, -15}, -pose.lean);
  s.shoulder[1] = s.neck + Rotate({-6, -13}, -pose.lean);
  // The hips take 0.3 of the lean, so at a lean of 50 the line between them turns by 15 degrees.
  s.hip[0] = s.pelvis + Rotate({5, 0}, -pose.lean * 0.3f);
  s.hip[1] = s.pelvis + Rotate({-5, 0}, -pose.lean * 0.3f);

  const V2 hands[2] = {pose.leadHand + V2{pose.shake, 0}, pose.rearHand + V2{pose.shake, 0}};
  const V2 elbowPoles[2] = {pose.leadElbowPole, pose.rearElbowPole};
  for (int i = 0; i < 2; ++i) {
    // The second bone reaches to the glove's centre, so a pose's hand position places the glove
    // and not the wrist. The result isn't checked: for a target out of reach the glove stops short
    // on the line to it.
    TwoBone(s.shoulder[i], hands[i], m.upperArm, m.foreArm + 0.7f * m.glove, s.shoulder[i] + elbowPoles[i], s.elbow[i],
            s.glove[i]);
    // Stepping back the part added to the forearm above leaves the wrist exactly m.foreArm from
    // the elbow.
    s.wrist[i] = s.glove[i] - Normalize(s.glove[i] - s.elbow[i]) * (0.7f * m.glove);
  }
  const V2 feet[2] = {pose.leadFoot + V2{pose.shake, 0}, pose.rearFoot + V2{pose.shake, 0}};
  const V2 kneePoles[2] = {pose.leadKneePole, pose.rearKneePole};
  const float angles[2] = {pose.leadFootAngle, pose.rearFootAngle};
  const float points[2] = {pose.leadPoint, pose.rearPoint};
  for (int i = 0; i < 2; ++i) {
    // Here the knee follows its aim and the foot position gives the shin's direction alone, so the
    // ankle may end short of the foot or past it. A weight of exactly 0.5 still uses TwoBone.
    if (i == 1 && pose.rearKneeWeight > 0.5f) {
      s.knee[i] = s.hip[i] + Normalize(pose.rearKneeAim) * m.thigh;
      s.ankle[i] = s.knee[i] + Normalize(feet[i] - s.knee[i]) * m.shin;
    } else {
      TwoBone(s.hip[i], feet[i], m.thigh, m.shin, s.hip[i] + kneePoles[i], s.knee[i], s.ankle[i]);
    }
    const float shin = AngleOf(s.ankle[i] - s.knee[i]);
    // Point 0 keeps the pose's own foot angle and 1 lines the foot up with the shin: an angle of
    // 0, a shin at -90 and a point of 0.5 give -45.
    s.footAngle[i] = Lerp(angles[i], shin, points[i]);
    s.toe[i] = s.ankle[i] + Rotate({m.foot, -6}, s.footAngle[i]);
  }
  return s;
}

namespace {

// Down and towards the back. Limbs use it as it stands whatever their angle, while the torso and
// head turn their own backDir with the body.
const V2 kShadeDir = Normalize({-0.55f, -0.85f});

// Holds references to the measurements, skeleton and pose, so it must not outlive them. Its shapes
// are in the skeleton's units; the view is applied when a group is painted.
struct Painter {
  Character c;
  const Measurements& m;
  const Skeleton& s;
  const Pose& pose;
  bool boxer() const { return c == Character::Boxer; }

  // Far limbs are painted flat in the shade colours.
  uint8_t Col(Slot base, Slot shade, bool far) const { return S(far ? shade : base); }

  Group Arm(int i, bool far) const {
    Group g;
    const uint8_t skin = Col(Skin, SkinShade, far);
    const V2 sh = s.shoulder[i], el = s.elbow[i], wr = s.wrist[i], gl = s.glove[i];
    // The references returned by Add are used after further shapes are added, here and in the
    // other part builders, so Group must keep its shapes in place as it grows.
    auto& upper = g.Add(MakeCapsule(sh, el, m.upperArmR + 2, m.upperArmR - 1, skin));
    auto& fore = g.Add(MakeCapsule(el, wr, m.foreArmR + 1, m.foreArmR - 1, skin));
    if (!far) {
      upper.Shade(S(SkinShade), kShadeDir);
      fore.Shade(S(SkinShade), kShadeDir);
    }
    if (!boxer()) {
      // Prajioud armband around the upper arm, wraps at the wrist.
      g.Add(MakeCapsule(Lerp(sh, el, 0.42f), Lerp(sh, el, 0.58f), m.upperArmR + 1, m.upperArmR + 0.5f,
                        Col(Band, Band, far)));
      g.Add(MakeCapsule(Lerp(el, wr, 0.6f), wr, m.foreArmR + 1.5f, m.foreArmR + 1.5f, Col(Gear, GearShade, far)));
    }
    // dir runs along the forearm and side across it. Glove details are placed in fractions of the
    // radius r, so they scale with m.glove. As gl lies 0.7 r beyond the wrist, a cuff that starts
    // 0.7 r behind the wrist is 1.4 r long.
    const V2 dir = Normalize(gl - el);
    const V2 side = Rotate(dir, 90);
    const uint8_t glove = Col(Gloves, GlovesShade, far);
    const float r = m.glove;
    if (boxer()) {
      auto& cuff = g.Add(MakeCapsule(wr - dir * (r * 0.7f), gl, r * 0.62f, r * 0.8f, glove));
      auto& ball = g.Add(MakeCircle(gl + dir * (r * 0.1f), r, glove));
      g.Add(MakeCircle(gl + side * (r * 0.55f) - dir * (r * 0.15f), r * 0.42f, glove));  // thumb
      g.Add(MakeCapsule(wr - dir * (r * 0.45f) + side * (r * 0.62f), wr - dir * (r * 0.45f) - side * (r * 0.62f),
                        r * 0.12f, r * 0.12f, Col(Band, Band, far))
                .Inner());
      if (!far) {
        cuff.Shade(S(GlovesShade), kShadeDir, 0.4f);
        ball.Shade(S(GlovesShade), kShadeDir, 0.35f);
        g.Add(MakeCircle(gl + dir * (r * 0.35f) + Normalize(V2{-0.4f, 1}) * (r * 0.45f), r * 0.16f, kWhite).Inner());
      }
    } else {
      auto& cuff = g.Add(MakeCapsule(wr - dir * (r * 0.4f), gl, r * 0.7f, r * 0.85f, glove));
      auto& ball = g.Add(MakeCircle(gl + dir * (r * 0.15f), r, glove));
      g.Add(MakeCapsule(wr - dir * (r * 0.1f) + side * (r * 0.72f), wr - dir * (r * 0.1f) - side * (r * 0.72f),
                        r * 0.16f, r * 0.16f, Col(Trim, Trim, far))
                .Inner());
      if (!far) {
        cuff.Shade(S(GlovesShade), kShadeDir, 0.4f);
        ball.Shade(S(GlovesShade), kShadeDir, 0.35f);
        g.Add(MakeCircle(gl + dir * (r * 0.4f) + Normalize(V2{-0.4f, 1}) * (r * 0.45f), r * 0.17f, kWhite).Inner());
      }
    }
    return g;
  }

  Group Leg(int i, bool far) const {
    Group g;
    const uint8_t skin = Col(Skin, SkinShade, far);
    const V2 hp = s.hip[i], kn = s.knee[i], an = s.ankle[i];
    const float fa = s.footAngle[i];
    auto& thigh = g.Add(MakeCapsule(hp, kn, m.thighR, m.calfR + 1, skin));
    auto& shin = g.Add(MakeCapsule(kn, an, m.calfR, m.ankleR, skin));
    // Calf muscle on the back of the shin.
    const V2 shinDir = Normalize(an - kn);
    // A shin pointing straight down, {0, -1}, gives {-1, 0}, as the fighter faces +x.
    const V2 back = Rotate(shinDir, -90);
    auto& calf = g.Add(
        MakeCapsule(Lerp(kn, an, 0.15f) + back * 3.0f, Lerp(kn, an, 0.55f) + back * 1.5f, m.calfR, m.ankleR + 1, skin));
    // The toe uses the same offset as s.toe in Solve, so the two need changing together.
    const V2 heel = an + Rotate({-6, -5}, fa), toe = an + Rotate({m.foot, -6}, fa);
    if (!far) {
      thigh.Shade(S(SkinShade), kShadeDir);
      shin.Shade(S(SkinShade), kShadeDir);
      calf.Shade(S(SkinShade), kShadeDir);
    }
    if (boxer()) {
      // Lace-up boots to mid-shin with a sock cuff showing above.
      const uint8_t gear = Col(Gear, GearShade, far);
      g.Add(MakeCapsule(Lerp(an, kn, 0.5f), Lerp(an, kn, 0.56f), m.calfR - 1, m.calfR - 1, Col(Band, Band, far)));
      auto& boot = g.Add(MakeCapsule(Lerp(an, kn, 0.5f), an, m.calfR - 1.5f, m.ankleR + 2, gear));
      auto& foot = g.Add(MakeCapsule(heel, toe, 9, 7, gear));
      if (!far) {
        boot.Shade(S(GearShade), kShadeDir);
        foot.Shade(S(GearShade), {0, -1}, 0.45f);
      }
      // The lace line lies on the front of the boot, the side opposite to back.
      g.Add(MakeCapsule(Lerp(an, kn, 0.12f) + Rotate(shinDir, 90) * (m.ankleR + 1),
                        Lerp(an, kn, 0.4f) + Rotate(shinDir, 90) * (m.calfR - 3), 1.2f, 1.2f, kOutline)
                .Inner());
    } else {
      auto& foot = g.Add(MakeCapsule(heel, toe, 7.5f, 5.5f, skin));
      if (!far) foot.Shade(S(SkinShade), {0, -1}, 0.4f);
      // Ankle supports.
      g.Add(MakeCapsule(an + shinDir * 2.0f, Lerp(an, kn, 0.2f), m.ankleR + 2.5f, m.ankleR + 2.5f,
                        Col(Gear, GearShade, far)));
    }
    // The trunk leg over the top of the thigh.
    const float len = boxer() ? 0.58f : 0.5f;
    const float extra = boxer() ? 5.0f : 8.0f;
    // Cut square at the hem, so the leg opening reads as cloth.
    const V2 axis = Normalize(kn - hp);
    const V2 hem = Lerp(hp, kn, len);
    auto& shorts = g.Add(MakeCapsule(hp - axis * 6.0f, hem + axis * 8.0f, m.thighR + extra, m.thighR + extra - 1,
                                     Col(Shorts, ShortsShade, far)));
    // The capsule was run 8 units past the hem so that its round end lies wholly beyond this cut
    // and the edge comes out straight.
    shorts.Clip(hem, axis);
    if (!far) shorts.Shade(S(ShortsShade), kShadeDir, 0.5f);
    if (boxer()) {
      // Two opposite cuts leave a strip: the first drops what lies beyond the hem, the second what
      // lies more than 6 units above it.
      g.Add(MakeCapsule(hp, hem + axis * 8.0f, m.thighR + extra, m.thighR + extra - 1, Col(Trim, Trim, far))
                .Clip(hem, axis)
                .Clip(hem - axis * 6.0f, axis * -1.0f)
                .Inner());
    }
    return g;
  }

  Group Torso() const {
    Group g;
    const V2 up = Rotate({0, 1}, -pose.lean);
    // Turned with the lean, so the shade stays on the fighter's back when the body tips over.
    const V2 backDir = Rotate(Normalize({-1, -0.25f}), -pose.lean);
    auto& neck = g.Add(MakeCapsule(s.neck - up * 4.0f, s.headCentre - up * (m.head * 0.3f), boxer() ? 15 : 11,
                                   boxer() ? 14 : 10, S(Skin)));
    neck.Shade(S(SkinShade), backDir, 0.35f);
    auto& body = g.Add(MakeCapsule(s.pelvis + up * 10.0f, s.neck - up * 14.0f, m.waist, m.chest, S(Skin)));
    body.Shade(S(SkinShade), backDir, 0.5f);
    // Chest and belly lines.
    const V2 fwd = Rotate({1, 0}, -pose.lean);
    if (boxer()) {
      g.Add(MakeCapsule(s.neck - up * 40.0f + fwd * (m.chest * 0.5f), s.neck - up * 34.0f + fwd * (m.chest * 0.95f),
                        1.3f, 1.3f, kOutline)
                .Inner());
    } else {
      g.Add(MakeCapsule(s.neck - up * 36.0f + fwd * (m.chest * 0.55f), s.neck - up * 31.0f + fwd * (m.chest * 0.95f),
                        1.2f, 1.2f, kOutline)
                .Inner());
      for (int k = 0; k < 2; ++k) {
        // The two belly lines sit 44 and 57 units above the pelvis, measured along the leaning
        // torso.
        const V2 c = s.pelvis + up * (44.0f + 13.0f * k) + fwd * (m.waist * 0.78f);
        g.Add(MakeCapsule(c, c + fwd * 5.0f, 1.1f, 1.1f, kOutline).Inner());
      }
    }
    // Trunks: the boxer's sit high on the waist.
    const float top = boxer() ? 36.0f : 24.0f;
    auto& seat = g.Add(MakeCapsule(s.pelvis - up * 6.0f, s.pelvis + up * top, m.waist + 5, m.waist + 4, S(Shorts)));
    seat.Shade(S(ShortsShade), backDir, 0.55f);
    const float band = boxer() ? 7.0f : 9.0f;
    g.Add(MakeBox(s.pelvis + up * (top + 1), {m.waist + 5.5f, band}, -pose.lean, S(Trim)));
    if (!boxer()) {
      // Side stripe on the thai shorts.
      g.Add(MakeCapsule(s.pelvis + up * (top - 8) + fwd * 2.0f, s.pelvis - up * 4.0f - fwd * 3.0f, 3.0f, 3.0f, S(Trim))
                .Inner());
    }
    return g;
  }

  Group Head() const {
    Group g;
    const V2 h = s.headCentre;
    const float r = m.head, a = s.headAngle;
    // Maps head coordinates to the skeleton's: 1 is the head's radius, +x points to the face and
    // +y to the crown. With r = 20 and no turn, P(0.5, 0) lies 10 in front of the centre. Features
    // placed through it follow the head's turn.
    auto P = [&](float x, float y) { return h + Rotate({x * r, y * r}, a); };
    const V2 backDir = Rotate(Normalize({-1, -0.2f}), a);
    auto& skull = g.Add(MakeCircle(h, r, S(Skin)));
    skull.Shade(S(SkinShade), backDir, 0.55f);
    const float jawA = boxer() ? 0.8f : 0.7f, jawB = boxer() ? 0.46f : 0.36f;
    g.Add(MakeCapsule(P(0.1f, -0.2f), P(0.58f, -0.86f), r * jawA, r * jawB, S(Skin)));
    g.Add(MakeCircle(P(0.98f, -0.1f), r * 0.2f, S(Skin)));                 // nose
    g.Add(MakeCircle(P(-0.16f, -0.14f), r * 0.2f, S(SkinShade)).Inner());  // ear
    if (boxer()) {
      // The hair is a circle a little larger than the skull, cut along a slanted line; the part
      // below and in front of the line is dropped, which leaves the face bare.
      g.Add(MakeCircle(P(-0.04f, 0.1f), r * 1.07f, S(Hair)).Clip(P(0, 0.28f), Rotate({0.31f, -0.95f}, a)));
      g.Add(MakeBox(P(-0.08f, 0.9f), {r * 0.78f, r * 0.24f}, a, S(Hair)));  // flat top
      // Short beard along the jaw, clear of the mouth.
      g.Add(MakeCapsule(P(0.05f, -0.3f), P(0.58f, -0.86f), r * jawA + 0.5f, r * jawB + 1.5f, S(Hair))
                .Clip(P(0, -0.4f), Rotate({0.25f, 1}, a)));
      g.Add(MakeCapsule(P(-0.1f, -0.05f), P(-0.02f, -0.4f), r * 0.12f, r * 0.1f, S(Hair)).Inner());  // sideburn
    } else {
      g.Add(MakeCircle(P(-0.05f, 0.08f), r * 1.06f, S(Hair)).Clip(P(0, 0.38f), Rotate({0.28f, -0.96f}, a)));
      g.Add(MakeCapsule(P(-0.85f, 0.3f), P(-1.65f, -0.45f), r * 0.3f, r * 0.14f, S(Hair)));  // ponytail
      g.Add(MakeCircle(P(-0.82f, 0.3f), r * 0.2f, S(Band)));                                 // tie
      // Mongkhon: a corded headband with its tail at the back.
      g.Add(MakeCapsule(P(-1.02f, 0.44f), P(0.9f, 0.55f), r * 0.14f, r * 0.14f, S(Band)));
      g.Add(MakeCapsule(P(-1.0f, 0.46f), P(-1.75f, 0.62f), r * 0.12f, r * 0.07f, S(Band)));
    }
    // Face.
    const float px = 1.0f;  // world units of a fine line
    // Eyes and brows first, the mouth in the second switch. The brow's slope carries the mood: for
    // Grit it falls towards the nose from 0.36 to 0.22, for Hurt it rises from 0.3 to 0.4. Out
    // gets crossed lines for the eye and no brow.
    switch (pose.face) {
      case Pose::Calm:
      case Pose::Roar:
        g.Add(MakeCapsule(P(0.58f, 0.12f), P(0.72f, 0.12f), 1.9f * px, 1.9f * px, kOutline).Inner());
        g.Add(MakeCapsule(P(0.45f, 0.32f), P(0.86f, 0.3f), 2.2f * px, 2.0f * px, S(Hair)).Inner());
        break;
      case Pose::Grit:
        g.Add(MakeCapsule(P(0.58f, 0.1f), P(0.72f, 0.12f), 1.7f * px, 1.7f * px, kOutline).Inner());
        g.Add(MakeCapsule(P(0.45f, 0.36f), P(0.86f, 0.22f), 2.4f * px, 2.2f * px, S(Hair)).Inner());
        break;
      case Pose::Hurt:
        g.Add(MakeCapsule(P(0.55f, 0.08f), P(0.75f, 0.14f), 1.3f * px, 1.3f * px, kOutline).Inner());
        g.Add(MakeCapsule(P(0.45f, 0.3f), P(0.86f, 0.4f), 2.0f * px, 2.0f * px, S(Hair)).Inner());
        break;
      case Pose::Out:
        g.Add(MakeCapsule(P(0.56f, 0.04f), P(0.74f, 0.2f), 1.3f * px, 1.3f * px, kOutline).Inner());
        g.Add(MakeCapsule(P(0.56f, 0.2f), P(0.74f, 0.04f), 1.3f * px, 1.3f * px, kOutline).Inner());
        break;
    }
    // Calm and Out take the default, a closed line. Roar and Hurt share an open mouth of different
    // size.
    switch (pose.face) {
      case Pose::Grit:
        g.Add(MakeBox(P(0.74f, -0.48f), {r * 0.15f, r * 0.08f}, a, kWhite).Inner());
        g.Add(MakeCapsule(P(0.6f, -0.48f), P(0.88f, -0.48f), 0.8f, 0.8f, kOutline).Inner());
        break;
      case Pose::Roar:
      case Pose::Hurt:
        g.Add(MakeCircle(P(0.74f, -0.5f), r * (pose.face == Pose::Roar ? 0.18f : 0.11f), kMouth).Inner());
        break;
      default: g.Add(MakeCapsule(P(0.64f, -0.48f), P(0.84f, -0.45f), 1.2f * px, 1.2f * px, kOutline).Inner()); break;
    }
    return g;
  }
};

}  // namespace

void DrawFighter(IndexCanvas& canvas, const View& view, Character c, const Pose& pose) {
  const Skeleton s = Solve(c, pose);
  Painter p{c, Body(c), s, pose};
  // The outline shrinks with the view but not below 2: scale 1 gives 3, and scale 0.5 would give
  // 1.5 and is raised to 2.
  const float ol = std::max(2.0f, 3.0f * view.scale);
  auto paint = [&](const Group& g) { PaintGroup(canvas, view, g, kOutline, ol); };
  // Painted from back to front. The rear arm goes here in shade colours, or after the head in full
  // colours when the pose brings it forward, so it is painted once either way.
  if (!pose.rearArmFront) paint(p.Arm(1, true));
  // With the rear leg in front, the legs swap places around the torso, and the lead leg keeps its
  // full colours although the torso now covers it.
  if (pose.rearLegFront) {
    paint(p.Leg(0, false));
    paint(p.Torso());
    paint(p.Leg(1, false));
  } else {
    paint(p.Leg(1, true));
    paint(p.Torso());
    paint(p.Leg(0, false));
  }
  paint(p.Head());
  if (pose.rearArmFront) paint(p.Arm(1, false));
  // The lead arm comes last in every pose, so a guard or punch shows over the head and torso.
  paint(p.Arm(0, false));
}

}  // namespace ArtGen
