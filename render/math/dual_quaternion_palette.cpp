#include "render/math/dual_quaternion_palette.h"

#include <emmintrin.h>

#include "engine/math/quaternion.h"

namespace dual_quaternion_palette_local {

// One joint: the quaternion by the engine's conversion, then the dual part.
void Joint(float* out, const KZMATRIX* matrix, const float* p) {
  const float(*m)[4] = matrix->m;
  float h[3];
  for (int k = 0; k < 3; ++k) h[k] = 0.5f * (m[3][k] - (p[0] * m[0][k] + p[1] * m[1][k] + p[2] * m[2][k]));
  KZQUATERNION r;
  Util_QuaternionFromScaledMatrix(&r, matrix);
  // d = (h, 0) ⊗ r.
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.z;
  out[3] = r.w;
  out[4] = r.w * h[0] + (h[1] * r.z - h[2] * r.y);
  out[5] = r.w * h[1] + (h[2] * r.x - h[0] * r.z);
  out[6] = r.w * h[2] + (h[0] * r.y - h[1] * r.x);
  out[7] = -(h[0] * r.x + h[1] * r.y + h[2] * r.z);
}

inline __m128 Select(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// One of four values by four masks of which exactly one is set per lane.
inline __m128 Pick(const __m128 masks[4], __m128 a, __m128 b, __m128 c, __m128 d) {
  return _mm_or_ps(_mm_or_ps(_mm_and_ps(masks[0], a), _mm_and_ps(masks[1], b)),
                   _mm_or_ps(_mm_and_ps(masks[2], c), _mm_and_ps(masks[3], d)));
}

// Lanes 0-2 of the four rows, transposed: (a0, b0, c0, d0) and so on.
inline void Transpose3(__m128 a, __m128 b, __m128 c, __m128 d, __m128 out[3]) {
  const __m128 ab_lo = _mm_unpacklo_ps(a, b), cd_lo = _mm_unpacklo_ps(c, d);
  const __m128 ab_hi = _mm_unpackhi_ps(a, b), cd_hi = _mm_unpackhi_ps(c, d);
  out[0] = _mm_movelh_ps(ab_lo, cd_lo);
  out[1] = _mm_movehl_ps(cd_lo, ab_lo);
  out[2] = _mm_movelh_ps(ab_hi, cd_hi);
}

// Four joints at once, one per lane. Every lane does the scalar form's
// operations in the same order (the sums of squares by rows, the branch of
// the largest of the trace and the diagonal, lanes on none of the first
// three taking the last), so the results are the same bits.
struct SCALED {
  __m128 h[3];     // half the translation
  __m128 u[3][3];  // the rotation with its scale divided out
  __m128 scaled;   // lanes with a scale; the others give the identity
};

// The first half: translations, scales and the unit rotations.
inline void ScaleFourJoints(SCALED* o, const KZMATRIX* matrices, const GFX_MODEL_JOINT* joints) {
  __m128 m[4][3];  // m[i][k]: element (i, k) of the four matrices
  for (int i = 0; i < 4; ++i)
    Transpose3(_mm_loadu_ps(matrices[0].m[i]), _mm_loadu_ps(matrices[1].m[i]), _mm_loadu_ps(matrices[2].m[i]),
               _mm_loadu_ps(matrices[3].m[i]), m[i]);
  __m128 p[3];
  Transpose3(_mm_loadu_ps(joints[0].bind_position), _mm_loadu_ps(joints[1].bind_position),
             _mm_loadu_ps(joints[2].bind_position), _mm_loadu_ps(joints[3].bind_position), p);
  const __m128 p0 = p[0], p1 = p[1], p2 = p[2];

  const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
  __m128* h = o->h;
  for (int k = 0; k < 3; ++k) {
    const __m128 rotated =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(p0, m[0][k]), _mm_mul_ps(p1, m[1][k])), _mm_mul_ps(p2, m[2][k]));
    h[k] = _mm_mul_ps(half, _mm_sub_ps(m[3][k], rotated));
  }

