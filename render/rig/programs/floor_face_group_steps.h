// The face group's steps over an operations policy (the one of
// body_template_steps.h, with the quaternion operations): the programs run
// them over RIG_BODY_KERNELS through the functions of floor_face_group.h,
// the rig benchmark over plain scalar operations. Only the group's and the
// announcer's translation units, the benchmark and tests that look inside a
// step include this header.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_face_group.h"

namespace floor_face_group_steps_local {

// The face joints' parents, by output - 35.
constexpr int8_t kParent[RIG_FACE_JOINTS] = {34, 35, 35, 37, 35, 35, 34, 34, 34, 34, 34, 34, 34, 34,
                                             34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34};

}  // namespace floor_face_group_steps_local

template <class OPS>
struct RIG_FACE_STEPS {
  struct alignas(16) M : KZMATRIX {
    M() = default;
    M(const KZMATRIX& m) : KZMATRIX(m) {}
  };
  struct alignas(16) V : KZVECTOR4 {
    V() = default;
    constexpr V(float x, float y, float z, float w) : KZVECTOR4{x, y, z, w} {}
    V(const KZVECTOR4& v) : KZVECTOR4(v) {}
  };

  static V Point(const KZMATRIX& m) { return V{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]}; }
  static void SetPoint(KZMATRIX* m, const KZVECTOR4& p) {
    m->m[3][0] = p.x;
    m->m[3][1] = p.y;
    m->m[3][2] = p.z;
    m->m[3][3] = 1.0f;
  }
  static M Times(const KZMATRIX& a, const KZMATRIX& b) {
    M r;
    OPS::MultiplyAffine(&r, &a, &b);
    return r;
  }
  static M Inverse(const KZMATRIX& m) {
    M r;
    OPS::InvertRigidMatrix(&r, &m);
    return r;
  }
  // p (w taken as 1) from m.
  static V From(const KZMATRIX& m, const KZVECTOR4& p) {
    const V in{p.x, p.y, p.z, 1.0f};
    V out;
    OPS::TransformPoint(&m, &in, &out);
    return out;
  }
  // Matrix m of inputs (64 bytes at float 16m), which need not be aligned.
  static M InputMatrix(const float* inputs, int32_t m) {
    M r;
    std::memcpy(static_cast<KZMATRIX*>(&r), inputs + 16 * m, sizeof(KZMATRIX));
    return r;
  }
  static V InputPoint(const float* inputs, int32_t m) {
    const float* p = inputs + 16 * m + 12;
    return V{p[0], p[1], p[2], 1.0f};
  }
  // A curve record: four values, then four knots.
  static float Curve3(const float* record, float x) {
    return OPS::EvalCurve3(reinterpret_cast<const KZVECTOR4*>(record + 4), reinterpret_cast<const KZVECTOR4*>(record),
                           x);
  }
  static float LookAxis(const RIG_FACE_LOOK_AXIS& a, float angle) {
    float v = Curve3(a.curve, a.factor * angle);
    if (a.lo > v) v = a.lo;
    if (v > a.hi) v = a.hi;
    return v;
  }

  static void NeckFrames(const RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const KZVECTOR4& neck_point,
                         RIG_FACE_NECK* neck) {
    M local = Times(f->xn, f->inv25);
    SetPoint(&local, neck_point);
    neck->a = Times(local, f->w25);
    // Both turns act on all four rows, so the point turns with the axes.
    M from{}, turned;
    OPS::TransposeRotation(&from, k.neck_from);
    OPS::RotateMatrix(&turned, &local, &from);
    OPS::RotateMatrix(&turned, &turned, k.neck_to);
    neck->n = Times(turned, f->w25);
  }

  static void HeadFollow(RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck,
                         const float* inputs, float w_a, float w_h) {
    const KZMATRIX& w26 = f->o[26];
    const M b = Times(Times(InputMatrix(inputs, 3), *k.follow), neck.n);
    KZQUATERNION qa, qb, q;
    OPS::QuaternionFromMatrix(&qa, &neck.a);
    OPS::QuaternionFromMatrix(&qb, &b);
    OPS::SlerpQuaternions(&q, &qa, &qb, RigFace_FollowShare(w_a, w_h));
    M r;
    OPS::QuaternionToMatrix(&q, &r);
    const M inv26 = Inverse(w26);
    M local = Times(r, inv26);
    SetPoint(&local, From(inv26, Point(neck.a)));
    KZMATRIX* follow = &f->o[RIG_FACE_FOLLOW_OUTPUT];
    OPS::MultiplyAffine(follow, &local, &w26);
    OPS::MultiplyAffine(&f->o[RIG_FACE_ROOT_OUTPUT], k.root, follow);
  }

  static void LookPoints(const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck, const float* inputs, float yaw,
                         float pitch, float w_t, float w_d, RIG_FACE_LOOK_POINTS* look) {
    const float s = w_t + w_d;
    for (int32_t e = 0; e < 2; ++e) {
      const RIG_FACE_LOOK& l = k.look[e];
      const M frame = Times(*l.frame, neck.n);
      const V d = From(frame, V{LookAxis(l.x, yaw), LookAxis(l.y, pitch), l.z, 1.0f});
      const V t = From(frame, InputPoint(inputs, 16 + e));
      V p = d;
      // No weight at all: the default point, where the blend would divide
      // by zero.
      if (s != 0.0f) {
        const float c = k.blend / s;
        p = V{c * (w_t * t.x + w_d * d.x), c * (w_t * t.y + w_d * d.y), c * (w_t * t.z + w_d * d.z), 1.0f};
      }
      p.w = 1.0f;
      look->p[e] = p;
      const V g = From(Inverse(frame), p);
      look->g[e][0] = g.x;
      look->g[e][1] = g.y;
    }
  }

  static void LookCurves(const RIG_FACE_CONSTANTS& k, const RIG_FACE_LOOK_POINTS& look,
                         float curves[RIG_FACE_LOOK_CURVES]) {
    for (int32_t i = 0; i < RIG_FACE_LOOK_CURVES; ++i) {
      const float x = i < 5 ? look.g[0][0] : i < 10 ? look.g[0][1] : i < 15 ? look.g[1][0] : look.g[1][1];
      curves[i] = Curve3(k.look_curves[i], x);
    }
  }

  static void PoseJoints(RIG_BODY_FRAME* f, const float pose[RIG_FACE_JOINTS][6]) {
    // In output order, which puts every parent before its children.
    for (int32_t j = 0; j < RIG_FACE_JOINTS; ++j) {
      const float* c = pose[j];
      M local;
      OPS::MatrixFromDegrees(&local, c[0], c[1], c[2]);
      SetPoint(&local, V{c[3], c[4], c[5], 1.0f});
      OPS::MultiplyAffine(&f->o[RIG_FACE_FIRST_JOINT + j], &local,
                          &f->o[floor_face_group_steps_local::kParent[j]]);
    }
  }

  // The whole group on the main program's block.
  static void EvaluateFloor(RIG_BODY_FRAME* f, const float* block, const RIG_FACE_GROUP_INPUT& in,
                            const float* inputs, float* modelValues) {
    RIG_FACE_CONSTANTS k;
    RigFace_ViewBlock(block, &k);
    RIG_FACE_NECK neck;
    NeckFrames(f, k, in.neck_point, &neck);
    HeadFollow(f, k, neck, inputs, in.sum[476 - RIG_FACE_FIRST_SUM], in.follow_weight);
    RIG_FACE_LOOK_POINTS look;
    LookPoints(k, neck, inputs, in.eye_yaw, in.eye_pitch, in.look_weight, in.sum[0], &look);
    float curves[RIG_FACE_LOOK_CURVES];
    LookCurves(k, look, curves);
    modelValues[8] = curves[4];
    modelValues[9] = curves[9];
    float pose[RIG_FACE_JOINTS][6];
    RigFace_FloorJointValues(k, in, curves, pose);
    PoseJoints(f, pose);
  }
};
