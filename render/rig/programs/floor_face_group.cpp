#include "render/rig/programs/floor_face_group.h"

#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"

namespace floor_face_group_local {

using M = KZMATRIX;
using V = KZVECTOR4;

inline V Point(const M& m) { return V{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]}; }
inline void SetPoint(M* m, const V& p) {
  m->m[3][0] = p.x;
  m->m[3][1] = p.y;
  m->m[3][2] = p.z;
  m->m[3][3] = 1.0f;
}
inline M Times(const M& a, const M& b) {
  alignas(16) M r;
  Util_MultiplyAffine(&r, &a, &b);
  return r;
}
inline M Inverse(const M& m) {
  alignas(16) M r;
  Util_InvertRigidMatrix(&r, &m);
  return r;
}
// p (w taken as 1) from m.
inline V From(const M& m, const V& p) {
  alignas(16) V in{p.x, p.y, p.z, 1.0f}, out;
  Util_TransformPoint(&m, &in, &out);
  return out;
}
// Matrix m of inputs (64 bytes at float 16m), which need not be aligned.
inline M InputMatrix(const float* inputs, int32_t m) {
  alignas(16) M r;
  std::memcpy(&r, inputs + 16 * m, sizeof(M));
  return r;
}
inline V InputPoint(const float* inputs, int32_t m) {
  const float* p = inputs + 16 * m + 12;
  return V{p[0], p[1], p[2], 1.0f};
}
// A curve record: four values, then four knots.
inline float Curve3(const float* record, float x) {
  return Gfx_EvalCurve3(reinterpret_cast<const V*>(record + 4), reinterpret_cast<const V*>(record), x);
}
inline float LookAxis(const RIG_FACE_LOOK_AXIS& a, float angle) {
  float v = Curve3(a.curve, a.factor * angle);
  if (a.lo > v) v = a.lo;
  if (v > a.hi) v = a.hi;
  return v;
}

constexpr float kFollowGuard = 0.0001f;

// The face joints' parents, by output - 35.
constexpr int8_t kParent[RIG_FACE_JOINTS] = {34, 35, 35, 37, 35, 35, 34, 34, 34, 34, 34, 34, 34, 34,
                                             34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34};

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

void RigFace_NeckFrames(const RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const KZVECTOR4& neck_point,
                        RIG_FACE_NECK* neck) {
  alignas(16) KZMATRIX local = ffg::Times(f->xn, f->inv25);
  ffg::SetPoint(&local, neck_point);
  neck->a = ffg::Times(local, f->w25);
  // Both turns act on all four rows, so the point turns with the axes.
  alignas(16) KZMATRIX from{}, turned;
  Gfx_TransposeRotation(&from, k.neck_from);
  Gfx_RotateMatrix(&turned, &local, &from);
  Gfx_RotateMatrix(&turned, &turned, k.neck_to);
  neck->n = ffg::Times(turned, f->w25);
}

float RigFace_FollowShare(float w_a, float w_h) {
  const float s = w_a + w_h;
  return s > ffg::kFollowGuard ? w_h / s : w_h * s;
}

void RigFace_HeadFollow(RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck,
                        const float* inputs, float w_a, float w_h) {
  const KZMATRIX& w26 = f->o[26];
  alignas(16) const KZMATRIX b = ffg::Times(ffg::Times(ffg::InputMatrix(inputs, 3), *k.follow), neck.n);
  KZQUATERNION qa, qb, q;
  Util_QuaternionFromMatrix(&qa, &neck.a);
  Util_QuaternionFromMatrix(&qb, &b);
  Util_SlerpQuaternions(&q, &qa, &qb, RigFace_FollowShare(w_a, w_h));
  alignas(16) KZMATRIX r;
  Util_QuaternionsToMatrices(&q, 1, &r);
  alignas(16) const KZMATRIX inv26 = ffg::Inverse(w26);
  alignas(16) KZMATRIX local = ffg::Times(r, inv26);
  ffg::SetPoint(&local, ffg::From(inv26, ffg::Point(neck.a)));
  KZMATRIX* follow = &f->o[RIG_FACE_FOLLOW_OUTPUT];
  Util_MultiplyAffine(follow, &local, &w26);
  Util_MultiplyAffine(&f->o[RIG_FACE_ROOT_OUTPUT], k.root, follow);
}

