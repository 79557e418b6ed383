#include "render/rig/programs/referee_rig.h"

#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_secondary_rig.h"

namespace referee_rig_local {

using M = KZMATRIX;
using V = KZVECTOR4;

constexpr float kTurnsToRadians = 6.283185f;
constexpr float kRadiansToDegrees = 57.29578f;
// The sector keys and divisors of both clavicles.
constexpr float kSectorKeys[4] = {90.0f, 180.0f, 270.0f, 359.99f};
constexpr float kSectorDivisors[4] = {0.423f, 0.423f, 0.342f, 0.423f};
constexpr uint32_t kSectorFlags = 4;
constexpr uint32_t kFromVector = 136;

// The neck-driven pivots' clamps: (lo, hi, gain) of k(v; lo, hi; g).
struct RAMP {
  float lo, hi, gain;
};
inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }
inline float Unit(float w) { return Clamp(w, 0.0f, 1.0f); }
inline float Ramp(const RAMP& r, float v) { return (Clamp(v, r.lo, r.hi) - r.lo) * r.gain; }

inline V Row(const M& m, int i) { return V{m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]}; }
inline V Origin(const M& m) { return V{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}; }
inline V Direction(const V& v) { return V{v.x, v.y, v.z, 0.0f}; }
inline V Minus(const V& a, const V& b) { return V{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
inline V Mid(const V& a, const V& b) { return V{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f}; }
inline V Offset(float y) { return V{0.0f, y, 0.0f, 1.0f}; }
inline M Place(const M& rows, const V& p) {
  M r = rows;
  r.m[3][0] = p.x, r.m[3][1] = p.y, r.m[3][2] = p.z, r.m[3][3] = 1.0f;
  return r;
}

// The operations on aligned copies, so that any matrix of the frame or the
// table can be passed.
inline V From(const M& m, const V& p) {
  alignas(16) V in{p.x, p.y, p.z, 1.0f}, out;
  alignas(16) M a = m;
  Util_TransformPoint(&a, &in, &out);
  return out;
}
inline M Inverse(const M& m) {
  alignas(16) M r, a = m;
  Util_InvertRigidMatrix(&r, &a);
  return r;
}
inline M Times(const M& a, const M& b) {
  alignas(16) M r, x = a, y = b;
  Util_MultiplyAffine(&r, &x, &y);
  return r;
}
// v turned by m's rotation (a direction in, w 1 out).
inline V Turn(const V& v, const M& m) {
  alignas(16) V in = Direction(v), out;
  alignas(16) M a = m;
  Gfx_RotateVector(&out, &in, &a);
  return out;
}
inline M Aim(const V& v, const V& up) {
  alignas(16) M r;
  alignas(16) V a = Direction(v), u = up;
  Gfx_LookRotation(&r, &a, &u);
  return r;
}
inline M AimAxes(const V& v, const V& up, uint32_t flags) {
  alignas(16) M r;
  alignas(16) V a = Direction(v), u = up;
  Gfx_AimRotation(&r, &a, &u, flags);
  return r;
}
inline M EulerX(float degrees) {
  alignas(16) M r;
  Util_MatrixFromAngles16(&r, RigReferee_Angle16(degrees), 0, 0);
  return r;
}
inline M EulerY(float degrees) {
  alignas(16) M r;
  Util_MatrixFromAngles16(&r, 0, RigReferee_Angle16(degrees), 0);
  return r;
}
// The asin angle of a frame in degrees, within [-90, 90].
inline float AsinDegrees(const M& m) { return Util_AsinTurns(-m.m[0][2]) * kTurnsToRadians * kRadiansToDegrees; }
// [rows; offset] chained onto the parent.
inline M Local(const M& rows, const V& offset, const M& parent) { return Times(Place(rows, offset), parent); }
// A frame's rotation relative to the parent, at an offset along it.
inline M Follow(const M& frame, const M& parent, float offset) {
  return Local(Times(frame, Inverse(parent)), Offset(offset), parent);
}
// A joint aimed at a model-space point from an offset along the parent's y.
inline M AimAlong(const M& parent, const V& point, const V& up_model, float offset, uint32_t flags) {
  const M inverse = Inverse(parent);
  const V o = Offset(offset);
  const V v = Minus(From(inverse, point), o);
  const V up = Turn(up_model, inverse);
  return Local(flags ? AimAxes(v, up, flags) : Aim(v, up), o, parent);
}

// The working frames of one run (legs 0 -x, 1 +x; arms 0 +x, 1 -x).
struct alignas(16) FRAME {
  RIG_BODY_FRAME body;  // the channel table, the outputs and the imports
  alignas(16) M finger[RIG_REFEREE_FINGER_CHANNELS];
  alignas(16) M root, inverse_root, torso, inverse_torso, neck;
  alignas(16) M hip[2], thigh[2], knee[2], shin_end[2], ankle[2], reference[2], upper_shin[2];
  alignas(16) V hip_point[2];
  alignas(16) M clavicle[2], upper[2], elbow[2], hand[2];
  alignas(16) M corrective, raise;
  float weights[2][4];
};

M* Out(FRAME* f, int32_t k) { return &f->body.o[k]; }

void Import(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  RigBody_ImportChannels(&f->body, RIG_FLOOR_BODY_TABLE);
  for (int32_t i = 0; i < RIG_REFEREE_FINGER_CHANNELS; ++i) {
    const int32_t c = RIG_REFEREE_FIRST_FINGER_CHANNEL + i;
    const M& parent = i % 3 ? k.finger_s[i - 1] : RIG_FLOOR_BODY_TABLE.s[i < 15 ? 13 : 19];
    RigFinger_Import(f->body.c[c], k.finger_s[i], k.finger_t[i], k.finger_offset[i], parent, &f->finger[i]);
  }
}

void BodyFrames(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  const M* m = f->body.m;
  f->root = f->body.c[0];
  f->inverse_root = Inverse(f->root);
  for (int32_t leg = 0; leg < 2; ++leg) {
    const RIG_REFEREE_LEG& g = k.leg[leg];
    f->hip[leg] = Times(g.hip, f->root);
    f->thigh[leg] = Times(m[g.thigh_channel], f->hip[leg]);
    f->knee[leg] = Times(m[g.knee_channel], f->thigh[leg]);
    f->shin_end[leg] = Times(k.shin_end, f->knee[leg]);
    f->ankle[leg] = Times(m[g.ankle_channel], f->knee[leg]);
  }
  f->torso = Times(m[9], f->root);
  f->inverse_torso = Inverse(f->torso);
  f->neck = Times(m[15], f->torso);
  for (int32_t arm = 0; arm < 2; ++arm) {
    const RIG_REFEREE_ARM& a = k.arm[arm];
    f->clavicle[arm] = Times(m[a.clavicle_channel], f->torso);
    f->upper[arm] = Times(m[a.upper_channel], Times(a.shoulder_base, f->clavicle[arm]));
    f->elbow[arm] = Times(m[a.fore_channel], f->upper[arm]);
    f->hand[arm] = Times(m[a.hand_channel], f->elbow[arm]);
  }
  f->corrective = Times(k.corrective_frame, f->torso);
  f->raise = Times(k.raise_frame, f->torso);
}

// Knee angles, the shin reference SR and the upper-shin frame US with the
// hip point.
void ShinReferences(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  for (int32_t leg = 0; leg < 2; ++leg) {
    const RIG_REFEREE_LEG& g = k.leg[leg];
    // Both knees were imported with channel 3's T.
    alignas(16) M t{};
    Gfx_TransposeRotation(&t, &RIG_FLOOR_BODY_TABLE.t[3]);
    alignas(16) M bend;
    alignas(16) const M import = f->body.m[g.knee_channel];
    Gfx_RotateMatrix(&bend, &import, &t);
    const float theta = RigReferee_KneeAngle(bend);
    f->reference[leg] = Local(EulerX(theta * -0.35f), V{0.0f, -40.274f, 0.0f, 1.0f}, f->shin_end[leg]);
    const M& sr = f->reference[leg];
    const M inverse = Inverse(sr);
    const M aim = Aim(From(inverse, Origin(f->hip[leg])), Turn(Row(f->thigh[leg], 2), inverse));
    f->upper_shin[leg] = Local(aim, V{0.0f, -5.085f, 0.398f, 1.0f}, sr);
    f->hip_point[leg] = From(f->upper_shin[leg], Offset(45.279f));
  }
}

void SectorWeights(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  for (int32_t arm = 0; arm < 2; ++arm) {
    const int32_t channel = arm == 0 ? 10 : 16;
    alignas(16) const M rest = Place(RIG_FLOOR_BODY_TABLE.t[channel], k.arm[arm].sector_offset);
    alignas(16) const M child = f->body.m[channel];
    float* w = f->weights[arm];
    float* const outs[4] = {&w[0], &w[1], &w[2], &w[3]};
    float angle, length;
    Gfx_SwingSectorWeights(&rest, &child, kSectorFlags, kSectorKeys, kSectorDivisors, &angle, &length, outs);
  }
}

void Leg(FRAME* f, const RIG_REFEREE_CONSTANTS& k, int32_t leg) {
  const RIG_REFEREE_LEG& g = k.leg[leg];
  const int32_t b = g.root_out;
  const V hp = f->hip_point[leg];
  const V us = Origin(f->upper_shin[leg]);

  // Thigh root at the hip point, aimed back down at US.
  const V up = g.point_ups ? Minus(From(f->root, g.root_up), hp) : Direction(Row(Times(k.kp, f->root), 0));
  *Out(f, b) = Times(Times(Place(AimAxes(Minus(us, hp), up, g.root_flags), hp), f->inverse_root), f->root);

  // Thigh twist: a quarter per segment.
  const M& root = *Out(f, b);
  const M inverse = Inverse(root);
  const V twist_up = g.point_ups ? Direction(From(inverse, From(f->thigh[leg], g.twist_up)))
                                 : Turn(Row(f->thigh[leg], 0), inverse);
  const float tau = AsinDegrees(AimAxes(From(inverse, us), twist_up, g.twist_flags));
  const M e = EulerY(tau * 0.25f);
  *Out(f, b + 1) = Local(e, Offset(6.5f), root);
  for (int32_t i = 2; i <= 4; ++i) *Out(f, b + i) = Local(e, Offset(9.5f), *Out(f, b + i - 1));

  // Knee, shin and ankle segments aimed down the references.
  *Out(f, b + 5) = AimAlong(*Out(f, b + 4), Origin(f->reference[leg]), Row(f->reference[leg], 2), 10.2793f, 0);
  const V shin_up = g.shin_up_from_reference ? Row(f->reference[leg], 2) : Row(f->shin_end[leg], 2);
  *Out(f, b + 6) = AimAlong(*Out(f, b + 5), Origin(f->shin_end[leg]), shin_up, g.shin_length, 0);
  const M ankle_frame = Times(g.ankle_frame, f->ankle[leg]);
  *Out(f, b + 7) = AimAlong(*Out(f, b + 6), Origin(f->ankle[leg]), Row(ankle_frame, 0), g.ankle_length, 14);
  *Out(f, b + 8) = Follow(f->ankle[leg], *Out(f, b + 7), g.ankle_length);

  // Toe.
  V toe, heel;
  RigReferee_ToeTargets(g, Times(g.foot_frame, f->ankle[leg]), &toe, &heel);
  const M& foot = *Out(f, b + 8);
  const M foot_inverse = Inverse(foot);
  const V o = Offset(15.0f);
  *Out(f, b + 9) = Local(AimAxes(Minus(From(foot_inverse, toe), o), Minus(From(foot_inverse, heel), o), 14), o, foot);
}

void TorsoNeckHead(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  *Out(f, 23) = f->torso;
  *Out(f, 24) = f->neck;
  for (int32_t i = 0; i < 3; ++i) {
    alignas(16) M t{};
    for (int32_t r = 0; r < 3; ++r) t.m[r][r] = 1.0f;
    *Out(f, 25 + i) = Local(t, k.head[i], f->neck);
  }
}

void Arm(FRAME* f, const RIG_REFEREE_CONSTANTS& k, int32_t arm) {
  const RIG_REFEREE_ARM& a = k.arm[arm];
  const V upper_origin = Origin(f->upper[arm]);
  const V elbow_origin = Origin(f->elbow[arm]);
  const M torso_at_upper = Place(f->torso, upper_origin);

  // Clavicle root: the torso's rotation tilted, at the clavicle point.
  M& c = *Out(f, a.clavicle_out);
  if (arm == 0) {
    c = Times(Place(k.tilt, a.clavicle_root), torso_at_upper);
  } else {
    c = Local(k.tilt, From(f->inverse_torso, From(torso_at_upper, a.clavicle_root)), f->torso);
  }

  // The up reference turns about the arm-raise frame's y as the elbow rises.
  const M raise_inverse = Inverse(f->raise);
  const float turn = RigReferee_ArmRaise(From(raise_inverse, elbow_origin).y, a.raise_sign);
  const M u = Local(EulerY(turn), From(raise_inverse, upper_origin), f->raise);
  const V up_point = From(u, a.raise_point);

  const M c_inverse = Inverse(c);
  const V o = From(c_inverse, upper_origin);
  M& root = *Out(f, a.upper_out);
  root = Local(AimAxes(Minus(From(c_inverse, elbow_origin), o), Minus(From(c_inverse, up_point), o), a.upper_flags), o,
               c);

  // Upper-arm and forearm twists, a quarter per segment.
  const M root_inverse = Inverse(root);
  const float tu = AsinDegrees(Aim(From(root_inverse, elbow_origin), Turn(Row(f->upper[arm], 2), root_inverse)));
  const M eu = EulerY(tu * 0.25f);
  static constexpr float kUpper[4] = {4.75f, 7.75f, 7.75f, 6.0f};
  for (int32_t i = 0; i < 4; ++i) *Out(f, a.upper_out + 1 + i) = Local(eu, Offset(kUpper[i]), *Out(f, a.upper_out + i));
  *Out(f, a.elbow_out) = Follow(f->elbow[arm], *Out(f, a.elbow_out - 1), 4.75f);

  const M elbow_inverse = Inverse(f->elbow[arm]);
  const float tf =
      AsinDegrees(Aim(From(elbow_inverse, Origin(f->hand[arm])), Turn(Row(f->hand[arm], 2), elbow_inverse)));
  const M ef = EulerY(tf * 0.25f);
  static constexpr float kFore[4] = {3.63815f, 6.63815f, 6.63815f, 4.88815f};
  for (int32_t i = 0; i < 4; ++i) *Out(f, a.elbow_out + 1 + i) = Local(ef, Offset(kFore[i]), *Out(f, a.elbow_out + i));
  *Out(f, a.hand_out) = Follow(f->hand[arm], *Out(f, a.hand_out - 1), a.hand_length);

  // Shoulder corrective.
  const float* w = f->weights[arm];
  const M reference = Times(a.shoulder_reference, f->torso);
  const float h = From(Inverse(Place(reference, upper_origin)), elbow_origin).y;
  const V q = RigReferee_CorrectivePoint(a, w[0], w[2], w[a.depth_weight], h);
  const M v = Local(EulerX(RigReferee_CorrectiveTilt(w[2])), V{0.000072f, 0.872966f, 1.04546f, 1.0f}, f->corrective);
  *Out(f, a.corrective_out) =
      Local(Aim(Minus(From(c_inverse, From(f->corrective, q)), a.corrective_pivot), Turn(Row(v, 2), c_inverse)),
            a.corrective_pivot, c);
}

inline void Stretch(M* out, const M& parent, const M& inverse, const RIG_STRETCH& j, const V& target, const V& up,
                    uint32_t flags, const V& from) {
  RigBody_StretchJoint(out, parent, inverse, j, target, up, flags, from);
}
// The stretch joint measured from its pivot, with an up point or an up
// direction (model space).
void StretchToPoint(FRAME* f, const M& parent, const M& inverse, const RIG_STRETCH& j, int32_t out, const V& target,
                    const V& up_point, uint32_t flags) {
  Stretch(Out(f, out), parent, inverse, j, target, Minus(From(inverse, up_point), j.pivot), flags, From(parent, j.pivot));
}
void StretchAlong(FRAME* f, const M& parent, const M& inverse, const RIG_STRETCH& j, int32_t out, const V& target,
                  const V& up_direction, uint32_t flags) {
  Stretch(Out(f, out), parent, inverse, j, target, Turn(up_direction, inverse), flags, From(parent, j.pivot));
}

void StretchJoints(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  const M& root = f->root;
  const M& torso = f->torso;
  const M& ir = f->inverse_root;
  const M& it = f->inverse_torso;
  const V z_t = Row(torso, 2);
  const V u_ab = Mid(From(root, k.ab_root), From(torso, k.ab_torso));
  const V u_nk = Mid(From(torso, k.nk_torso), From(f->neck, k.nk_neck));
  const V u_fr = Mid(From(torso, k.fr_torso), From(f->neck, k.fr_neck));

  for (const RIG_REFEREE_STRETCH& s : k.abdomen)
    StretchToPoint(f, root, ir, s.joint, s.out, From(torso, s.joint.target), u_ab, s.flags);
  for (const RIG_REFEREE_STRETCH& s : k.side)
    StretchAlong(f, torso, it, s.joint, s.out, From(f->upper[s.arm], k.upper_points[s.point]), z_t, s.flags);

  V pivots[5];
  RigReferee_NeckPivots(Origin(f->body.m[15]), pivots);
  for (const RIG_REFEREE_STRETCH& s : k.neck) {
    RIG_STRETCH j = s.joint;
    if (s.out == 29 || s.out == 47 || s.out == 48) j.pivot = pivots[s.point];
    StretchToPoint(f, torso, it, j, s.out, From(f->neck, j.target), s.arm ? u_fr : u_nk, s.flags);
  }

  // The collar joints to the clavicle points; output 30 measured from the
  // +x clavicle's origin.
  for (int32_t arm = 0; arm < 2; ++arm) {
    const RIG_REFEREE_STRETCH& s = k.clavicle[arm];
    const V point = From(Place(torso, Origin(f->upper[arm])), k.arm[arm].clavicle_point);
    const V from = arm == 0 ? Origin(f->clavicle[0]) : From(torso, s.joint.pivot);
    Stretch(Out(f, s.out), torso, it, s.joint, point, Minus(From(it, From(torso, k.clavicle_ups[arm])), s.joint.pivot),
            s.flags, from);
  }
  for (int32_t arm = 0; arm < 2; ++arm) {
    const RIG_REFEREE_STRETCH& s = k.shoulder[arm];
    RIG_STRETCH j = s.joint;
    j.pivot = pivots[s.point];
    StretchAlong(f, torso, it, j, s.out, From(Place(torso, Origin(f->upper[arm])), k.arm[arm].shoulder_point), z_t,
                 s.flags);
  }

  // Output 36 rides 25.8228 along output 35's stretched y axis.
  *Out(f, 36) = Local(k.k36, Offset(25.8228f), *Out(f, 35));

  // Hips, hip centre and thigh helpers from the thighs as built.
  const M* thigh_out[2] = {Out(f, 2), Out(f, 13)};
  for (const RIG_REFEREE_STRETCH& s : k.hip) {
    const M& t = *thigh_out[s.arm];
    const V on_thigh = From(t, s.joint.target);
    const V target = s.out == 109 || s.out == 110 ? Mid(From(root, s.second), on_thigh) : on_thigh;
    StretchAlong(f, root, ir, s.joint, s.out, target, Row(t, 0), s.flags);
  }
  const RIG_REFEREE_STRETCH& c = k.centre;
  const V a = From(root, c.joint.target), b = From(*Out(f, 12), c.second), d = From(*Out(f, 1), c.third);
  const V centroid{(a.x + b.x + d.x) / 3.0f, (a.y + b.y + d.y) / 3.0f, (a.z + b.z + d.z) / 3.0f, 1.0f};
  StretchAlong(f, root, ir, c.joint, c.out, centroid, Row(root, 0), c.flags);
  for (int32_t i = 0; i < 2; ++i) {
    const RIG_REFEREE_STRETCH& s = k.thigh[i];
    const M& parent = *thigh_out[1 - i];
    StretchAlong(f, parent, Inverse(parent), s.joint, s.out, From(root, s.joint.target), Row(parent, 0), s.flags);
  }
}

void Fingers(FRAME* f, const RIG_REFEREE_CONSTANTS& k) {
  for (int32_t i = 0; i < RIG_REFEREE_FINGER_CHANNELS; ++i) {
    const int32_t hand = i < 15 ? 0 : 1, joint = i % 3;
    const int32_t out = k.arm[hand].finger_out + i % 15;
    const M& parent = *Out(f, joint == 0 ? k.arm[hand].hand_out : out - 1);
    RigFinger_Joint(f->finger[i], k.finger_t[i], parent, Out(f, out));
  }
}

}  // namespace referee_rig_local

int32_t RigReferee_Angle16(float degrees) {
  const float v = degrees * 32768.0f * 2.0f * 0.00277778f;
  return static_cast<int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
}

float RigReferee_KneeAngle(const KZMATRIX& knee) {
  const float y = Util_AsinTurns(-knee.m[0][2]) * referee_rig_local::kTurnsToRadians;
  if (-1.570796f < y && y < 1.570796f) return Util_Atan2(knee.m[1][2], knee.m[2][2]) * referee_rig_local::kRadiansToDegrees;
  return 0.0f;
}

void RigReferee_NeckPivots(const KZVECTOR4& n, KZVECTOR4 pivots[5]) {
  using referee_rig_local::RAMP;
  using referee_rig_local::Ramp;
  constexpr RAMP kSide = {-7.0f, 7.0f, 0.428571f}, kSideCollar = {-7.0f, 7.0f, 0.285714f};
  constexpr RAMP kHigh = {-2.43f, 9.57f, 0.333333f}, kLift = {-0.43f, 7.57f, 0.25f};
  constexpr RAMP kDeep = {-6.43f, 13.57f, 0.2f}, kDeepCollar = {-6.43f, 13.57f, 0.4f}, kDeepNeck = {-6.43f, 13.57f, 0.3f};
  pivots[0] = KZVECTOR4{Ramp(kSide, n.x) - 3.0f, Ramp(kHigh, n.z) + 28.765f, Ramp(kDeep, n.z) - 5.572f, 1.0f};
  const float collar_y = Ramp(kLift, n.z) + 28.733f, collar_z = Ramp(kDeepCollar, n.z) - 7.329f;
  pivots[1] = KZVECTOR4{Ramp(kSideCollar, n.x) - 0.251f, collar_y, collar_z, 1.0f};
  pivots[2] = KZVECTOR4{Ramp(kSideCollar, n.x) - 3.749f, collar_y, collar_z, 1.0f};
  const float neck_y = Ramp(kLift, n.z) + 27.61f, neck_z = Ramp(kDeepNeck, n.z) - 5.801f;
  pivots[3] = KZVECTOR4{Ramp(kSide, n.x) - 8.221f, neck_y, neck_z, 1.0f};
  pivots[4] = KZVECTOR4{Ramp(kSide, n.x) + 2.221f, neck_y, neck_z, 1.0f};
}

float RigReferee_ArmRaise(float height, float sign) {
  return sign * ((referee_rig_local::Clamp(height, 12.858f, 70.0f) - 12.858f) * 1.557523f);
}

void RigReferee_ToeTargets(const RIG_REFEREE_LEG& leg, const KZMATRIX& foot, KZVECTOR4* toe, KZVECTOR4* heel) {
  // Qualified: a unity batch may also see the template's local helpers.
  namespace local = referee_rig_local;
  const KZVECTOR4 t = local::From(foot, local::Offset(7.5f));
  const float h = foot.m[3][1];
  const KZVECTOR4 e = local::From(foot, leg.heel);
  const float g = (h < leg.foot_cap ? h : leg.foot_cap) - leg.foot_cap + leg.toe_height;
  *toe = t.y <= leg.toe_height ? KZVECTOR4{t.x, g, t.z, 1.0f} : KZVECTOR4{leg.fallback_x, g, leg.fallback_z, 1.0f};
  *heel = KZVECTOR4{e.x, h, e.z, 1.0f};
}

KZVECTOR4 RigReferee_CorrectivePoint(const RIG_REFEREE_ARM& arm, float w0, float w2, float depth, float height) {
  using referee_rig_local::Clamp;
  using referee_rig_local::Unit;
  const float reach = (Clamp(height, 20.0f, 31.0f) - 20.0f) * 0.090909f * depth;
  return KZVECTOR4{arm.corrective_x, 5.5f * Unit(w0) - Unit(w2), -3.219f * Unit(depth - reach) - 2.0f * Unit(w2), 1.0f};
}

float RigReferee_CorrectiveTilt(float w2) { return 8.0f * referee_rig_local::Unit(w2) - 2.365f; }

const KZMATRIX* RigReferee_Bind(int32_t k) {
  const KZMATRIX* s = RIG_FLOOR_BODY_TABLE.s;
  if (k == 0 || (k >= 24 && k <= 27) || k == 51 || k == 79) return nullptr;
  if (k >= 1 && k <= 5) return &s[6];
  if (k == 9) return &s[8];
  if (k >= 12 && k <= 16) return &s[2];
  if (k == 20) return &s[4];
  if (k == 23) return &s[9];
  if (k >= 52 && k <= 56) return &s[18];
  if (k >= 57 && k <= 62) return &s[19];
  if (k >= 63 && k <= 77) return &RIG_REFEREE_TABLE.finger_s[15 + (k - 63)];
  if (k >= 80 && k <= 84) return &s[12];
  if (k >= 85 && k <= 90) return &s[13];
  if (k >= 91 && k <= 105) return &RIG_REFEREE_TABLE.finger_s[k - 91];
  return &RIG_REFEREE_TABLE.bind[k];
}

void RigReferee_Pose(const float* channels, float* outputs) {
  namespace local = referee_rig_local;
  const RIG_REFEREE_CONSTANTS& k = RIG_REFEREE_TABLE;
  alignas(16) local::FRAME f;
  f.body.c = reinterpret_cast<const KZMATRIX*>(channels);
  f.body.o = reinterpret_cast<KZMATRIX*>(outputs);
  f.body.map = RIG_BODY_OUTPUT_MAP{0};
  local::Import(&f, k);
  local::BodyFrames(&f, k);
  local::ShinReferences(&f, k);
  local::SectorWeights(&f, k);
  for (int32_t leg = 0; leg < 2; ++leg) local::Leg(&f, k, leg);
  local::TorsoNeckHead(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) local::Arm(&f, k, arm);
  local::StretchJoints(&f, k);
  local::Fingers(&f, k);
}

void RigReferee_OutputStage(float* outputs) {
  KZMATRIX* o = reinterpret_cast<KZMATRIX*>(outputs);
  Gfx_MulRotationTakePosition(&o[23], RigReferee_Bind(23), &o[23]);
  int32_t pending = -1;
  for (int32_t j = 1; j < RIG_REFEREE_OUTPUTS; ++j) {
    if (j == 23 || !RigReferee_Bind(j)) continue;
    if (pending < 0) {
      pending = j;
      continue;
    }
    Gfx_MulRotationTakePositionPair(&o[pending], &o[j], RigReferee_Bind(pending), RigReferee_Bind(j));
    pending = -1;
  }
}

void Rig_EvaluateReferee(const float* channels, const float*, float* outputs, float*, float*) {
  RigReferee_Pose(channels, outputs);
  RigReferee_OutputStage(outputs);
}

void Rig_EnterReferee(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                      float* partValues, float* modelValues) {
  Rig_EvaluateReferee(channels, inputs, outputs, partValues, modelValues);
}
