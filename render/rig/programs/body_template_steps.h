// The body template's steps over an operations policy. The programs run
// them over the project's kernels (RIG_BODY_KERNELS, through the section
// functions of body_template.h, or built whole into the main and secondary
// programs' own functions); the rig benchmark runs the same steps over
// plain scalar operations, so the two can never drift apart.
//
// OPS has a static function for each operation the steps call, with the
// kernel's arguments: TransformPoint, InvertRigidMatrix, MultiplyAffine,
// RotateVector, MulRotationKeepPosition, MulRotationTakePosition,
// MulRotationTakePositionPair, RotateMatrix, TransposeRotation,
// ConjugateRotation, LookRotation, AimRotation, MatrixFromAngles16,
// MatrixFromDegrees (the same of DegreesToAngle16 of each angle),
// DegreesToAngle16, RadiansToAngle16, AsinTurns, MatrixAngleX,
// PointDistance, MakeScaleMatrix, SwingSectorWeights, EvalCurve3 and
// MultiplyAffinePair. Only the section code's own translation unit, the
// benchmark and tests that look inside a step include this header.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"
#include "render/rig/programs/body_template.h"

// The operations as the programs run them: one kernel each.
struct RIG_BODY_KERNELS {
  using M = KZMATRIX;
  using V = KZVECTOR4;
  // The vector kernel of a pair of points, with the one point twice: the
  // same sums in the same order as Util_TransformPoint, so the same bits.
  static void TransformPoint(const M* m, const V* p, V* out) { Gfx_TransformPointPair(m, p, p, out, out); }
  static void InvertRigidMatrix(M* out, const M* m) { Util_InvertRigidMatrix(out, m); }
  static void MultiplyAffine(M* out, const M* a, const M* b) { Util_MultiplyAffine(out, a, b); }
  static void RotateVector(V* out, const V* v, const M* m) { Gfx_RotateVector(out, v, m); }
  static void MulRotationKeepPosition(M* out, const M* a, const M* b) { Gfx_MulRotationKeepPosition(out, a, b); }
  static void MulRotationTakePosition(M* out, const M* a, const M* b) { Gfx_MulRotationTakePosition(out, a, b); }
  static void MulRotationTakePositionPair(M* p, M* q, const M* a, const M* b) {
    Gfx_MulRotationTakePositionPair(p, q, a, b);
  }
  static void RotateMatrix(M* out, const M* a, const M* b) { Gfx_RotateMatrix(out, a, b); }
  static void TransposeRotation(M* out, const M* m) { Gfx_TransposeRotation(out, m); }
  static void ConjugateRotation(const M* x, const M* m, const M* y, M* out) { Gfx_ConjugateRotation(x, m, y, out); }
  static void LookRotation(M* out, const V* up, const V* forward) { Gfx_LookRotation(out, up, forward); }
  static void AimRotation(M* out, const V* aim, const V* hint, uint32_t code) { Gfx_AimRotation(out, aim, hint, code); }
  static void MatrixFromAngles16(M* out, int32_t x, int32_t y, int32_t z) { Gfx_MatrixFromAngles16(out, x, y, z); }
  static void MatrixFromDegrees(M* out, float x, float y, float z) { Gfx_MatrixFromDegrees(out, x, y, z); }
  static int32_t DegreesToAngle16(float degrees) { return Util_DegreesToAngle16(degrees); }
  static int32_t RadiansToAngle16(float radians) { return Util_RadiansToAngle16(radians); }
  static float AsinTurns(float x) { return Util_AsinTurns(x); }
  static float MatrixAngleX(const M* m) { return Util_MatrixAngleX(m); }
  static float PointDistance(const V* a, const V* b) { return Util_PointDistance(a, b); }
  static void MakeScaleMatrix(M* out, float sx, float sy, float sz) { Util_MakeScaleMatrix(out, sx, sy, sz); }
  static void SwingSectorWeights(const M* reference, const M* child, uint32_t code, const float* keys,
                                 const float* scales, float* angle, float* magnitude, float* const* weights) {
    Gfx_SwingSectorWeights(reference, child, code, keys, scales, angle, magnitude, weights);
  }
  static float EvalCurve3(const V* keys, const V* values, float t) { return Gfx_EvalCurve3(keys, values, t); }
  static void MultiplyAffinePair(M* p, M* q, const M* a, const M* b, const M* m) {
    Gfx_MultiplyAffinePair(p, q, a, b, m);
  }
  // The face group's and the announcers' control stage's (their *_steps.h).
  static void QuaternionFromMatrix(KZQUATERNION* out, const M* m) { Util_QuaternionFromMatrix(out, m); }
  static void SlerpQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b, float t) {
    Util_SlerpQuaternions(out, a, b, t);
  }
  static void QuaternionToMatrix(const KZQUATERNION* q, M* out) { Util_QuaternionsToMatrices(q, 1, out); }
  static float EvalCurve4(const V* keys, const V* values, float t) { return Gfx_EvalCurve4(keys, values, t); }
  static void EvalCurve3Vec(const V* keys, const V* values, float t, V* out) { Gfx_EvalCurve3Vec(keys, values, t, out); }
  static float SignedBlend(float x, float negative, float positive) { return Gfx_SignedBlend(x, negative, positive); }
  static void SignedBlendVec(const V* negative, const V* positive, float x, V* out) {
    Gfx_SignedBlendVec(negative, positive, x, out);
  }
};

// The sections and their helpers, as body_template.h describes them.
template <class OPS>
struct RIG_BODY_STEPS {
  // Values the steps form: 16-byte aligned, so that the kernels load them
  // whole. Every matrix and vector they are handed (the frame's, the rig
  // data's, the channel table's) is aligned alike.
  struct alignas(16) M : KZMATRIX {
    M() = default;
    M(const KZMATRIX& m) : KZMATRIX(m) {}
  };
  struct alignas(16) V : KZVECTOR4 {
    V() = default;
    constexpr V(float x, float y, float z, float w) : KZVECTOR4{x, y, z, w} {}
    V(const KZVECTOR4& v) : KZVECTOR4(v) {}
  };

  static constexpr float kTurnsToRadians = 6.2831855f;
  static constexpr float kRadiansToDegrees = 57.29578f;