void RigFace_LookPoints(const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck, const float* inputs, float yaw,
                        float pitch, float w_t, float w_d, RIG_FACE_LOOK_POINTS* look) {
  const float s = w_t + w_d;
  for (int32_t e = 0; e < 2; ++e) {
    const RIG_FACE_LOOK& l = k.look[e];
    alignas(16) const KZMATRIX frame = ffg::Times(*l.frame, neck.n);
    const KZVECTOR4 d = ffg::From(frame, KZVECTOR4{ffg::LookAxis(l.x, yaw), ffg::LookAxis(l.y, pitch), l.z, 1.0f});
    const KZVECTOR4 t = ffg::From(frame, ffg::InputPoint(inputs, 16 + e));
    KZVECTOR4 p = d;
    // No weight at all: the default point, where the blend would divide by
    // zero.
    if (s != 0.0f) {
      const float c = k.blend / s;
      p = KZVECTOR4{c * (w_t * t.x + w_d * d.x), c * (w_t * t.y + w_d * d.y), c * (w_t * t.z + w_d * d.z), 1.0f};
    }
    p.w = 1.0f;
    look->p[e] = p;
    const KZVECTOR4 g = ffg::From(ffg::Inverse(frame), p);
    look->g[e][0] = g.x;
    look->g[e][1] = g.y;
  }
}

void RigFace_LookCurves(const RIG_FACE_CONSTANTS& k, const RIG_FACE_LOOK_POINTS& look,
                        float curves[RIG_FACE_LOOK_CURVES]) {
  for (int32_t i = 0; i < RIG_FACE_LOOK_CURVES; ++i) {
    const float x = i < 5 ? look.g[0][0] : i < 10 ? look.g[0][1] : i < 15 ? look.g[1][0] : look.g[1][1];
    curves[i] = ffg::Curve3(k.look_curves[i], x);
  }
}

void RigFace_PoseJoints(RIG_BODY_FRAME* f, const float pose[RIG_FACE_JOINTS][6]) {
  // In output order, which puts every parent before its children.
  for (int32_t j = 0; j < RIG_FACE_JOINTS; ++j) {
    const float* c = pose[j];
    alignas(16) KZMATRIX local;
    Util_MatrixFromAngles16(&local, Util_DegreesToAngle16(c[0]), Util_DegreesToAngle16(c[1]),
                            Util_DegreesToAngle16(c[2]));
    ffg::SetPoint(&local, KZVECTOR4{c[3], c[4], c[5], 1.0f});
    Util_MultiplyAffine(&f->o[RIG_FACE_FIRST_JOINT + j], &local, &f->o[ffg::kParent[j]]);
  }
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

void RigFace_EvaluateFloor(RIG_BODY_FRAME* f, const float* block, const RIG_FACE_GROUP_INPUT& in,
                           const float* inputs, float* modelValues) {
  RIG_FACE_CONSTANTS k;
  RigFace_ViewBlock(block, &k);
  RIG_FACE_NECK neck;
  RigFace_NeckFrames(f, k, in.neck_point, &neck);
  RigFace_HeadFollow(f, k, neck, inputs, in.sum[476 - RIG_FACE_FIRST_SUM], in.follow_weight);
  RIG_FACE_LOOK_POINTS look;
  RigFace_LookPoints(k, neck, inputs, in.eye_yaw, in.eye_pitch, in.look_weight, in.sum[0], &look);
  float curves[RIG_FACE_LOOK_CURVES];
  RigFace_LookCurves(k, look, curves);
  modelValues[8] = curves[4];
  modelValues[9] = curves[9];
  float pose[RIG_FACE_JOINTS][6];
  RigFace_FloorJointValues(k, in, curves, pose);
  RigFace_PoseJoints(f, pose);
}