  __m128 row[3];
  for (int i = 0; i < 3; ++i)
    row[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m[i][0], m[i][0]), _mm_mul_ps(m[i][1], m[i][1])),
                        _mm_mul_ps(m[i][2], m[i][2]));
  const __m128 sum = _mm_add_ps(_mm_add_ps(row[0], row[1]), row[2]);
  const __m128 s = _mm_sqrt_ps(_mm_div_ps(sum, _mm_set1_ps(3.0f)));
  o->scaled = _mm_cmpgt_ps(s, _mm_setzero_ps());
  const __m128 inv = _mm_div_ps(one, s);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) o->u[i][k] = _mm_mul_ps(m[i][k], inv);
}

// The second half: the quaternion by the branch of each lane, the dual part
// and the four entries.
inline void FinishFourJoints(float* out, const SCALED& in) {
  const __m128 half = _mm_set1_ps(0.5f), quarter = _mm_set1_ps(0.25f), one = _mm_set1_ps(1.0f);
  const __m128 two = _mm_set1_ps(2.0f);
  const __m128(*u)[3] = in.u;
  const __m128* h = in.h;
  const __m128 scaled = in.scaled;

  const __m128 trace = _mm_add_ps(_mm_add_ps(u[0][0], u[1][1]), u[2][2]);
  const __m128 on_w = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(trace, u[0][0]), _mm_cmpgt_ps(trace, u[1][1])),
                                 _mm_cmpgt_ps(trace, u[2][2]));
  const __m128 on_x = _mm_andnot_ps(on_w, _mm_and_ps(_mm_cmpge_ps(u[0][0], u[1][1]), _mm_cmpge_ps(u[0][0], u[2][2])));
  const __m128 on_y = _mm_andnot_ps(_mm_or_ps(on_w, on_x), _mm_cmpge_ps(u[1][1], u[2][2]));

  const __m128 arg_w = _mm_add_ps(trace, one);
  const __m128 arg_x = _mm_sub_ps(_mm_add_ps(one, _mm_mul_ps(two, u[0][0])), trace);
  const __m128 arg_y = _mm_sub_ps(_mm_add_ps(one, _mm_mul_ps(two, u[1][1])), trace);
  const __m128 arg_z = _mm_sub_ps(_mm_add_ps(one, _mm_mul_ps(two, u[2][2])), trace);
  const __m128 on_z = _mm_andnot_ps(_mm_or_ps(_mm_or_ps(on_w, on_x), on_y), _mm_castsi128_ps(_mm_set1_epi32(-1)));
  const __m128 branch[4] = {on_w, on_x, on_y, on_z};
  const __m128 arg = Pick(branch, arg_w, arg_x, arg_y, arg_z);
  const __m128 root = _mm_mul_ps(_mm_sqrt_ps(arg), half);
  const __m128 k = _mm_div_ps(quarter, root);
  const __m128 a = _mm_mul_ps(_mm_sub_ps(u[1][2], u[2][1]), k);
  const __m128 b = _mm_mul_ps(_mm_sub_ps(u[2][0], u[0][2]), k);
  const __m128 c = _mm_mul_ps(_mm_sub_ps(u[0][1], u[1][0]), k);
  const __m128 d = _mm_mul_ps(_mm_add_ps(u[0][1], u[1][0]), k);
  const __m128 e = _mm_mul_ps(_mm_add_ps(u[0][2], u[2][0]), k);
  const __m128 f = _mm_mul_ps(_mm_add_ps(u[1][2], u[2][1]), k);
  __m128 w = Pick(branch, root, a, b, c);
  __m128 x = Pick(branch, a, root, d, e);
  __m128 y = Pick(branch, b, d, root, f);
  __m128 z = Pick(branch, c, e, f, root);
  w = Select(scaled, w, one);
  x = _mm_and_ps(scaled, x);
  y = _mm_and_ps(scaled, y);
  z = _mm_and_ps(scaled, z);

  __m128 d0 = _mm_add_ps(_mm_mul_ps(w, h[0]), _mm_sub_ps(_mm_mul_ps(h[1], z), _mm_mul_ps(h[2], y)));
  __m128 d1 = _mm_add_ps(_mm_mul_ps(w, h[1]), _mm_sub_ps(_mm_mul_ps(h[2], x), _mm_mul_ps(h[0], z)));
  __m128 d2 = _mm_add_ps(_mm_mul_ps(w, h[2]), _mm_sub_ps(_mm_mul_ps(h[0], y), _mm_mul_ps(h[1], x)));
  const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(h[0], x), _mm_mul_ps(h[1], y)), _mm_mul_ps(h[2], z));
  __m128 d3 = _mm_xor_ps(dot, _mm_set1_ps(-0.0f));

  _MM_TRANSPOSE4_PS(x, y, z, w);
  _MM_TRANSPOSE4_PS(d0, d1, d2, d3);
  const __m128 rows[4][2] = {{x, d0}, {y, d1}, {z, d2}, {w, d3}};
  for (int j = 0; j < 4; ++j) {
    _mm_storeu_ps(out + 12 * j, rows[j][0]);
    _mm_storeu_ps(out + 12 * j + 4, rows[j][1]);
  }
}

