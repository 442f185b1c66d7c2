// The two fighters: body measurements, poses, and drawing a pose as a
// recolourable sprite.
#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace ArtGen {

enum class Character { Boxer, Kickboxer };

// A pose in world units (1 unit = 1 sprite pixel, origin at the fighter's
// origin, y up, facing +x). Hands are glove centres, feet are ankles.
struct Pose {
  V2 pelvis;
  float lean = 0;      // torso tilt in degrees, forward positive
  float headTilt = 0;  // extra head rotation, chin up positive
  V2 leadHand, rearHand;
  V2 leadFoot, rearFoot;
  float leadFootAngle = 0, rearFootAngle = 0;           // degrees, toes forward = 0, up positive
  float leadPoint = 0, rearPoint = 0;                   // 1: the foot carries on along the shin
  V2 leadElbowPole{-30, -90}, rearElbowPole{-30, -90};  // relative to the shoulder
  V2 leadKneePole{100, -30}, rearKneePole{100, -30};    // relative to the hip
  // Knee aim relative to the hip (used when the weight is above 0): a knee
  // strike places the knee itself.
  V2 rearKneeAim;
  float rearKneeWeight = 0;
  bool rearLegFront = false;  // kicking leg swung in front of the body
  bool rearArmFront = false;
  enum Face { Calm, Grit, Hurt, Out, Roar } face = Calm;
  float shake = 0;  // sideways jitter of the whole drawing
};

Pose Mix(const Pose& a, const Pose& b, float t);

struct Measurements {
  float torso, neck, head;
  float upperArm, foreArm, glove;
  float thigh, shin, foot;
  float chest, waist;  // torso radii
  float thighR, calfR, ankleR;
  float upperArmR, foreArmR;
};
const Measurements& Body(Character c);

// The world-space joints of a pose, after solving the limbs.
struct Skeleton {
  V2 pelvis, neck, headCentre;
  float headAngle = 0, torsoAngle = 0;
  V2 shoulder[2], elbow[2], wrist[2], glove[2];  // 0 lead, 1 rear
  V2 hip[2], knee[2], ankle[2], toe[2];
  float footAngle[2] = {0, 0};
};
Skeleton Solve(Character c, const Pose& pose);

// Paints the fighter into an index canvas through `view`.
void DrawFighter(IndexCanvas& canvas, const View& view, Character c, const Pose& pose);

struct SpriteDef {
  std::string name;
  Pose pose;
};
// Every sprite of a character, in animation order.
std::vector<SpriteDef> Sprites(Character c);
Pose GuardPose(Character c);

// Sprites are painted on a 768 x 512 canvas, origin at the centre, 1 pixel
// per unit, and then cut down to the smallest centred canvas that holds every
// frame of the character.
constexpr int kDrawW = 768, kDrawH = 512;

}  // namespace ArtGen
