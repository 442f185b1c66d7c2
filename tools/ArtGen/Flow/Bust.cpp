// Chest-up fighter art in guard, painted with the fighters' own slot colours.
#include <algorithm>

#include "../Palettes.h"
#include "FlowParts.h"

namespace ArtGen::Flow {

// Builds a chest-up portrait out of layered primitives, measured in units that `view` scales to
// the requested size. Body and head form one group and the lambda makes one group for each arm,
// with `who` choosing glove size, bands and trim. The groups hold palette slots instead of final
// colours, and later groups cover earlier ones, so the lead arm ends up in front. The named
// palette is applied only when the finished index canvas is resolved.
Image DrawBust(Who who, const std::string& palette, int width, int height) {
  IndexCanvas canvas(width, height);
  View view;
  // The tighter side sets the scale: a 200 by 520 canvas gives min(0.5, 1) = 0.5, so the
  // proportions never stretch.
  view.scale = std::min(width / 400.0f, height / 520.0f);
  view.originX = width * 0.5f - 10.0f * view.scale;
  view.originY = height * 0.5f + 10.0f * view.scale;
  const bool boxer = who == Who::Boxer;
  const float outline = std::max(2.0f, 5.0f * view.scale);

  // Torso, trunks, neck and head.
  Group body;
  body.Add(MakeCapsule({0, -190}, {0, 10}, 80, 94, S(Skin))).Shade(S(SkinShade), {-1, -0.2f}, 0.55f);
  body.Add(MakeBox({-2, -236}, {104, 54}, 0, S(Shorts))).Shade(S(ShortsShade), {-1, 0}, 0.6f);
  body.Add(MakeBox({-2, -186}, {100, 13}, 0, S(Trim)));
  if (!boxer) body.Add(MakeBox({-2, -186}, {100, 5}, 0, S(Band))).Inner();
  body.Add(MakeCapsule({6, 30}, {14, 82}, 30, 28, S(Skin))).Shade(S(SkinShade), {-1, 0}, 0.2f);
  body.Add(MakeCircle({22, 124}, 54, S(Skin))).Shade(S(SkinShade), {-1, -0.3f}, 0.5f);
  // A clip direction points at the side that is cut away. This circle therefore keeps only the
  // crown above y = 146, and the next one only the back of the head behind x = -8, which leaves
  // the face bare.
  body.Add(MakeCircle({14, 134}, 55, S(Hair))).Clip({0, 146}, {0, -1});
  body.Add(MakeCircle({14, 128}, 54, S(Hair))).Clip({-8, 0}, {1, 0});
  body.Add(MakeCircle({2, 116}, 12, S(SkinShade))).Inner();
  body.Add(MakeCircle({76, 112}, 9, S(Skin))).Inner();
  body.Add(MakeCircle({54, 126}, 8, kWhite)).Inner();
  body.Add(MakeCircle({57, 126}, 4, kOutline)).Inner();
  body.Add(MakeBox({52, 140}, {13, 3.5f}, -12, S(Hair))).Inner();
  body.Add(MakeBox({60, 92}, {11, 3}, 4, kMouth)).Inner();
  if (!boxer) {
    body.Add(MakeBox({20, 150}, {57, 10}, -6, S(Band)));
    body.Add(MakeCapsule({-34, 150}, {-78, 122}, 7, 5, S(Band)));
    body.Add(MakeCapsule({-34, 146}, {-70, 104}, 7, 5, S(Band)));
  }
  // Chest line for shape.
  body.Add(MakeCapsule({10, -40}, {70, -30}, 3, 3, S(SkinShade))).Inner();

  const float glove = boxer ? 48.0f : 38.0f;
  auto arm = [&](V2 shoulder, V2 elbow, V2 hand, float scaleR) {
    Group g;
    g.Add(MakeCapsule(shoulder, elbow, 30 * scaleR, 25 * scaleR, S(Skin))).Shade(S(SkinShade), {0, -1}, 0.3f);
    g.Add(MakeCapsule(elbow, hand, 25 * scaleR, 21 * scaleR, S(Skin))).Shade(S(SkinShade), {0, -1}, 0.3f);
    if (!boxer) {
      // Arm band on the upper arm and wraps at the wrist.
      const V2 band = Lerp(shoulder, elbow, 0.35f);
      // The two clips leave a strip between 25% and 45% of the way from shoulder to elbow, square
      // to the arm whatever its angle.
      g.Add(MakeCircle(band, 27 * scaleR, S(Band)))
          .Clip(Lerp(shoulder, elbow, 0.45f), elbow - shoulder)
          .Clip(Lerp(shoulder, elbow, 0.25f), shoulder - elbow);
      g.Add(MakeCapsule(Lerp(elbow, hand, 0.6f), Lerp(elbow, hand, 0.8f), 23 * scaleR, 23 * scaleR, S(Band)));
    } else {
      g.Add(MakeCapsule(Lerp(elbow, hand, 0.62f), Lerp(elbow, hand, 0.78f), 27 * scaleR, 27 * scaleR, S(Trim)));
    }
    g.Add(MakeCircle(hand, glove * scaleR, S(Gloves))).Shade(S(GlovesShade), {-0.5f, -1}, 0.35f);
    // The highlight offset and radius follow the glove size: a 48-unit glove at scale 1 gets a
    // spot of radius 10.56 at (-12, 16.8) from its centre.
    g.Add(MakeCircle(hand + V2{-glove * 0.25f, glove * 0.35f} * scaleR, glove * 0.22f * scaleR, kWhite)).Inner();
    return g;
  };
  const Group rear = arm({-46, 30}, {-8, -72}, {78, 46}, 0.95f);
  const Group lead = arm({52, 22}, {118, -52}, {140, 88}, 1.0f);

  PaintGroup(canvas, view, body, kOutline, outline);
  PaintGroup(canvas, view, rear, kOutline, outline);
  PaintGroup(canvas, view, lead, kOutline, outline);
  return Resolve(canvas, FindVariant(palette).colours);
}

}  // namespace ArtGen::Flow