void FourJoints(float* out, const KZMATRIX* matrices, const GFX_MODEL_JOINT* joints) {
  SCALED a;
  ScaleFourJoints(&a, matrices, joints);
  FinishFourJoints(out, a);
}

}  // namespace dual_quaternion_palette_local

using namespace dual_quaternion_palette_local;

uint32_t Gfx_BuildDualQuaternionPalette(void* palette, const GFX_MODEL* skeleton, const KZMATRIX* matrices) {
  const uint32_t count = skeleton->joint_count;
  const GFX_MODEL_JOINT* joints = skeleton->joints.get();
  if (count == 0 || !joints) return 0;
  float* out = static_cast<float*>(palette);
  constexpr uint32_t kStride = GFX_DUAL_QUATERNION_ENTRY_BYTES / sizeof(float);
  uint32_t j = 0;
  // Eight joints a step, the halves of two groups in turn, so that one
  // group's square roots and divisions overlap the other's.
  for (; j + 8 <= count; j += 8) {
    SCALED a, b;
    ScaleFourJoints(&a, matrices + j, joints + j);
    ScaleFourJoints(&b, matrices + j + 4, joints + j + 4);
    FinishFourJoints(out + kStride * j, a);
    FinishFourJoints(out + kStride * (j + 4), b);
  }
  for (; j + 4 <= count; j += 4) FourJoints(out + kStride * j, matrices + j, joints + j);
  if (j == count) return count;
  // The last one to three joints go through the four-joint form too, padded
  // with identities; only their first 32 bytes are copied out.
  KZMATRIX m[4] = {};
  GFX_MODEL_JOINT p[4] = {};
  float rest[4 * kStride];
  for (uint32_t i = 0; i < 4; ++i) {
    if (j + i < count) {
      m[i] = matrices[j + i];
      p[i] = joints[j + i];
    } else {
      for (int d = 0; d < 4; ++d) m[i].m[d][d] = 1.0f;
    }
  }
  FourJoints(rest, m, p);
  for (uint32_t i = 0; j + i < count; ++i)
    for (uint32_t f = 0; f < 8; ++f) out[kStride * (j + i) + f] = rest[kStride * i + f];
  return count;
}

uint32_t Gfx_BuildDualQuaternionPaletteScalar(void* palette, const GFX_MODEL* skeleton, const KZMATRIX* matrices) {
  const uint32_t count = skeleton->joint_count;
  const GFX_MODEL_JOINT* joints = skeleton->joints.get();
  if (count == 0 || !joints) return 0;
  float* out = static_cast<float*>(palette);
  for (uint32_t j = 0; j < count; ++j)
    Joint(out + GFX_DUAL_QUATERNION_ENTRY_BYTES / sizeof(float) * j, &matrices[j], joints[j].bind_position);
  return count;
}