  static V Row(const KZMATRIX& m, int i) { return V{m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]}; }
  static V Point(const KZMATRIX& m) { return Row(m, 3); }
  static void SetRow(KZMATRIX* m, int i, const KZVECTOR4& v) {
    m->m[i][0] = v.x;
    m->m[i][1] = v.y;
    m->m[i][2] = v.z;
    m->m[i][3] = v.w;
  }
  static V Direction(float x, float y, float z) { return V{x, y, z, 0.0f}; }
  // a - b as a direction (w 0).
  static V Difference(const KZVECTOR4& a, const KZVECTOR4& b) { return V{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
  static V AsDirection(V v) {
    v.w = 0.0f;
    return v;
  }
  static float Clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }

  // p from m: a point given in m's frame carried into model space.
  static V From(const KZMATRIX& m, const KZVECTOR4& p) {
    V out;
    OPS::TransformPoint(&m, &p, &out);
    return out;
  }
  // p in m, with m's inverse formed by the caller.
  static V In(const KZMATRIX& inverse, const KZVECTOR4& p) { return From(inverse, p); }
  static M Inverse(const KZMATRIX& m) {
    M r;
    OPS::InvertRigidMatrix(&r, &m);
    return r;
  }
  static M Times(const KZMATRIX& a, const KZMATRIX& b) {
    M r;
    OPS::MultiplyAffine(&r, &a, &b);
    return r;
  }
  static V Turn(const KZVECTOR4& v, const KZMATRIX& by) {
    V out;
    OPS::RotateVector(&out, &v, &by);
    return out;
  }
  // Rows 0-2 = rows of a times b's rotation; row 3 a's (Keep) or b's (Take).
  static M MulKeep(const KZMATRIX& a, const KZMATRIX& b) {
    M r;
    OPS::MulRotationKeepPosition(&r, &a, &b);
    return r;
  }
  static M MulTake(const KZMATRIX& a, const KZMATRIX& b) {
    M r;
    OPS::MulRotationTakePosition(&r, &a, &b);
    return r;
  }
  // Util_MultiplyByRotation: all rows of a turned by b, row 3 (0, 0, 0, 1).
  static M Rotated(const KZMATRIX& a, const KZMATRIX& b) {
    M r;
    OPS::RotateMatrix(&r, &a, &b);
    return r;
  }
  // Util_AimBasisFromVector: the unit v in row 1, the roll hint to row 0.
  static M Aim(const KZVECTOR4& v, const KZVECTOR4& hint) {
    M r;
    const V a = AsDirection(v);
    OPS::LookRotation(&r, &a, &hint);
    return r;
  }
  static M AimAxes(const KZVECTOR4& v, const KZVECTOR4& hint, uint32_t flags) {
    M r;
    const V a = AsDirection(v);
    OPS::AimRotation(&r, &a, &hint, flags);
    return r;
  }
  // Every rotation of the template is an Euler of three 16-bit angles.
  static M Euler(int32_t x, int32_t y, int32_t z) {
    M r;
    OPS::MatrixFromAngles16(&r, x, y, z);
    return r;
  }
  // Euler(A16(x), A16(y), A16(z)).
  static M EulerDegrees(float x, float y, float z) {
    M r;
    OPS::MatrixFromDegrees(&r, x, y, z);
    return r;
  }
  static int32_t A16(float degrees) { return OPS::DegreesToAngle16(degrees); }
  static int32_t A16r(float radians) { return OPS::RadiansToAngle16(radians); }
  // asin(-m02) as a y angle in degrees, and the x angle in degrees.
  static float YawDegrees(const KZMATRIX& m) {
    return OPS::AsinTurns(-m.m[0][2]) * kTurnsToRadians * kRadiansToDegrees;
  }
  static float PitchDegrees(const KZMATRIX& m) { return OPS::MatrixAngleX(&m) * kRadiansToDegrees; }
  // The y angle in radians (Util_MatrixAngleY).
  static float YawRadians(const KZMATRIX& m) { return OPS::AsinTurns(-m.m[0][2]) * kTurnsToRadians; }
  // ((c - w) d + w t) c / ((c - w) + w), w 1 (c is 1 but for the main
  // program); no weight at all gives the default point.
  static V Blend(const KZVECTOR4& d, const KZVECTOR4& t, float w, float c) {
    const float a = c - w, s = a + w;
    if (s == 0.0f) return V{d.x, d.y, d.z, 1.0f};
    return V{(a * d.x + w * t.x) * c / s, (a * d.y + w * t.y) * c / s, (a * d.z + w * t.z) * c / s, 1.0f};
  }
  // A span stored as a division of knots that coincide splits at the knot.
  static float Span(const RIG_SPAN& s, float x) {
    if (!s.divide) return x * s.span;
    return s.span == 0.0f ? (x <= 0.0f ? 0.0f : 1.0f) : x / s.span;
  }
  // Rows 0-2 of `rows`, row 3 the point.
  static M Place(const KZMATRIX& rows, const KZVECTOR4& p) {
    M r = rows;
    SetRow(&r, 3, V{p.x, p.y, p.z, 1.0f});
    return r;
  }
  // A local matrix relative to parent from model-space rows and a model-space
  // position, chained back onto the parent.
  static void Hang(KZMATRIX* out, const KZMATRIX& rows, const KZVECTOR4& position, const KZMATRIX& parent,
                   const KZMATRIX& inverse_parent) {
    M local = Times(rows, inverse_parent);
    SetRow(&local, 3, In(inverse_parent, position));
    OPS::MultiplyAffine(out, &local, &parent);
  }

  // The channel's translation with its offset: carried by the carrier's S
  // (w 1) or added in place.
  static void Offset(KZMATRIX* l, const KZVECTOR4& o, const KZMATRIX* carrier) {
    V t{l->m[3][0] + o.x, l->m[3][1] + o.y, l->m[3][2] + o.z, l->m[3][3] + o.w};
    if (carrier) {
      t.w = 0.0f;
      t = Turn(t, *carrier);
    }
    SetRow(l, 3, t);
  }

  // The bearing of an aim point about the vertical through a frame's
  // position: its ground frame from the height and one of its axes, the root
  // and the floor-dropped aim point taken in it.
  static float GroundBearing(const KZMATRIX& frame, int axis, const KZMATRIX& root, const KZVECTOR4& aim_point) {
    const V p = Point(frame);
    M ground = Aim(Direction(0.0f, p.y, 0.0f), AsDirection(Row(frame, axis)));
    SetRow(&ground, 3, V{p.x, 0.0f, p.z, 1.0f});
    const M inverse = Inverse(ground);
    const V root_in = In(inverse, Point(root));
    const V aim_in = In(inverse, V{aim_point.x, 0.0f, aim_point.z, 1.0f});
    return YawDegrees(Aim(root_in, AsDirection(aim_in)));
  }

  // Rows 0-2 of m with row 3 the point p (w 1).
  static M Translation(const KZVECTOR4& p) {
    M r{};
    for (int i = 0; i < 3; ++i) r.m[i][i] = 1.0f;
    SetRow(&r, 3, V{p.x, p.y, p.z, 1.0f});
    return r;
  }
  static M WithRows(const KZMATRIX& rows, const KZMATRIX& position_from) { return Place(rows, Point(position_from)); }
  static V Along(const KZVECTOR4& p, const KZMATRIX& m, int axis, float d) {
    return V{p.x + d * m.m[axis][0], p.y + d * m.m[axis][1], p.z + d * m.m[axis][2], 1.0f};
  }
  static V Mid(const KZVECTOR4& a, const KZVECTOR4& b) {
    return V{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
  }
  // A joint whose local rows are given, at a local offset, under its parent.
  static void Local(KZMATRIX* out, const KZMATRIX& rows, const KZVECTOR4& offset, const KZMATRIX& parent) {
    M local = Place(rows, offset);
    OPS::MultiplyAffine(out, &local, &parent);
  }
  // A stretch joint: y aimed at the target q (model space) from the pivot o
  // in the parent, grown by s = d r along y, d from `from` (model space) to q,
  // and scaled by sx and sz across.
  static void Stretch(KZMATRIX* out, const KZMATRIX& parent, const KZMATRIX& inverse_parent, const RIG_STRETCH& j,
                      const KZVECTOR4& q, const KZVECTOR4& hint, uint32_t flags, const KZVECTOR4& from) {
    V p0 = from, p1 = q;
    const float s = OPS::PointDistance(&p0, &p1) * j.reciprocal;
    M scale, rows;
    OPS::MakeScaleMatrix(&scale, j.sx, s, j.sz);
    const M aim = AimAxes(Difference(In(inverse_parent, q), j.pivot), hint, flags);
    OPS::MultiplyAffine(&rows, &scale, &aim);
    Local(out, rows, j.pivot, parent);
  }

  // Joints first .. first + 3 of a twist chain under `parent`, for the
  // measured twist a (radians).
  static void ChainJoints(RIG_BODY_FRAME* f, const RIG_TWIST_CHAIN& c, float a, int32_t first,
                          const KZMATRIX& parent) {
    const float wrapped = c.g0 * a < c.limit ? c.g1 * a : c.g2 * a - c.minus;
    const int32_t y = A16(c.share * wrapped);
    for (int32_t i = 0; i < 4; ++i) {
      M local = Euler(A16(c.x[i]), y, A16(c.z[i]));
      SetRow(&local, 3, c.t[i]);
      OPS::MultiplyAffine(RigBody_Output(f, first + i), &local, i ? RigBody_Output(f, first + i - 1) : &parent);
    }
  }

  static void ImportChannels(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX* c = f->c;
    KZMATRIX* m = f->m;
    std::memcpy(RigBody_Output(f, 0), &c[0], sizeof(M));
    // S^T R S T: T = S^T reduces it to S^T R, and for the clavicles S T is
    // channel 9's S.
    static const int32_t kConjugated[] = {9, 2, 6, 10, 16, 3, 4, 8, 12, 18, 13, 19};
    for (int32_t ch : kConjugated) OPS::ConjugateRotation(&c[ch], &k.s[ch], &k.t[ch], &m[ch]);
    OPS::ConjugateRotation(&c[7], &k.s[7], &k.t[7], &m[7]);
    OPS::MulRotationKeepPosition(&m[15], &c[15], &k.s[15]);
    // The hands keep the forearms' frames: S^T R S without a T.
    for (int32_t ch : {14, 20}) {
      const KZMATRIX& s = k.s[ch];
      M t{};
      OPS::TransposeRotation(&t, &s);
      OPS::MulRotationTakePosition(&m[ch], &t, &c[ch]);
      OPS::MulRotationKeepPosition(&m[ch], &m[ch], &s);
    }

    Offset(&m[9], k.offset[9], nullptr);
    Offset(&m[10], k.offset[10], &k.s[9]);
    Offset(&m[15], k.offset[15], &k.s[9]);
    Offset(&m[16], k.offset[16], &k.s[9]);
    Offset(&m[3], k.offset[3], &k.s[2]);
    Offset(&m[7], k.offset[7], &k.s[6]);
    Offset(&m[4], k.offset[4], &k.s[3]);
    Offset(&m[8], k.offset[8], &k.s[7]);
    Offset(&m[12], k.offset[12], nullptr);
    Offset(&m[18], k.offset[18], nullptr);
    Offset(&m[13], k.offset[13], &k.s[12]);
    Offset(&m[19], k.offset[19], &k.s[18]);
    Offset(&m[14], k.offset[14], &k.s[13]);
    Offset(&m[20], k.offset[20], &k.s[19]);
  }

  static void Torso(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX& c0 = f->c[0];
    f->wt = Times(f->m[9], c0);
    const V p = Point(f->wt);
    const V aim = Blend(From(f->wt, k.torso_look), f->target, f->look_torso, k.look_blend);
    const float yaw = GroundBearing(f->wt, 1, c0, aim);
    const float height = k.torso_remaps ? From(f->wt, k.torso_height_point).y : p.y;
    const float turn = RigBody_TorsoTurn(k, yaw, f->wt.m[1][1] - height);
    M local = MulKeep(EulerDegrees(k.torso_x, turn, k.torso_z), f->m[9]);
    SetRow(&local, 3, Point(f->m[9]));
    f->w25 = Times(local, c0);
    *RigBody_Output(f, 25) = f->w25;
    f->inv25 = Inverse(f->w25);
  }

  static void Neck(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX& c0 = f->c[0];
    f->wn = Times(f->m[15], f->wt);
    const KZMATRIX& wn = f->wn;
    const V pn = Point(wn);
    const V aim = Blend(From(wn, k.neck_look), f->target, f->look_neck, k.look_blend);
    RIG_REMAP bearing = k.neck_yaw;
    if (!k.own_gains) bearing.gain = f->tune->neck_gain;
    const float by = RigBody_Remap(bearing, GroundBearing(wn, 2, c0, aim));

    // Elevation in the neck's rest aim frame.
    const M rest = Times(Aim(k.neck_look, k.neck_up), wn);
    const M inverse_rest = Inverse(rest);
    const V up_model = From(wn, k.neck_up);
    const M pitch_frame = Aim(In(inverse_rest, aim), AsDirection(In(inverse_rest, up_model)));
    const float pitch = -PitchDegrees(pitch_frame);
    const float bx = RigBody_Remap(k.neck_pitch, pitch);
    if (k.neck_turns)
      f->xn = Times(Times(Euler(A16r(bx), A16r(k.neck_x_turn_y), A16r(k.neck_x_turn_z)),
                          Euler(A16r(k.neck_y_turn_x), A16r(by), A16r(k.neck_y_turn_z))),
                    wn);
    else
      f->xn = Times(Euler(A16r(bx), A16r(by), 0), wn);

    const float s = RigBody_Remap(k.neck_slide, pitch);
    const V slid{pn.x + s * wn.m[2][0], pn.y + s * wn.m[2][1], pn.z + s * wn.m[2][2], 1.0f};
    M local = Times(f->xn, f->inv25);
    f->neck_point = In(f->inv25, slid);
    SetRow(&local, 3, f->neck_point);
    f->z26 = local.m[3][2];
    if (k.neck_turns) {
      M from{};
      OPS::TransposeRotation(&from, &k.neck_turn_from);
      local = Rotated(Rotated(local, from), k.neck_turn_to);
      const V p = f->neck_point;
      SetRow(&local, 3, V{p.x + k.neck_offset.x, p.y + k.neck_offset.y, p.z + k.neck_offset.z, 1.0f});
    }
    *RigBody_Output(f, 26) = Times(local, f->w25);
  }

  static void Eyes(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX& w26 = *RigBody_Output(f, 26);
    const M inv26 = Inverse(w26);
    const V aim = AsDirection(In(inv26, Blend(From(w26, k.eye_look), f->target, f->look_eyes, k.look_blend)));
    const M yaw_frame = Aim(k.eye_up, aim);
    const M pitch_frame = AimAxes(k.eye_side, aim, k.pitch_flags);
    f->eye_yaw = YawRadians(yaw_frame);
    f->eye_pitch = OPS::MatrixAngleX(&pitch_frame);
    const float p = Clamp(k.eye_pitch_gain * f->eye_pitch, k.eye_pitch_lo, k.eye_pitch_hi);
    const float y = Clamp(k.eye_yaw_gain * f->eye_yaw, k.eye_yaw_lo, k.eye_yaw_hi);

    M l[6];  // locals of outputs 27-32
    for (int i = 0; i < 2; ++i) {
      l[i] = Rotated(EulerDegrees(p, y, k.eye_roll[i]), k.eye_bind[i]);
      SetRow(&l[i], 3, Point(k.eye_bind[i]));
    }
    const V e[2] = {Point(l[0]), Point(l[1])};
    const float l1 = p >= k.first_lid_at ? k.first_lid_up * p : k.first_lid_down * p;
    const float l2 = p >= k.second_lid_at ? k.second_lid_up * p : k.second_lid_down * p;
    const M eye[2] = {Times(l[0], w26), Times(l[1], w26)};
    *RigBody_Output(f, 27) = eye[0];
    *RigBody_Output(f, 28) = eye[1];

    // Second lids (31 at the -x eye, 32 at the +x eye).
    const int forms = k.lid_forms;
    auto turn = [&](float x, int32_t lid) {
      return forms ? EulerDegrees(x, k.lid[lid].y, k.lid[lid].z) : Euler(A16(x), 0, 0);
    };
    M second[2];
    for (int i = 0; i < 2; ++i) {
      l[4 + i] = Rotated(turn(l2, 2 + i), k.lid_bind[2 + i]);
      SetRow(&l[4 + i], 3, forms ? k.lid[2 + i].point : e[i]);
      second[i] = Times(l[4 + i], w26);
      *RigBody_Output(f, 31 + i) = second[i];
    }
    // First lids: l1 turned further by a share of the angle between a point
    // of the first lid, placed by l1 alone, and the second lid's point, both
    // about the eye's y axis.
    for (int i = 0; i < 2; ++i) {
      const RIG_LID_FORM& form = k.lid[i];
      M provisional = forms ? Rotated(EulerDegrees(l1, form.provisional_y, form.provisional_z), form.provisional)
                            : Rotated(Euler(A16(l1), 0, 0), k.lid_bind[i]);
      SetRow(&provisional, 3, e[i]);
      provisional = Times(provisional, w26);
      const V eye_y = AsDirection(Row(eye[i], 1));
      const V q = In(inv26, From(provisional, k.contact_first[i]));
      const M contact =
          Times(Place(AimAxes(Difference(q, e[i]), AsDirection(Turn(eye_y, inv26)), k.lid_contact_flags), e[i]), w26);
      const M inverse_contact = Inverse(contact);
      const V r = In(inverse_contact, From(second[i], k.contact_second[i]));
      const M measure = AimAxes(r, AsDirection(Turn(eye_y, inverse_contact)), k.lid_contact_flags);
      const float alpha = OPS::MatrixAngleX(&measure);
      const float x = forms ? form.share * (form.factor * l1) + k.contact_gain[i] * (kRadiansToDegrees * alpha)
                            : l1 + k.contact_gain[i] * (alpha * kRadiansToDegrees);
      l[2 + i] = Rotated(turn(x, i), k.lid_bind[i]);
      SetRow(&l[2 + i], 3, forms ? form.point : e[i]);
      *RigBody_Output(f, 29 + i) = Times(l[2 + i], w26);
    }
  }

  static void NeckHelper(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX& w25 = f->w25;
    const KZMATRIX& w26 = *RigBody_Output(f, 26);
    const M reference = Times(k.neck_reference, w25);
    const V n = AsDirection(Turn(AsDirection(Row(w26, 2)), Inverse(reference)));
    const float yaw = YawDegrees(Aim(k.helper_up, n));
    const float pitch = PitchDegrees(AimAxes(k.helper_side, n, k.pitch_flags));
    RIG_REMAP turn = k.helper_yaw, bend = k.helper_pitch;
    if (!k.own_gains) turn.gain = bend.gain = f->tune->helper_gain;
    const float a = RigBody_Remap(turn, yaw);
    const float c = RigBody_Remap(bend, pitch);
    const float b = RigBody_Remap(k.helper_slide, f->z26);
    float z = k.helper_factors[0] * b;
    const float na = k.helper_factors[1] * -(a < 0.0f ? -a : a), nc = k.helper_factors[2] * -(c < 0.0f ? -c : c);
    if (na < z) z = na;
    if (nc < z) z = nc;
    z *= k.helper_depth;

    const V q1 = From(w25, k.helper_q[0]), q2 = From(w26, k.helper_q[1]);
    const V q3 = From(w25, k.helper_q[2]), q4 = From(w26, k.helper_q[3]);
    const V mid{(q1.x + q2.x) * 0.5f, (q1.y + q2.y) * 0.5f, (q1.z + q2.z) * 0.5f, 1.0f};
    const V front{(q3.x + q4.x) * 0.5f, (q3.y + q4.y) * 0.5f, (q3.z + q4.z) * 0.5f, 1.0f};
    const M frame = Place(Aim(Difference(q2, mid), Difference(front, mid)), mid);
    Hang(RigBody_Output(f, 105), frame, From(frame, V{0.0f, 0.0f, z, 1.0f}), w25, f->inv25);
  }

  static void OutputStage(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    // Outputs 0, 26, 34, 36, 49 and 77 keep their frames; 118 and 119 are
    // full products; 35 and 75 go singly, the rest two at a time.
    int32_t pending = -1;
    for (int32_t j = 1; j < RIG_BODY_OUTPUTS; ++j) {
      if (j == 26 || j == 34 || j == 36 || j == 49 || j == 77 || j == 118 || j == 119) continue;
      if (j == 35 || j == 75) {
        KZMATRIX* out = RigBody_Output(f, j);
        OPS::MulRotationTakePosition(out, &k.bind[j], out);
        continue;
      }
      if (pending < 0) {
        pending = j;
        continue;
      }
      OPS::MulRotationTakePositionPair(RigBody_Output(f, pending), RigBody_Output(f, j), &k.bind[pending], &k.bind[j]);
      pending = -1;
    }
    for (int32_t j : {118, 119}) {
      KZMATRIX* out = RigBody_Output(f, j);
      OPS::MultiplyAffine(out, &k.bind[j], out);
    }
  }

  static float ChannelBend(const RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t channel, int32_t t_channel) {
    M t{};
    OPS::TransposeRotation(&t, &k.t[t_channel]);
    return PitchDegrees(Rotated(f->m[channel], t));
  }

  static void LegFrames(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
    const RIG_BODY_LEG& g = k.leg[leg];
    const KZMATRIX& c0 = f->c[0];
    const KZMATRIX* m = f->m;
    f->h[leg] = Times(g.hip, c0);
    f->thigh[leg] = Times(m[g.thigh_channel], f->h[leg]);
    f->knee[leg] = Times(m[g.knee_channel], f->thigh[leg]);
    f->ankle[leg] = Times(m[g.ankle_channel], f->knee[leg]);
    f->ar[leg] = Times(k.ankle_reference, f->knee[leg]);

    // The knee bend (both shins share one T, or each its own form).
    M bend_turn;
    if (k.knee_bends) {
      const RIG_KNEE_BEND& b = k.knee_bend[leg];
      M t{};
      OPS::TransposeRotation(&t, &b.frame);
      const M bent = Rotated(m[g.knee_channel], t);
      const float a = OPS::MatrixAngleX(&bent);
      const float w = b.g0 * a < b.limit ? b.g1 * a : b.c + b.g2 * a;
      bend_turn = EulerDegrees(b.share * w, b.y, b.z);
    } else {
      const float knee = RigBody_Wrap(ChannelBend(f, k, g.knee_channel, 3), k.knee_wrap);
      bend_turn = Euler(A16(k.knee_share * knee), 0, 0);
    }
    const V reference = k.leg_points ? V(k.thigh_reference_point) : V{0.0f, k.thigh_reference_drop, 0.0f, 1.0f};
    f->tr[leg] = Times(Place(bend_turn, reference), f->ar[leg]);
    const KZMATRIX& tr = f->tr[leg];
    const M inverse_tr = Inverse(tr);
    const M aim = Aim(Difference(In(inverse_tr, Point(f->h[leg])), k.thigh_aim_offset),
                      Turn(AsDirection(Row(f->thigh[leg], 2)), inverse_tr));
    f->ta[leg] = Times(Place(aim, k.thigh_aim_offset), tr);
    f->hp[leg] = Along(Point(f->ta[leg]), f->ta[leg], 1, k.hip_point_reach);
    const V hp = f->hp[leg];
    const V to_thigh = Difference(Point(f->ta[leg]), hp);
    const V hint =
        g.point_hints ? Difference(From(c0, g.thigh_hint), hp) : AsDirection(Row(Times(g.thigh_hint_frame, c0), 0));
    f->f[leg] = Place(AimAxes(to_thigh, hint, g.thigh_flags), hp);
  }

  static void Leg(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
    const RIG_BODY_LEG& g = k.leg[leg];
    const KZMATRIX& c0 = f->c[0];
    const int32_t b = g.first;
    auto out = [&](int32_t i) -> KZMATRIX& { return *RigBody_Output(f, b + i); };

    // Hip: the thigh frame, hung from the root.
    Hang(&out(0), f->f[leg], f->hp[leg], c0, Inverse(c0));
    const M inverse_hip = Inverse(out(0));
    const V ta_in = AsDirection(In(inverse_hip, Point(f->ta[leg])));
    const V hint = g.point_hints ? AsDirection(In(inverse_hip, From(f->thigh[leg], g.twist_point)))
                                 : Turn(AsDirection(Row(f->thigh[leg], 0)), inverse_hip);
    const M measure = AimAxes(ta_in, hint, g.twist_flags);
    if (k.twist_chains) {
      ChainJoints(f, k.chain[leg == 0 ? 1 : 0], YawRadians(measure), b + 1, out(0));
    } else {
      // Four twist segments, each a quarter of the twist.
      const float twist = RigBody_Wrap(YawDegrees(measure), k.twist_wrap);
      const M turn = Euler(0, A16(k.twist_share * twist), 0);
      Local(&out(1), turn, V{0.0f, k.twist_first, 0.0f, 1.0f}, out(0));
      for (int i = 2; i <= 4; ++i) Local(&out(i), turn, V{0.0f, k.twist_next, 0.0f, 1.0f}, out(i - 1));
    }

    // Knee and shins aimed down the references; the ankle as animated.
    auto point = [&](const KZVECTOR4& p, float y) { return k.leg_points ? V(p) : V{0.0f, y, 0.0f, 1.0f}; };
    auto aimed = [&](int i, const KZMATRIX& target, int hint_axis, const V& o, uint32_t flags, int use_axes) {
      const KZMATRIX& parent = out(i - 1);
      const M inverse = Inverse(parent);
      const V v = Difference(In(inverse, Point(target)), o);
      const V h = Turn(AsDirection(Row(target, hint_axis)), inverse);
      Local(&out(i), use_axes ? AimAxes(v, h, flags) : Aim(v, h), o, parent);
    };
    aimed(5, f->tr[leg], 2, point(k.knee_point, k.knee_offset), 0, 0);
    aimed(6, f->ar[leg], 2, point(k.upper_shin_point[leg], g.upper_shin), 0, 0);
    const M fa = Times(g.fa, f->ankle[leg]);
    aimed(7, fa, 0, point(k.lower_shin_point[leg], g.lower_shin), k.stretch_flags, 1);
    Local(&out(8), Times(f->ankle[leg], Inverse(out(7))), point(k.ankle_point[leg], g.lower_shin), out(7));

    // Toe: tip and ball held above the floor, dropped with a low ankle.
    const KZMATRIX& ankle = out(8);
    const V toe = point(k.toe_point, k.toe_offset);
    const float h = From(f->ankle[leg], toe).y;
    V tip = From(ankle, g.toe_tip);
    tip.y = h < k.toe_threshold ? h - k.toe_drop : Clamp(tip.y, g.tip_floor, k.floor_top);
    V ball = From(ankle, g.ball);
    const V correction = From(ankle, g.correction);
    ball.y =
        Clamp(ball.y, g.ball_floor, k.floor_top) + Clamp(correction.y - g.correction_offset, -k.correction_floor, 0.0f);
    const M inverse_ankle = Inverse(ankle);
    Local(&out(9),
          AimAxes(Difference(In(inverse_ankle, tip), toe), Difference(In(inverse_ankle, ball), toe), k.stretch_flags),
          toe, ankle);

    // Helpers: the ankle's towards the upper shin, the thigh's towards the
    // root.
    Stretch(&out(10), ankle, inverse_ankle, g.ankle_helper, From(out(6), g.ankle_helper.target),
            Turn(AsDirection(Row(out(6), 0)), inverse_ankle), k.stretch_flags, From(ankle, g.ankle_helper.pivot));
    const KZMATRIX& segment = out(1);
    Stretch(&out(11), segment, Inverse(segment), g.thigh_helper, From(c0, g.thigh_helper.target),
            k.leg_points ? AsDirection(k.thigh_helper_hint) : Direction(1.0f, 0.0f, 0.0f), k.stretch_flags,
            From(segment, g.thigh_helper.pivot));
  }

  static void HipStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
    const RIG_BODY_LEG& g = k.leg[leg];
    const KZMATRIX& c0 = f->c[0];
    const M inverse_root = Inverse(c0);
    const KZMATRIX& segment = *RigBody_Output(f, g.first + 1);
    const V hint = Turn(AsDirection(Row(segment, 0)), inverse_root);
    const V inner = Mid(From(c0, g.mid_root), From(segment, g.mid_twist));
    Stretch(RigBody_Output(f, g.inner_out), c0, inverse_root, g.inner, inner, hint, k.stretch_flags,
            From(c0, g.inner.pivot));
    Stretch(RigBody_Output(f, g.outer_out), c0, inverse_root, g.outer, From(segment, g.outer.target), hint,
            k.stretch_flags, From(c0, g.outer.pivot));
    Stretch(RigBody_Output(f, g.front_out), c0, inverse_root, g.front, From(segment, g.front.target), hint,
            k.stretch_flags, From(c0, g.front.pivot));

    // The sliding joint: along the hip frame by the knee's height above a
    // floor reference under the root; the output stage multiplies its bind on.
    const M floor =
        Times(Translation(k.leg_points ? V(k.floor_point) : V{0.0f, k.slide_floor_drop, 0.0f, 1.0f}), c0);
    const float height = In(Inverse(floor), From(f->thigh[leg], k.slide_knee)).y;
    const float s = RigBody_Remap(k.slide, height);
    const M frame = Place(*RigBody_Output(f, g.first), f->hp[leg]);
    *RigBody_Output(f, g.slide_out) = Times(Translation(V{0.0f, s, 0.0f, 1.0f}), frame);
  }

  static void HipCorrective(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg) {
    const RIG_BODY_LEG& g = k.leg[leg];
    const KZMATRIX& c0 = f->c[0];
    const M rest = Times(Place(k.t[g.thigh_channel], Point(g.hip)), c0);
    const M swing = WithRows(f->thigh[leg], f->h[leg]);
    float angle, magnitude, w[4];
    float* const weights[4] = {&w[0], &w[1], &w[2], &w[3]};
    OPS::SwingSectorWeights(&rest, &swing, k.corrective_flags, k.corrective_keys, k.corrective_divisors, &angle,
                            &magnitude, weights);
    const M frame = Times(k.corrective_frame, c0);
    if (k.corrective_remaps) {
      const RIG_HIP_CORRECTIVE& h = k.hip_corrective[leg];
      const float x = h.square * (w[3] * w[3]);
      const M rows = Rotated(Euler(A16r(RigBody_OrderedRemap(h.angle, x)), A16r(h.y), A16r(h.z)), h.turn);
      const V p = From(frame, V{h.px, RigBody_OrderedRemap(h.height, x), h.pz, 1.0f});
      Local(RigBody_Output(f, g.corrective_out), rows, In(Inverse(c0), p), c0);
      return;
    }
    const float v = RigBody_Remap(k.corrective, k.corrective_square * w[3] * w[3]);
    const M rows = Rotated(Euler(A16r(v * k.corrective_gain), 0, 0), k.half_turn);
    const V p = Along(From(frame, g.corrective_point), frame, 1, v * k.corrective_reach);
    Local(RigBody_Output(f, g.corrective_out), rows, In(Inverse(c0), p), c0);
  }

  static void Abdomen(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const KZMATRIX& c0 = f->c[0];
    const M inverse_root = Inverse(c0);
    const V up = In(inverse_root, Mid(From(c0, k.abdomen_root), From(f->w25, k.abdomen_torso)));
    for (int i = 0; i < 6; ++i) {
      const RIG_STRETCH& j = k.abdomen[i];
      Stretch(RigBody_Output(f, 112 + i), c0, inverse_root, j, From(f->w25, j.target), Difference(up, j.pivot),
              k.stretch_flags, From(c0, j.pivot));
    }
  }

  // A shoulder weight, by template entry: written to or read from partValues
  // where the program keeps it there, else the frame's working storage.
  static float& Weight(RIG_BODY_FRAME* f, int32_t entry) {
    const int32_t at = f->tune->weights_at[entry];
    return at >= 0 ? f->part[at] : f->kept[entry];
  }

  static void Sectors(const KZMATRIX& rest, const KZMATRIX& child, uint32_t flags, const float* keys,
                      const float* divisors, float* const weights[4]) {
    float angle, magnitude;
    OPS::SwingSectorWeights(&rest, &child, flags, keys, divisors, &angle, &magnitude, weights);
  }

  static void Arm(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
    const RIG_BODY_ARM& a = k.arm[arm];
    const KZMATRIX* m = f->m;
    const KZMATRIX& w25 = f->w25;
    const M sh_a = Times(a.shoulder_frame, Times(m[a.clavicle_channel], f->wt));
    f->ua_a[arm] = Times(m[a.upper_channel], sh_a);
    f->fa_a[arm] = Times(m[a.fore_channel], f->ua_a[arm]);
    f->hd_a[arm] = Times(m[a.hand_channel], f->fa_a[arm]);
    const RIG_SHOULDER_FORM& form = k.shoulder[arm];
    const int forms = k.shoulder_forms;
    M clavicle_local = Place(m[a.clavicle_channel], a.clavicle_offset);
    if (forms) {
      M t{};
      OPS::TransposeRotation(&t, &k.t[a.clavicle_channel]);
      clavicle_local = Place(Rotated(Rotated(m[a.clavicle_channel], t), form.clavicle_turn), a.clavicle_offset);
    }
    const M wc = Times(clavicle_local, w25);
    const M sh = Times(a.shoulder_frame, wc);
    f->wc[arm] = wc;
    f->sh[arm] = sh;

    // The rig upper arm aimed at the animated elbow, the rig elbow with the
    // animated forearm's orientation 31 cm down it.
    const M inverse_sh = Inverse(sh);
    const V u = Point(m[a.upper_channel]);
    f->ua_local[arm] = Place(
        Aim(Difference(In(inverse_sh, Point(f->fa_a[arm])), u), Turn(AsDirection(Row(f->ua_a[arm], 2)), inverse_sh)),
        u);
    f->ua[arm] = Times(f->ua_local[arm], sh);
    const KZMATRIX& ua = f->ua[arm];
    f->el[arm] = Times(Place(Times(f->fa_a[arm], Inverse(ua)), k.elbow_point), ua);
    const KZMATRIX& el = f->el[arm];

    // Clavicle: a fixed orientation under the torso.
    KZMATRIX& clavicle = *RigBody_Output(f, a.clavicle_out);
    Local(&clavicle, k.clavicle_rest, In(f->inv25, From(wc, a.clavicle_point)), w25);

    // Upper arm: its roll hint swings about the elevation frame's y as the
    // elbow rises.
    const M ke = Times(forms ? M(k.elevation_frame) : Place(k.clavicle_rest, k.elevation_offset), w25);
    const M inverse_ke = Inverse(ke);
    const float swing = a.swing_sign * RigBody_Remap(k.swing, In(inverse_ke, Point(el)).y);
    const M swing_turn = forms ? EulerDegrees(form.swing_x, swing, form.swing_z) : Euler(0, A16(swing), 0);
    const M hf = Times(Place(swing_turn, In(inverse_ke, Point(ua))), ke);
    const M inverse_clavicle = Inverse(clavicle);
    const V origin = In(inverse_clavicle, Point(ua));
    KZMATRIX& upper = *RigBody_Output(f, a.upper_out);
    Local(&upper,
          AimAxes(Difference(In(inverse_clavicle, Point(el)), origin),
                  Difference(In(inverse_clavicle, From(hf, a.swing_hint)), origin), a.upper_flags),
          origin, clavicle);

    // Twist segments: a quarter of each twist per segment (or the arm's
    // chains).
    auto measure = [&](const KZMATRIX& segment, const KZVECTOR4& child, const KZMATRIX& axis_from) {
      const M inverse = Inverse(segment);
      return Aim(In(inverse, child), Turn(AsDirection(Row(axis_from, 2)), inverse));
    };
    auto twist = [&](const KZMATRIX& measured) { return RigBody_Wrap(YawDegrees(measured), k.arm_twist_wrap); };
    const int32_t e = a.elbow_out;
    const M upper_measure = measure(upper, Point(el), ua);
    if (k.twist_chains) {
      ChainJoints(f, k.chain[2 + arm], YawRadians(upper_measure), a.upper_out + 1, upper);
    } else {
      const M upper_turn = Euler(0, A16(k.arm_twist_share * twist(upper_measure)), 0);
      for (int i = 0; i < 4; ++i)
        Local(RigBody_Output(f, a.upper_out + 1 + i), upper_turn, k.upper_segments[i],
              *RigBody_Output(f, a.upper_out + i));
    }
    Local(RigBody_Output(f, e), Times(el, Inverse(*RigBody_Output(f, e - 1))), k.elbow_offset,
          *RigBody_Output(f, e - 1));
    const M fore_measure = measure(el, Point(f->hd_a[arm]), f->hd_a[arm]);
    if (k.twist_chains) {
      ChainJoints(f, k.chain[4 + arm], YawRadians(fore_measure), e + 1, *RigBody_Output(f, e));
    } else {
      const M fore_turn = Euler(0, A16(k.arm_twist_share * twist(fore_measure)), 0);
      for (int i = 0; i < 4; ++i)
        Local(RigBody_Output(f, e + 1 + i), fore_turn, k.fore_segments[i], *RigBody_Output(f, e + i));
    }
    const KZMATRIX& last = *RigBody_Output(f, a.hand_out - 1);
    Local(RigBody_Output(f, a.hand_out), Times(f->hd_a[arm], Inverse(last)), a.hand_offset, last);

    // Sector weights of the clavicle (its third straight into its entry) and
    // of the upper arm.
    float* c = f->clavicle_weights[arm];
    float* const cw[4] = {&c[0], &c[1], arm == 0 ? &Weight(f, 13) : &Weight(f, 14), &c[3]};
    Sectors(forms ? M(form.clavicle_rest_frame) : Place(k.t[a.clavicle_channel], a.clavicle_offset), clavicle_local,
            k.clavicle_sector_flags, k.sector_keys, k.clavicle_divisors, cw);
    c[2] = *cw[2];
    float* uw = f->upper_weights[arm];
    float* const uws[4] = {&uw[0], &uw[1], &uw[2], &uw[3]};
    Sectors(forms ? M(form.upper_rest_frame) : Place(k.t[a.upper_channel], a.sector_rest_offset), f->ua_local[arm],
            k.upper_sector_flags, k.sector_keys, k.upper_divisors, uws);
  }

  static void ArmpitGates(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const float* u = f->upper_weights[0];
    const float* v = f->upper_weights[1];
    const float* c = f->clavicle_weights[0];
    const float* d = f->clavicle_weights[1];
    if (k.armpit_forms) {
      Weight(f, 7) = OPS::EvalCurve3(&k.armpit[0].gate_knots, &k.armpit[0].gate_values, u[1]);
      Weight(f, 8) = OPS::EvalCurve3(&k.armpit[1].gate_knots, &k.armpit[1].gate_values, v[3]);
    } else {
      Weight(f, 7) = RigBody_Remap(k.gate, u[1]);
      Weight(f, 8) = RigBody_Remap(k.gate, v[3]);
    }
    const float gp = Weight(f, 7), gm = Weight(f, 8);
    Weight(f, 15) = c[1] - c[1] * gp;
    Weight(f, 16) = d[3] - d[3] * gm;
  }

  static void ShoulderWeights(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const float* u = f->upper_weights[0];
    const float* v = f->upper_weights[1];
    const float* c = f->clavicle_weights[0];
    const float* d = f->clavicle_weights[1];
    ArmpitGates(f, k);
    float aw[2][4];
    for (int arm = 0; arm < 2; ++arm) {
      float* const at[4] = {&aw[arm][0], arm == 1 ? &Weight(f, 11) : &aw[arm][1], &aw[arm][2],
                            arm == 0 ? &Weight(f, 9) : &aw[arm][3]};
      Sectors(Place(k.t[k.arm[arm].upper_channel], k.arm[arm].sector_rest_offset), f->ua_local[arm],
              k.shoulder_sector_flags, k.sector_keys, k.arm[arm].shoulder_divisors, at);
    }
    const float a2 = aw[0][2], b2 = aw[1][2];
    Weight(f, 19) = OPS::EvalCurve3(&k.shoulder_knots, &k.hump, u[0]);
    Weight(f, 1) = RigBody_Remap(k.shoulder_ramp, u[0]);
    Weight(f, 5) = OPS::EvalCurve3(&k.gate_knots, &k.hump, u[1]);
    Weight(f, 0) = OPS::EvalCurve3(&k.shoulder_knots, &k.hump, v[0]);
    Weight(f, 2) = RigBody_Remap(k.shoulder_ramp, v[0]);
    Weight(f, 6) = OPS::EvalCurve3(&k.gate_knots, &k.hump, v[3]);
    const float gp = Weight(f, 7), gm = Weight(f, 8);
    Weight(f, 10) = c[0] - c[0] * gp;
    Weight(f, 12) = d[0] - d[0] * gm;
    Weight(f, 3) = RigBody_Remap(k.lift, a2 - a2 * gp);
    Weight(f, 4) = RigBody_Remap(k.lift, b2 - b2 * gm);
    Weight(f, 17) = Clamp(c[3] - c[3] * gp, 0.0f, k.side_limit);
    Weight(f, 18) = Clamp(d[1] - d[1] * gm, 0.0f, k.side_limit);
  }

  static void Armpit(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
    const RIG_BODY_ARM& a = k.arm[arm];
    const KZMATRIX& clavicle = *RigBody_Output(f, a.clavicle_out);
    if (k.armpit_forms) {
      // The remaps' bounds hold the weights.
      const RIG_ARMPIT_FORM& q = k.armpit[arm];
      const float c0 = f->clavicle_weights[arm][0], c2 = Weight(f, arm == 0 ? 13 : 14);
      const float c1 = Weight(f, arm == 0 ? 15 : 16);
      const M ks = Times(k.armpit_frame, f->w25);
      const V target = From(ks, V{q.x, RigBody_OrderedRemap(q.y0, c0) + RigBody_OrderedRemap(q.y2, c2),
                                  RigBody_OrderedRemap(q.z1, c1) + RigBody_OrderedRemap(q.z2, c2), 1.0f});
      const M tilt =
          Times(Place(EulerDegrees(q.angle + RigBody_OrderedRemap(q.a2, c2), q.hint_y, q.hint_z), q.hint_point),
                ks);
      const M inverse = Inverse(clavicle);
      Local(RigBody_Output(f, a.armpit_out),
            Aim(Difference(In(inverse, target), a.armpit_pivot), Turn(AsDirection(Row(tilt, 2)), inverse)),
            a.armpit_pivot, clavicle);
      return;
    }
    // The weights as the shoulder-weight stage left them.
    const float c0 = Clamp(f->clavicle_weights[arm][0], 0.0f, 1.0f);
    const float c2 = Clamp(Weight(f, arm == 0 ? 13 : 14), 0.0f, 1.0f);
    const float c1 = Clamp(Weight(f, arm == 0 ? 15 : 16), 0.0f, 1.0f);
    const M ks = Times(Place(k.clavicle_rest, k.armpit_offset), f->w25);
    const V target = From(ks, V{a.armpit_x, k.armpit_lift * c0 - c2, k.armpit_drop * c2 - k.armpit_depth * c1, 1.0f});
    const M tilt =
        Times(Place(Euler(A16(k.armpit_hint_gain * c2 - k.armpit_hint_tilt), 0, 0), k.armpit_hint_offset), ks);
    const M inverse = Inverse(clavicle);
    Local(RigBody_Output(f, a.armpit_out),
          Aim(Difference(In(inverse, target), a.armpit_pivot), Turn(AsDirection(Row(tilt, 2)), inverse)),
          a.armpit_pivot, clavicle);
  }

  static void ShoulderStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    for (int arm = 0; arm < 2; ++arm) {
      const RIG_BODY_ARM& a = k.arm[arm];
      const V q = From(f->wc[arm], a.clavicle_point);
      const V from = a.shoulder_from_pivot ? From(f->w25, a.shoulder_pivot) : Point(f->wc[arm]);
      const RIG_STRETCH joint{a.shoulder_pivot, q, a.shoulder_reciprocal, a.shoulder_sx, a.shoulder_sz};
      KZMATRIX& out = *RigBody_Output(f, a.shoulder_out);
      Stretch(&out, f->w25, f->inv25, joint, q, Difference(a.shoulder_hint, a.shoulder_pivot), a.shoulder_flags, from);
      *RigBody_Output(f, a.shoulder_out + 1) = Times(a.shoulder_child, out);
    }
  }

  static void SideStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    const V hint = Turn(AsDirection(Row(f->w25, 2)), f->inv25);
    for (int i = 0; i < 12; ++i) {
      const RIG_BODY_SIDE& s = k.side[i];
      const KZMATRIX& frame = s.frame < 2 ? f->ua[s.frame] : f->wc[s.frame - 2];
      Stretch(RigBody_Output(f, 37 + i), f->w25, f->inv25, s.joint, From(frame, s.joint.target), hint, k.side_flags,
              From(f->w25, s.joint.pivot));
    }
  }

  static void Fingers(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm) {
    const RIG_BODY_ARM& a = k.arm[arm];
    const KZMATRIX* hand = RigBody_Output(f, a.hand_out);
    const int32_t first = a.finger_out;
    for (int i = 0; i + 1 < RIG_BODY_FINGERS; i += 2)
      OPS::MultiplyAffinePair(RigBody_Output(f, first + i), RigBody_Output(f, first + i + 1), &a.fingers[i],
                              &a.fingers[i + 1], hand);
    OPS::MultiplyAffine(RigBody_Output(f, first + RIG_BODY_FINGERS - 1), &a.fingers[RIG_BODY_FINGERS - 1], hand);
  }

  // The sections from the torso through the neck helper, in data order:
  // every program of the template runs them alike.
  static void TorsoLegsAndHead(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    Torso(f, k);
    for (int32_t leg = 0; leg < 2; ++leg) LegFrames(f, k, leg);
    for (int32_t leg = 0; leg < 2; ++leg) Leg(f, k, leg);
    for (int32_t leg = 0; leg < 2; ++leg) HipStretch(f, k, leg);
    for (int32_t leg = 0; leg < 2; ++leg) HipCorrective(f, k, leg);
    Abdomen(f, k);
    Neck(f, k);
    Eyes(f, k);
    NeckHelper(f, k);
  }

  // The whole template, every section once in data order: the jersey's
  // program.
  static void EvaluateAll(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k) {
    ImportChannels(f, k);
    TorsoLegsAndHead(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) Arm(f, k, arm);
    ShoulderWeights(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) Armpit(f, k, arm);
    ShoulderStretch(f, k);
    SideStretch(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) Fingers(f, k, arm);
    OutputStage(f, k);
  }
};
