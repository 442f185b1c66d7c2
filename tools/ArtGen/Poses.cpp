// Key poses of every move of both fighters, as tables; in-between drawings
// are mixed from their neighbours. Strike poses put the fist, foot, shin or
// knee at the far edge of the move's attack box (1 unit = 1 pixel, origin at
// the centre).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "Fighter.h"

namespace ArtGen {

namespace {

// Builds the pose of each sprite of a fighter from tables of named poses and small edits. Sprites
// drives it: KeyPoses derives the named poses from one another through Edited and Apply, then the
// idle frames come from IdleCycle, the walk from Step offsets, and the remaining frames from
// Drawings that copy or mix named poses. A pose is looked up while the map is still being filled,
// so it must stand after its base in the tables. The guard "G" is the common reference for the
// idle, the walk and PlusGuard edits.
enum class Field {
  Pelvis,
  Lean,
  HeadTilt,
  LeadHand,
  RearHand,
  LeadFoot,
  RearFoot,
  LeadFootAngle,
  RearFootAngle,
  LeadPoint,
  RearPoint,
  LeadElbowPole,
  RearElbowPole,
  LeadKneePole,
  RearKneePole,
  RearKneeAim,
  RearKneeWeight,
  RearLegFront,
  Face,
  Shake
};
// An edit's value replaces the field, or is added to the field of the pose
// being edited, or to the guard's.
enum class From { Set, PlusBase, PlusGuard };
// Lets one row of the common table hold measurements for both bodies: two edits of the same field,
// of which Apply skips the one meant for the other fighter.
enum class Who { Both, BoxerOnly, KickboxerOnly };

// One change to a pose. Points use x and y; numbers, flags and faces x.
struct Edit {
  // Picks the member of Pose to change, and with it whether Apply reads both x and y or x alone.
  Field field;
  // A face travels through x as its enum value and is cast back in Apply. For a number, y stays 0
  // and is ignored.
  float x = 0, y = 0;
  // Members are filled by position, so an edit limited to one fighter has to spell out this value
  // too, even when it is plain Set.
  From from = From::Set;
  Who who = Who::Both;
};

// A named pose: the pose it starts from ("" for a neutral body, "G" for
// the guard) and its edits.
struct KeyPose {
  // Key in the map that KeyPoses returns. The map is built per character, so both fighters can use
  // the same name, but a name repeated within one character's lists replaces the earlier pose.
  const char* name;
  // Everything the edits don't mention is inherited from this pose, so changing a pose also
  // changes those built on it. The boxer's "hm" takes its lead foot at (108, -138) from "hm3" and
  // passes it on to "hm5".
  const char* base;
  // Applied in order, so when two edits set the same field the later one wins.
  std::vector<Edit> edits;
};

// One sprite: a key pose, or a mix from one key pose towards another, with
// edits on top.
struct Drawing {
  // These two numbers become the sprite's name in Named. No check catches a pair used twice, in
  // the same table or across the common and own tables; it would give two sprites of one name.
  int anim, frame;
  const char* from;
  // Null means a plain copy of `from`, and `t` is then ignored.
  const char* to = nullptr;
  float t = 0;
  // Applied after mixing, so PlusBase adds to the mixed pose, and a Set value overrides whatever
  // the mix gave.
  std::vector<Edit> edits = {};
};

// A walk-cycle sprite (in place: the game moves the body): the pelvis and
// feet moved from the guard, the hands carried along with half the bob.
struct Step {
  int anim, frame;
  // Offsets from the guard, not positions. With the boxer's pelvis at (-4, -14), an offset of (10,
  // -3) puts it at (6, -17).
  V2 pelvis, leadFoot, rearFoot;
};

// The three lists have different readers: KeyPoses goes through the keys, Sprites through the
// drawings and steps. Steps are read from a fighter's own table only, which is why the common
// table leaves its list empty.
struct Table {
  // Order matters here: a base comes before the poses built on it, and in a fighter's own table
  // the guard comes first.
  std::vector<KeyPose> keys;
  // Order here only decides the order of the output, since all key poses exist by the time
  // drawings are read.
  std::vector<Drawing> drawings;
  std::vector<Step> steps;
};

using enum Field;
using enum From;
using enum Who;

// The tables keep one pose or drawing to a line where it fits, so that they
// read as tables; the formatter would set every edit on a line of its own.
// clang-format off

const Table& BoxerTable() {
  // The three brace groups are keys, drawings and steps. "G" must stay first, because KeyPoses
  // takes the guard from the front of the list. Hand positions stop short of the box edge to leave
  // room for the fist: the jab's box ends at 160 + 40 = 200 and its hand is at 178, 22 pixels
  // less. The cross (193 for 215) and the haymaker (203 for 225) keep the same gap, so a change to
  // a box needs the hand moved with it.
  static const Table table{
      {
          {"G", "", {{Pelvis, -4, -14}, {Lean, 10}, {LeadHand, 58, 104}, {RearHand, 38, 98}, {LeadFoot, 52, -138},
                     {RearFoot, -62, -138}, {RearFootAngle, -6}}},
          // 04 grit guard: forearms crossed in front of the face.
          {"gg1", "G", {{LeadHand, 50, 118}, {RearHand, 56, 100}, {Lean, 6}, {LeadElbowPole, 20, -90},
                        {RearElbowPole, 20, -90}}},
          {"gg2", "gg1", {{LeadHand, 44, 124}, {RearHand, 52, 112}, {HeadTilt, -12}, {Lean, 12},
                          {Pelvis, 0, -6, PlusGuard}, {Face, Pose::Grit}}},
          // 08 win
          {"w1", "G", {{Lean, 2}, {LeadHand, 40, 60}, {RearHand, 10, 50}, {LeadFoot, 34, -138}, {RearFoot, -40, -138}}},
          {"w2", "w1", {{LeadHand, 46, 196}, {LeadElbowPole, 60, 0}}},
          {"w3", "w2", {{RearHand, -18, 194}, {RearElbowPole, -60, 0}}},
          {"w4", "w3", {{HeadTilt, 22}, {Face, Pose::Roar}, {Lean, -4}}},
          {"w5", "w1", {{LeadHand, 44, 72}, {RearHand, 26, 64}, {Face, Pose::Roar}, {HeadTilt, 10},
                        {LeadElbowPole, -40, -40}}},
          {"w6", "w3", {{LeadHand, 60, 200}, {RearHand, -34, 200}, {HeadTilt, 12}}},
          // 10 jab: box 80 x 36 at (160, 105), fist to x = 200.
          {"jab", "G", {{Pelvis, 10, -14}, {Lean, 24}, {LeadHand, 178, 106}, {RearHand, 52, 96}, {LeadFoot, 60, -138}}},
          {"jab0", "G", {{Lean, 16}, {LeadHand, 70, 104}}},
          // 11 body jab: box 80 x 40 at (150, -20), fist to x = 190.
          {"bj0", "G", {{Pelvis, 0, -40}, {Lean, 20}, {LeadHand, 60, 70}, {RearHand, 40, 74}}},
          {"bj", "bj0", {{Pelvis, 14, -48}, {Lean, 36}, {LeadHand, 168, -20}, {RearHand, 66, 66},
                         {LeadFoot, 70, -138}}},
          // 12 cross: box 90 x 40 at (170, 100), rear fist to x = 215.
          {"cr0", "G", {{Pelvis, 12, -16}, {Lean, 14}, {RearHand, 26, 92}, {LeadFoot, 66, -138}}},
          {"cr", "cr0", {{Pelvis, 40, -18}, {Lean, 26}, {RearHand, 193, 101}, {LeadHand, 70, 112}, {LeadFoot, 88, -138},
                         {RearFoot, -46, -134}, {RearFootAngle, -20}}},
          // 13 liver hook: box 80 x 50 at (145, -10), lead fist to x = 185.
          {"lh0", "G", {{Pelvis, 2, -36}, {Lean, 22}, {LeadHand, 48, 50}, {LeadElbowPole, -20, -90}}},
          {"lh", "lh0", {{Pelvis, 22, -44}, {Lean, 34}, {LeadHand, 163, -10}, {RearHand, 60, 74},
                         {LeadElbowPole, 40, -100}, {LeadFoot, 74, -138}}},
          // 14 haymaker: box 100 x 56 at (175, 95), rear fist to x = 225.
          {"hm1", "G", {{Lean, -4}, {RearHand, -62, 86}, {RearElbowPole, -40, -60}, {LeadHand, 60, 110}}},
          {"hm2", "hm1", {{Pelvis, 20, -20}, {Lean, 8}, {RearHand, -14, 156}, {RearElbowPole, -60, 20},
                          {LeadFoot, 96, -132}}},
          {"hm3", "hm2", {{Pelvis, 40, -22}, {Lean, 24}, {RearHand, 96, 172}, {RearElbowPole, 0, 80},
                          {LeadFoot, 108, -138}, {LeadHand, 70, 90}}},
          {"hm", "hm3", {{Pelvis, 56, -24}, {Lean, 34}, {RearHand, 203, 96}, {RearElbowPole, 0, 60},
                         {RearFoot, -24, -134}, {RearFootAngle, -24}, {LeadHand, 86, 60}, {Face, Pose::Grit}}},
          {"hm5", "hm", {{Pelvis, 60, -32}, {Lean, 42}, {RearHand, 186, 34}, {RearElbowPole, 0, -40}}},
          // 15 rising uppercut: box 70 x 120 at (135, 80), fist to x = 170.
          {"ru1", "G", {{Pelvis, 0, -56}, {Lean, 26}, {RearHand, 34, 36}, {LeadHand, 56, 70}}},
          {"ru2", "ru1", {{Pelvis, 14, -36}, {Lean, 20}, {RearHand, 62, 14}}},
          {"ru3", "ru2", {{Pelvis, 22, -12}, {Lean, 12}, {RearHand, 110, 60}, {RearElbowPole, 20, -90}}},
          {"ru", "ru3", {{Pelvis, 30, -2}, {Lean, 8}, {RearHand, 147, 98}, {RearElbowPole, 30, -100},
                         {LeadHand, 64, 86}, {LeadFoot, 62, -134}, {LeadFootAngle, -14}, {RearFoot, -26, -128},
                         {RearFootAngle, -30}, {HeadTilt, 6}}},
          {"ru5", "ru", {{RearHand, 118, 168}, {RearElbowPole, 0, 60}, {LeadHand, 70, 50}}},
          // 16 iron sway: box 100 x 60 at (170, 110), overhand to x = 220.
          {"is1", "G", {{Lean, -16}, {Pelvis, -10, -16}}},
          {"is2", "is1", {{Lean, -36}, {Pelvis, -24, -22}, {LeadHand, 30, 100}, {RearHand, 10, 90}, {HeadTilt, -10}}},
          {"is3", "G", {{Lean, 16}, {Pelvis, 20, -20}, {LeadFoot, 80, -138}}},
          {"is4", "is3", {{Lean, 6}, {Pelvis, 40, -12}, {RearHand, 40, 212}, {RearElbowPole, -60, 40},
                          {LeadFoot, 100, -138}, {LeadHand, 80, 100}}},
          {"is5", "is4", {{Lean, 24}, {Pelvis, 54, -16}, {RearHand, 150, 172}, {RearElbowPole, 0, 80},
                          {LeadFoot, 108, -138}}},
          {"is", "is5", {{Lean, 34}, {Pelvis, 62, -26}, {RearHand, 197, 112}, {RearElbowPole, 0, 80},
                         {RearFoot, -16, -134}, {RearFootAngle, -24}, {LeadHand, 92, 64}, {Face, Pose::Grit}}},
          {"is7", "is", {{Lean, 44}, {Pelvis, 68, -36}, {RearHand, 172, 30}, {RearElbowPole, 0, -40}}},
      },
      {
          {4, 5, "gg2", nullptr, 0, {{Lean, -8}, {Pelvis, -12, -4, PlusGuard}, {LeadFootAngle, 18},
                                     {LeadFoot, -6, 6, PlusGuard}}},
          {11, 1, "bj0"},
          {11, 2, "bj0", "bj", 0.55f},
          {11, 3, "bj"},
          {11, 4, "bj", "bj0", 0.5f},
          {11, 5, "bj0", "G", 0.6f},
          {12, 1, "cr0"},
          {12, 2, "cr0", "cr", 0.5f},
          {12, 3, "cr"},
          {12, 4, "cr", "cr0", 0.5f},
          {12, 5, "cr0", "G", 0.7f},
          {13, 1, "lh0"},
          {13, 2, "lh0", "lh", 0.5f},
          {13, 3, "lh"},
          {13, 4, "lh", "lh0", 0.35f, {{LeadHand, 130, 30}}},
          {13, 5, "lh0", "G", 0.6f},
          {14, 1, "hm1"},
          {14, 2, "hm2"},
          {14, 3, "hm3"},
          {14, 4, "hm"},
          {14, 5, "hm5"},
          {14, 6, "hm5", "G", 0.65f},
          {15, 1, "ru1"},
          {15, 2, "ru2"},
          {15, 3, "ru3"},
          {15, 4, "ru"},
          {15, 5, "ru5"},
          {15, 6, "ru5", "G", 0.65f},
          {16, 1, "is1"},
          {16, 2, "is2"},
          {16, 3, "is3"},
          {16, 4, "is4"},
          {16, 5, "is5"},
          {16, 6, "is"},
          {16, 7, "is7"},
          {16, 8, "is7", "G", 0.65f},
      },
      {
          // 02 walk forward, 03 walk backward.
          {2, 1, {4, 1}, {12, 14}, {0, 0}},
          {2, 2, {10, -3}, {24, 0}, {0, 0}},
          {2, 3, {12, 0}, {24, 0}, {18, 8}},
          {2, 4, {4, -2}, {6, 0}, {4, 0}},
          {2, 5, {6, 1}, {14, 12}, {2, 0}},
          {2, 6, {6, -1}, {10, 0}, {10, 6}},
          {3, 1, {-4, 1}, {0, 0}, {-12, 14}},
          {3, 2, {-10, -3}, {0, 0}, {-24, 0}},
          {3, 3, {-12, 0}, {-18, 8}, {-24, 0}},
          {3, 4, {-4, -2}, {-4, 0}, {-6, 0}},
          {3, 5, {-6, 1}, {-2, 0}, {-14, 12}},
          {3, 6, {-6, -1}, {-10, 6}, {-10, 0}},
      },
  };
  return table;
}

const Table& KickboxerTable() {
  // "G" comes first here too, and the names "gg1", "gg2", "w1" to "w6", "jab0" and "jab" must
  // exist as in the boxer's table, because the common drawings look them up for either fighter.
  // RearLegFront set in "rh2" is inherited through "rh3" and "rh" to "rh5", so the last roundhouse
  // drawing clears it with an edit of 0; the last axe kick drawing does the same. "sk" and "tp"
  // start from the guard, not from their wind-ups, so changes to "sk1" or "tp1" don't reach them.
  static const Table table{
      {
          {"G", "", {{Pelvis, 0, 4}, {Lean, 4}, {LeadHand, 76, 120}, {RearHand, 50, 112}, {LeadFoot, 46, -136},
                     {LeadFootAngle, -8}, {RearFoot, -56, -138}, {LeadElbowPole, -10, -90}}},
          // 04 grit guard: lead knee up as a shield, arms high.
          {"gg1", "G", {{LeadFoot, 40, -66}, {LeadFootAngle, -30}, {LeadKneePole, 100, 40}, {LeadHand, 52, 134},
                        {RearHand, 36, 126}, {Pelvis, -4, -4}, {LeadElbowPole, 20, -90}}},
          {"gg2", "gg1", {{LeadHand, 104, 124}, {LeadElbowPole, -10, -90}, {RearHand, 42, 120}, {LeadFoot, 44, -74},
                          {Face, Pose::Grit}, {HeadTilt, -8}}},
          // 08 win
          {"w1", "G", {{Lean, 2}, {LeadHand, 40, 56}, {RearHand, 12, 48}, {LeadFoot, 30, -138}, {LeadFootAngle, 0},
                       {RearFoot, -36, -138}}},
          {"w2", "w1", {{Lean, 34}, {LeadHand, 78, 60}, {RearHand, 74, 66}, {HeadTilt, -14}}},
          {"w3", "w1", {{Lean, 8}, {LeadHand, 60, 110}, {RearHand, 50, 104}}},
          {"w4", "w1", {{Lean, -14}, {LeadFoot, 150, 100}, {LeadPoint, 1}, {LeadKneePole, 120, 80},
                        {LeadHand, 90, 120}, {RearHand, -50, 100}, {RearFoot, -30, -136}, {Face, Pose::Roar}}},
          {"w5", "w1", {{LeadHand, 96, 120}, {RearHand, -70, 116}, {LeadElbowPole, 0, -90}, {RearElbowPole, 0, -90}}},
          {"w6", "w1", {{LeadHand, 52, 206}, {LeadElbowPole, 60, 0}, {RearHand, -22, 44}, {HeadTilt, 12},
                        {Face, Pose::Roar}}},
          // 10 lead jab: box 80 x 34 at (155, 105), fist to x = 195.
          {"jab0", "G", {{Lean, 10}, {LeadHand, 76, 118}}},
          {"jab", "G", {{Pelvis, 30, -8}, {Lean, 24}, {LeadHand, 179, 106}, {RearHand, 60, 110}, {LeadFoot, 72, -138},
                        {LeadFootAngle, 0}}},
          // 11 shin kick: box 100 x 36 at (195, -125), foot to x = 245.
          {"sk1", "G", {{Pelvis, -10, -8}, {Lean, -4}, {LeadFoot, 40, -126}}},
          {"sk", "G", {{Pelvis, 54, -40}, {Lean, -12}, {LeadFoot, 213, -121}, {LeadPoint, 1}, {LeadKneePole, 60, 60},
                       {RearFoot, 0, -138}, {RearKneePole, 100, 0}, {LeadHand, 84, 100}, {RearHand, 52, 100}}},
          // 12 teep: box 100 x 50 at (220, 10), sole to x = 270.
          {"tp1", "G", {{Pelvis, 6, 0}, {LeadFoot, 54, -58}, {LeadFootAngle, -10}, {LeadKneePole, 100, 60},
                        {Lean, -2}}},
          {"tp2", "tp1", {{Pelvis, 24, 6}, {LeadFoot, 78, -40}, {LeadFootAngle, 40}, {Lean, -10}}},
          {"tp", "G", {{Pelvis, 88, 12}, {Lean, -26}, {LeadFoot, 257, 12}, {LeadFootAngle, 88},
                       {LeadKneePole, 60, 80}, {RearFoot, 24, -138}, {LeadHand, 60, 140}, {RearHand, 50, 126}}},
          // 13 low kick (rear leg): box 110 x 44 at (200, -100), shin to x = 255.
          {"lk1", "G", {{Pelvis, 18, -10}, {LeadFoot, 82, -138}, {LeadFootAngle, 0}, {Lean, 2}}},
          {"lk2", "lk1", {{Pelvis, 50, -16}, {Lean, -10}, {RearFoot, 60, -70}, {RearKneePole, 100, 30},
                          {RearLegFront, 1}, {RearPoint, 0.5f}}},
          {"lk", "lk2", {{Pelvis, 72, -20}, {Lean, -16}, {RearFoot, 222, -92}, {RearPoint, 1}, {LeadFoot, 72, -138},
                         {LeadHand, 96, 110}, {RearHand, 20, 80}, {RearElbowPole, -60, -40}}},
          // 14 roundhouse (rear leg): box 130 x 56 at (225, 70), shin and foot to x = 290.
          {"rh1", "G", {{Pelvis, 14, -6}, {Lean, -4}, {LeadFoot, 56, -138}, {LeadFootAngle, 0}}},
          {"rh2", "rh1", {{Pelvis, 40, 4}, {Lean, -14}, {RearFoot, 20, -64}, {RearKneePole, 80, 40},
                          {RearLegFront, 1}}},
          {"rh3", "rh2", {{Pelvis, 78, 14}, {Lean, -24}, {RearFoot, 150, 56}, {RearKneePole, 40, 120},
                          {RearPoint, 0.6f}, {LeadFoot, 62, -138}}},
          {"rh", "rh3", {{Pelvis, 98, 20}, {Lean, -30}, {RearFoot, 258, 62}, {RearPoint, 1}, {RearKneePole, 60, 100},
                         {LeadHand, 110, 126}, {RearHand, 34, 110}, {Face, Pose::Grit}}},
          {"rh5", "rh", {{Pelvis, 84, 6}, {Lean, -22}, {RearFoot, 150, -40}, {RearPoint, 0.8f}, {Face, Pose::Calm}}},
          // 15 demon knee: box 80 x 80 at (120, 30), knee to x = 160.
          {"dk1", "G", {{Pelvis, 0, -42}, {Lean, 16}}},
          {"dk2", "dk1", {{Pelvis, 30, 4}, {Lean, 14}, {RearFoot, -44, -118}, {RearFootAngle, -40},
                          {LeadFoot, 60, -130}}},
          {"dk3", "dk2", {{Pelvis, 50, 24}, {Lean, 6}, {RearKneeAim, 80, 10}, {RearKneeWeight, 1},
                          {RearFoot, 70, -60}, {RearLegFront, 1}, {LeadFoot, 14, -100}, {LeadFootAngle, -40},
                          {LeadHand, 100, 128}, {RearHand, 80, 124}}},
          {"dk", "dk3", {{Pelvis, 62, 22}, {Lean, -4}, {RearKneeAim, 84, 10}, {RearFoot, 90, -56},
                         {LeadFoot, -4, -110}, {LeadHand, 128, 114}, {RearHand, 112, 104}, {Face, Pose::Grit}}},
          {"dk5", "G", {{Pelvis, 40, -34}, {Lean, 14}, {LeadFoot, 90, -138}, {RearFoot, -20, -138}}},
          // 16 axe kick (rear leg): box 80 x 140 at (190, 60), heel to x = 230.
          {"ax1", "G", {{Pelvis, -8, -4}, {Lean, -8}}},
          {"ax2", "ax1", {{Pelvis, 8, 2}, {Lean, -14}, {RearFoot, 40, 140}, {RearPoint, 1}, {RearKneePole, 60, 0},
                          {RearLegFront, 1}, {LeadFoot, 40, -138}, {LeadFootAngle, 0}}},
          {"ax3", "ax2", {{RearFoot, 90, 166}, {Lean, -22}, {LeadHand, 90, 110}}},
          {"ax4", "ax3", {{Pelvis, 20, 4}, {RearFoot, 130, 158}}},
          {"ax5", "ax4", {{Pelvis, 34, 2}, {Lean, -18}, {RearFoot, 186, 118}}},
          {"ax", "ax5", {{Pelvis, 40, 0}, {Lean, -18}, {RearFoot, 201, 66}, {LeadFoot, 30, -138}, {LeadHand, 96, 120},
                         {RearHand, 10, 96}, {Face, Pose::Grit}}},
          {"ax7", "G", {{Pelvis, 50, -30}, {Lean, 28}, {RearFoot, 150, -138}, {RearFootAngle, 0}, {RearLegFront, 1},
                        {LeadFoot, 20, -138}, {LeadFootAngle, -20}, {LeadHand, 120, 80}, {RearHand, 96, 70}}},
      },
      {
          {4, 5, "gg2", nullptr, 0, {{Lean, -10}, {Pelvis, -16, -6}, {RearFoot, -14, 0, PlusGuard}}},
          {11, 1, "sk1"},
          {11, 2, "sk1", "sk", 0.5f, {{LeadFoot, 120, -110}, {LeadPoint, 0.6f}}},
          {11, 3, "sk"},
          {11, 4, "sk", "G", 0.45f, {{LeadFoot, 116, -124}, {LeadPoint, 0.6f}}},
          {11, 5, "sk", "G", 0.85f},
          {12, 1, "tp1"},
          {12, 2, "tp2"},
          {12, 3, "tp"},
          {12, 4, "tp", "tp2", 0.6f, {{LeadFoot, 130, -30}}},
          {12, 5, "tp2", "G", 0.7f},
          {13, 1, "lk1"},
          {13, 2, "lk2"},
          {13, 3, "lk"},
          {13, 4, "lk", nullptr, 0, {{RearFoot, 150, -128}, {Pelvis, 66, -24}, {Lean, -6}}},
          {13, 5, "lk1", "G", 0.6f},
          {14, 1, "rh1"},
          {14, 2, "rh2"},
          {14, 3, "rh3"},
          {14, 4, "rh"},
          {14, 5, "rh5"},
          {14, 6, "rh5", "G", 0.65f, {{RearLegFront, 0}}},
          {15, 1, "dk1"},
          {15, 2, "dk2"},
          {15, 3, "dk3"},
          {15, 4, "dk"},
          {15, 5, "dk5"},
          {15, 6, "dk5", "G", 0.6f},
          {16, 1, "ax1"},
          {16, 2, "ax2"},
          {16, 3, "ax3"},
          {16, 4, "ax4"},
          {16, 5, "ax5"},
          {16, 6, "ax"},
          {16, 7, "ax7"},
          {16, 8, "ax7", "G", 0.6f, {{RearLegFront, 0}}},
      },
      {
          {2, 1, {4, 1}, {12, 16}, {0, 0}},
          {2, 2, {12, -3}, {26, 0}, {0, 0}},
          {2, 3, {14, 0}, {26, 0}, {20, 10}},
          {2, 4, {4, -2}, {6, 0}, {4, 0}},
          {2, 5, {6, 1}, {14, 14}, {2, 0}},
          {2, 6, {6, -1}, {10, 0}, {12, 8}},
          {3, 1, {-4, 1}, {0, 0}, {-12, 16}},
          {3, 2, {-12, -3}, {0, 0}, {-26, 0}},
          {3, 3, {-14, 0}, {-20, 10}, {-26, 0}},
          {3, 4, {-4, -2}, {-4, 0}, {-6, 0}},
          {3, 5, {-6, 1}, {-2, 0}, {-14, 14}},
          {3, 6, {-6, -1}, {-12, 8}, {-10, 0}},
      },
  };
  return table;
}

// The moves both fighters draw alike from their own key poses (grit guard,
// win, jab), and hitstun, blockstun and death, shared in outline with the
// measurements differing per body.
const Table& CommonTable() {
  // These keys are built after the fighter's own, so "G" here is the guard of whichever fighter is
  // being built. The PlusGuard pelvis of "ko1", (-10, 0), therefore lands at (-14, -14) for the
  // boxer and (-10, 4) for the kickboxer. PlusBase works on the pose at hand: drawing 4, 3 lowers
  // the pelvis of "gg2" by 4, from -20 to -24 for the boxer and from -8 to -12 for the kickboxer.
  // Frame 5 of animation 4 is left to the own tables.
  static const Table table{
      {
          {"ko1", "G", {{Lean, -26}, {HeadTilt, 34}, {Pelvis, -10, 0, PlusGuard}, {LeadHand, 40, 150},
                        {RearHand, -20, 140}, {LeadElbowPole, 40, -60}, {Face, Pose::Out}, {LeadFootAngle, 20}}},
          {"ko2", "ko1", {{Lean, -32}, {HeadTilt, 20}, {Pelvis, -22, -58, Set, BoxerOnly},
                          {Pelvis, -22, -52, Set, KickboxerOnly}, {LeadHand, 10, 80}, {RearHand, -50, 60}}},
          {"ko3", "ko2", {{Lean, -62}, {HeadTilt, 10}, {Pelvis, -76, -96}, {LeadHand, -60, 60}, {RearHand, -120, 30},
                          {LeadFoot, 40, -120}, {RearFoot, 10, -128}, {LeadFootAngle, 30}}},
          {"ko4", "ko3", {{Lean, -90}, {HeadTilt, 0}, {Pelvis, -60, -112, Set, BoxerOnly},
                          {Pelvis, -60, -120, Set, KickboxerOnly}, {LeadHand, -150, -120}, {RearHand, -200, -128},
                          {LeadFoot, 70, -138}, {RearFoot, 40, -138}, {LeadFootAngle, 70}, {RearFootAngle, 60},
                          {LeadKneePole, 40, 80}, {RearKneePole, 40, 80}, {LeadElbowPole, 0, -60},
                          {RearElbowPole, 0, -60}}},
          {"ko5", "ko4", {{Lean, -84}, {Pelvis, -58, -98, Set, BoxerOnly}, {Pelvis, -58, -106, Set, KickboxerOnly},
                          {LeadHand, -140, -96}, {LeadFoot, 76, -124}, {HeadTilt, 8}}},
          {"ko6", "ko4", {{LeadHand, -130, -134}, {RearHand, -220, -132}, {LeadFoot, 100, -138}, {LeadFootAngle, 90},
                          {LeadKneePole, 40, 40}}},
      },
      {
          {4, 1, "gg1"},
          {4, 2, "gg2"},
          {4, 3, "gg2", nullptr, 0, {{Pelvis, 0, -4, PlusBase}}},
          {4, 4, "gg2", nullptr, 0, {{Pelvis, 0, -4, PlusBase}, {Shake, 2.5f}}},
          {8, 1, "w1"},
          {8, 2, "w2"},
          {8, 3, "w3"},
          {8, 4, "w4"},
          {8, 5, "w5"},
          {8, 6, "w6"},
          {10, 1, "jab0"},
          {10, 2, "jab0", "jab", 0.55f},
          {10, 3, "jab"},
          {10, 4, "jab", "G", 0.5f},
          {10, 5, "jab", "G", 0.85f},
          // 05 hitstun
          {5, 1, "G", nullptr, 0, {{Lean, -16}, {HeadTilt, 26}, {Pelvis, -10, -2, PlusGuard}, {LeadHand, 34, 86},
                                   {RearHand, -6, 78}, {Face, Pose::Hurt}, {LeadFootAngle, 14}}},
          {5, 2, "G", nullptr, 0, {{Lean, -4}, {HeadTilt, 8}, {Pelvis, -8, -10, PlusGuard}, {LeadHand, 44, 34},
                                   {RearHand, 8, 26}, {Face, Pose::Hurt}}},
          // 06 blockstun
          {6, 1, "G", nullptr, 0, {{Lean, -2}, {HeadTilt, -8}, {Pelvis, -6, -4, PlusGuard},
                                   {LeadHand, 46, 118, Set, BoxerOnly}, {LeadHand, 48, 128, Set, KickboxerOnly},
                                   {RearHand, 40, 100, Set, BoxerOnly}, {RearHand, 40, 110, Set, KickboxerOnly},
                                   {Face, Pose::Grit}, {LeadElbowPole, 10, -90}}},
          {6, 2, "G", nullptr, 0, {{Lean, -8}, {HeadTilt, -6}, {Pelvis, -10, -6, PlusGuard},
                                   {LeadHand, 40, 112, Set, BoxerOnly}, {LeadHand, 42, 122, Set, KickboxerOnly},
                                   {RearHand, 34, 96, Set, BoxerOnly}, {RearHand, 34, 106, Set, KickboxerOnly},
                                   {LeadElbowPole, 10, -90}, {LeadFoot, -4, 10, PlusGuard, KickboxerOnly}}},
          // 07 death
          {7, 1, "ko1"},
          {7, 2, "ko2"},
          {7, 3, "ko3"},
          {7, 4, "ko4"},
          {7, 5, "ko5"},
          {7, 6, "ko6"},
      },
      {},
  };
  return table;
}

// clang-format on

void Apply(Pose& p, const Edit& e, const Pose& guard, Character c) {
  // An edit for the other fighter is dropped before anything is written, so the field keeps its
  // inherited value.
  if ((e.who == BoxerOnly && c != Character::Boxer) || (e.who == KickboxerOnly && c != Character::Kickboxer)) return;
  // The member pointer lets one lambda serve all the V2 fields. PlusBase reads the pose as it
  // stands now, with the earlier edits of the same list already in it, while PlusGuard starts from
  // the unchanging guard: a pelvis edit of (-6, -4) on the boxer's guard gives (-10, -18).
  auto point = [&](V2 Pose::*m) {
    const V2 v{e.x, e.y};
    p.*m = e.from == Set ? v : (e.from == PlusBase ? p.*m : guard.*m) + v;
  };
  // The same three cases for a float, taking x alone.
  auto number = [&](float Pose::*m) { p.*m = e.from == Set ? e.x : (e.from == PlusBase ? p.*m : guard.*m) + e.x; };
  // There is no default case, so a value added to Field needs a case here, or its edits silently
  // do nothing.
  switch (e.field) {
    case Pelvis: point(&Pose::pelvis); break;
    case Lean: number(&Pose::lean); break;
    case HeadTilt: number(&Pose::headTilt); break;
    case LeadHand: point(&Pose::leadHand); break;
    case RearHand: point(&Pose::rearHand); break;
    case LeadFoot: point(&Pose::leadFoot); break;
    case RearFoot: point(&Pose::rearFoot); break;
    case LeadFootAngle: number(&Pose::leadFootAngle); break;
    case RearFootAngle: number(&Pose::rearFootAngle); break;
    case LeadPoint: number(&Pose::leadPoint); break;
    case RearPoint: number(&Pose::rearPoint); break;
    case LeadElbowPole: point(&Pose::leadElbowPole); break;
    case RearElbowPole: point(&Pose::rearElbowPole); break;
    case LeadKneePole: point(&Pose::leadKneePole); break;
    case RearKneePole: point(&Pose::rearKneePole); break;
    case RearKneeAim: point(&Pose::rearKneeAim); break;
    case RearKneeWeight: number(&Pose::rearKneeWeight); break;
    // Flags and faces ignore `from`: the value always replaces the old one, as adding to them
    // would mean nothing. Any nonzero x counts as true.
    case RearLegFront: p.rearLegFront = e.x != 0; break;
    // Enum values this small survive the trip through float exactly, so the cast gives back the
    // face written in the table.
    case Face: p.face = static_cast<Pose::Face>(static_cast<int>(e.x)); break;
    case Shake: number(&Pose::shake); break;
  }
}

// The pose comes in by value, so the base stored in the map is left as it was and can serve other
// poses.
Pose Edited(Pose p, const std::vector<Edit>& edits, const Pose& guard, Character c) {
  for (const Edit& e : edits) Apply(p, e, guard, c);
  return p;
}

// Anything that is not the boxer gets the kickboxer's table, and Named picks its prefix the same
// way. A further character would need both changed, as well as its own value in Who.
const Table& OwnTable(Character c) { return c == Character::Boxer ? BoxerTable() : KickboxerTable(); }

// Every key pose of a character by name; the guard is the own table's first.
std::map<std::string, Pose> KeyPoses(Character c) {
  std::map<std::string, Pose> keys;
  const std::vector<KeyPose>& own = OwnTable(c).keys;
  // The guard is needed before any relative edit can be worked out, so it is built ahead of the
  // loop. With no guard to refer to yet, a neutral pose stands in, which is why the edits of "G"
  // are all plain Set values. The loop then builds "G" once more with the same result.
  const Pose guard = Edited(Pose{}, own.front().edits, Pose{}, c);
  // Own poses go first because the common ones start from "G". An empty base means a neutral body;
  // a base that is misspelt or listed later makes at() throw std::out_of_range.
  for (const auto* list : {&own, &CommonTable().keys})
    for (const KeyPose& k : *list) keys[k.name] = Edited(*k.base ? keys.at(k.base) : Pose{}, k.edits, guard, c);
  return keys;
}

// The idle loops follow a curve rather than a table.
std::vector<Pose> IdleCycle(Character c, const Pose& G) {
  std::vector<Pose> out;
  if (c == Character::Boxer) {
    // Breathe and bob.
    const float bob[7] = {0, 2, -5, -9, -4, 0, 0};
    // The feet stay at the guard while the body moves. In the fourth drawing the bob is -9: the
    // pelvis goes from -14 to -23, and the lead hand from 104 to 96.8.
    for (int i = 0; i < 7; ++i) {
      Pose p = G;
      p.pelvis.y += bob[i];
      // The hands follow with 80% of the bob. The second drawing raises them 3 more, so they move
      // 2 * 0.8 + 3 = 4.6 pixels against the pelvis's 2.
      p.leadHand.y += bob[i] * 0.8f + (i == 1 ? 3 : 0);
      p.rearHand.y += bob[i] * 0.8f + (i == 1 ? 3 : 0);
      // The last two drawings have no bob and only lean: 10 becomes 14, then 11.5, easing back
      // towards the 10 of the first drawing as the loop restarts.
      if (i == 5) p.lean += 4;
      if (i == 6) p.lean += 1.5f;
      out.push_back(p);
    }
  } else {
    // The muay thai bounce, lead leg light, over fifteen drawings.
    for (int i = 0; i < 15; ++i) {
      // Dividing by 15 rather than 14 puts a sixteenth drawing exactly on the first, so the loop
      // closes without showing the same pose twice in a row.
      const float ph = 2.0f * 3.14159265f * i / 15.0f;
      // Runs from 0 at the first drawing to about 0.99 at the eighth and ninth, then back down.
      const float lift = 0.5f - 0.5f * std::cos(ph);
      Pose p = G;
      // Y points up and the lift is subtracted, so the body sinks in mid-cycle: the pelvis goes
      // from 4 to just above -2.
      p.pelvis.y -= 6.0f * lift;
      // The maximum keeps just the positive half of the wave. The foot rises in drawings 2 to 8,
      // by almost 7 pixels at the fifth, and stays at guard height for the rest.
      p.leadFoot.y += 7.0f * std::max(0.0f, std::sin(ph));
      // The -8 repeats the guard's foot angle from the table, as the 4 in the lean below repeats
      // its lean. Both are absolute, so a change to the guard has to be made here too, or the idle
      // no longer starts from the guard.
      p.leadFootAngle = -8 - 10 * std::max(0.0f, std::sin(ph));
      // The hands sink less than the pelvis, and the lead hand less than the rear one, so the arms
      // don't move as one block with the body.
      p.leadHand.y -= 4.0f * lift;
      p.rearHand.y -= 5.0f * lift;
      // Unlike the foot, the lead hand uses the whole wave: up to 3 pixels forward in the first
      // half of the loop and 3 back in the second.
      p.leadHand.x += 3.0f * std::sin(ph);
      p.lean = 4 + 2 * lift;
      out.push_back(p);
    }
  }
  return out;
}

SpriteDef Named(Character c, int anim, int frame, const Pose& p) {
  char name[32];
  // Both numbers are padded to two digits: animation 4, frame 5 of the boxer becomes
  // "BXR_Ani_0405". Without the padding, 1 and 12 would read the same as 11 and 2.
  std::snprintf(name, sizeof name, "%s_Ani_%02d%02d", c == Character::Boxer ? "BXR" : "KBR", anim, frame);
  return {name, p};
}

}  // namespace

// Builds the whole pose map for one entry. Returning by value matters, since at() gives a
// reference into a temporary map that is gone once the call ends.
Pose GuardPose(Character c) { return KeyPoses(c).at("G"); }

// The result is grouped by source, not sorted by animation: idle, walk, common drawings, then the
// fighter's own. Frame 5 of animation 4 therefore comes well after frames 1 to 4, and a caller
// that needs a sprite should go by its name, not its place.
std::vector<SpriteDef> Sprites(Character c) {
  const std::map<std::string, Pose> keys = KeyPoses(c);
  // A reference into the map, valid throughout because nothing is added to or removed from it
  // afterwards.
  const Pose& G = keys.at("G");
  std::vector<SpriteDef> out;
  const std::vector<Pose> idle = IdleCycle(c, G);
  // The idle is animation 1. Frames count from 1 while the vector counts from 0, hence the + 1.
  for (size_t i = 0; i < idle.size(); ++i) out.push_back(Named(c, 1, static_cast<int>(i) + 1, idle[i]));
  for (const Step& s : OwnTable(c).steps) {
    // Starting from a copy of the guard keeps its lean, angles and elbow and knee poles, as a step
    // moves only the pelvis, feet and hands.
    Pose p = G;
    p.pelvis = G.pelvis + s.pelvis;
    p.leadFoot = G.leadFoot + s.leadFoot;
    p.rearFoot = G.rearFoot + s.rearFoot;
    // The hands travel the full distance sideways but half of it vertically. For the boxer's frame
    // 2 of the forward walk, a pelvis offset of (10, -3) moves the lead hand by (10, -1.5), from
    // (58, 104) to (68, 102.5).
    p.leadHand = G.leadHand + V2{s.pelvis.x, s.pelvis.y * 0.5f};
    p.rearHand = G.rearHand + V2{s.pelvis.x, s.pelvis.y * 0.5f};
    out.push_back(Named(c, s.anim, s.frame, p));
  }
  for (const auto* table : {&CommonTable(), &OwnTable(c)})
    for (const Drawing& d : table->drawings) {
      // Here too a misspelt pose name throws, rather than yielding a neutral body in the finished
      // art.
      const Pose& from = keys.at(d.from);
      // The mix is made from finished key poses, so it already contains their inherited values and
      // edits. Changing either end pose shifts the in-between drawings with it.
      const Pose base = d.to ? Mix(from, keys.at(d.to), d.t) : from;
      // The drawing's own edits come last and can bend an in-between off the direct path. The
      // boxer's 13, 4 mixes "lh" towards "lh0", then places the lead hand at (130, 30) whatever
      // the mix gave.
      out.push_back(Named(c, d.anim, d.frame, Edited(base, d.edits, G, c)));
    }
  return out;
}

}  // namespace ArtGen
