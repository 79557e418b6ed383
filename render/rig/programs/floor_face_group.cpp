#include "render/rig/programs/floor_face_group.h"

#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_face_group_steps.h"

namespace floor_face_group_local {

constexpr float kFollowGuard = 0.0001f;

// Where each component of a face joint comes from: a driver sum (its
// number), a held angle or a lid sum.
constexpr int16_t kHeldBase = 1000, kLidBase = 2000;
constexpr int16_t H(int16_t i) { return static_cast<int16_t>(kHeldBase + i); }
constexpr int16_t L(int16_t i) { return static_cast<int16_t>(kLidBase + i); }

// x, y, z angles and the offset's x, y, z, by output - 35.
constexpr int16_t kSource[RIG_FACE_JOINTS][6] = {
    {569, 556, 555, 478, 509, 508},
    {615, 581, 580, 505, 544, 543},
    {568, 566, 565, 487, 502, 507},
    {567, 564, 563, 501, 500, 499},
    {612, 611, 610, 536, 535, 534},
    {596, 595, 594, 520, 519, 518},
    {570, 558, 609, 503, 533, 483},
    {571, 557, 593, 504, 517, 480},
    {579, 578, 577, 479, 510, 489},
    {576, 560, 559, 481, 525, 486},
    {600, H(0), H(1), 477, 493, 488},
    {572, 562, 561, 484, 542, 485},
    {575, 574, 573, 482, 526, 494},
    {L(RIG_FACE_LID_A48), H(2), H(3), 498, 497, L(RIG_FACE_LID_TZ48)},
    {L(RIG_FACE_LID_A49), H(4), H(5), 496, 495, L(RIG_FACE_LID_TZ49)},
    {L(RIG_FACE_LID_A50), H(6), H(7), 492, 491, L(RIG_FACE_LID_TZ50)},
    {L(RIG_FACE_LID_A51), H(8), H(9), L(RIG_FACE_LID_TX51), 490, L(RIG_FACE_LID_TZ51)},
    {591, 590, 589, 516, 552, 506},
    {625, 597, 588, 524, 523, 515},
    {624, 623, 622, 541, 540, 531},
    {607, 606, 605, 551, 550, 532},
    {621, 620, 619, 522, 549, 521},
    {618, 614, 613, 539, 538, 537},
    {617, 587, 586, 514, 548, 513},
    {616, 604, 603, 530, 547, 529},
    {585, 584, 582, 512, 546, 511},
    {602, 601, 598, 528, 545, 527},
};

// The eye-look curves each lid sum adds (-1: none), by RIG_FACE_LID.
constexpr int8_t kLidCurves[RIG_FACE_LIDS][2] = {{7, 2}, {8, 3}, {5, 0}, {6, 1}, {16, 11},
                                                 {15, 10}, {18, 14}, {12, -1}, {17, 13}};

}  // namespace floor_face_group_local

// Qualified below: a unity batch may also see the template's local helpers.
namespace ffg = floor_face_group_local;

// The group's steps over the kernels (floor_face_group_steps.h).
using RIG_FACE_KERNEL_STEPS = RIG_FACE_STEPS<RIG_BODY_KERNELS>;

void RigFace_ViewBlock(const float* block, RIG_FACE_CONSTANTS* k) {
  const auto matrix = [block](int32_t at) { return reinterpret_cast<const KZMATRIX*>(block + at); };
  k->neck_from = matrix(7916);
  k->neck_to = matrix(7904);
  k->follow = matrix(10924);
  k->root = matrix(10812);
  k->look[0] = RIG_FACE_LOOK{matrix(10908),
                             {block + 7844, block[229], block[202], block[201]},
                             {block + 7828, block[226], block[200], block[199]},
                             block[198]};
  k->look[1] = RIG_FACE_LOOK{matrix(10892),
                             {block + 7836, block[228], block[197], block[196]},
                             {block + 7820, block[225], block[195], block[194]},
                             block[193]};
  k->blend = block[626];
  for (int32_t i = 0; i < RIG_FACE_LOOK_CURVES; ++i) k->look_curves[i] = block + 7780 - 8 * i;
  static const int16_t held[5][2] = {{554, 553}, {46, 45}, {48, 47}, {44, 43}, {42, 41}};
  for (int32_t j = 0; j < 5; ++j)
    for (int32_t a = 0; a < 2; ++a) k->held[j][a] = block[held[j][a]];
}

[[gnu::flatten]] void RigFace_NeckFrames(const RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const KZVECTOR4& neck_point,
                                        RIG_FACE_NECK* neck) {
  RIG_FACE_KERNEL_STEPS::NeckFrames(f, k, neck_point, neck);
}

float RigFace_FollowShare(float w_a, float w_h) {
  const float s = w_a + w_h;
  return s > ffg::kFollowGuard ? w_h / s : w_h * s;
}

[[gnu::flatten]] void RigFace_HeadFollow(RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck,
                                        const float* inputs, float w_a, float w_h) {
  RIG_FACE_KERNEL_STEPS::HeadFollow(f, k, neck, inputs, w_a, w_h);
}

[[gnu::flatten]] void RigFace_LookPoints(const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck, const float* inputs,
                                        float yaw, float pitch, float w_t, float w_d, RIG_FACE_LOOK_POINTS* look) {
  RIG_FACE_KERNEL_STEPS::LookPoints(k, neck, inputs, yaw, pitch, w_t, w_d, look);
}

void RigFace_LookCurves(const RIG_FACE_CONSTANTS& k, const RIG_FACE_LOOK_POINTS& look,
                        float curves[RIG_FACE_LOOK_CURVES]) {
  RIG_FACE_KERNEL_STEPS::LookCurves(k, look, curves);
}

[[gnu::flatten]] void RigFace_PoseJoints(RIG_BODY_FRAME* f, const float pose[RIG_FACE_JOINTS][6]) {
  RIG_FACE_KERNEL_STEPS::PoseJoints(f, pose);
}

void RigFace_FloorJointValues(const RIG_FACE_CONSTANTS& k, const RIG_FACE_GROUP_INPUT& in,
                              const float curves[RIG_FACE_LOOK_CURVES], float pose[RIG_FACE_JOINTS][6]) {
  float lid[RIG_FACE_LIDS];
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) {
    const RIG_FACE_LID_SUM& s = in.lid[i];
    float v = s.head + curves[ffg::kLidCurves[i][0]];
    if (ffg::kLidCurves[i][1] >= 0) v += curves[ffg::kLidCurves[i][1]];
    for (int32_t t = 0; t < s.tail_count && t < 3; ++t) v += s.tail[t];
    lid[i] = v;
  }
  for (int32_t j = 0; j < RIG_FACE_JOINTS; ++j)
    for (int32_t c = 0; c < 6; ++c) {
      const int16_t from = ffg::kSource[j][c];
      const int16_t held = static_cast<int16_t>(from - ffg::kHeldBase);
      pose[j][c] = from >= ffg::kLidBase    ? lid[from - ffg::kLidBase]
                   : from >= ffg::kHeldBase ? k.held[held / 2][held % 2]
                                            : in.sum[from - RIG_FACE_FIRST_SUM];
    }
}

[[gnu::flatten]] void RigFace_EvaluateFloor(RIG_BODY_FRAME* f, const float* block, const RIG_FACE_GROUP_INPUT& in,
                                           const float* inputs, float* modelValues) {
  RIG_FACE_KERNEL_STEPS::EvaluateFloor(f, block, in, inputs, modelValues);
}
