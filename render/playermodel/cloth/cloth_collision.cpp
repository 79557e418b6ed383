#include "render/playermodel/cloth/cloth_collision.h"

#include <cmath>

#include "render/playermodel/cloth/cloth_simd.h"

namespace cloth_collision_local {

using namespace cloth_simd;

struct GEOMETRY {
  __m128 e0, axis;
  float length, slope, r0, delta;
};

template <bool kSse2>
float Root(float x) {
  if constexpr (kSse2) {
    return x * _mm_cvtss_f32(InverseRoot<true>(_mm_set_ss(x)));
  } else {
    return std::sqrt(x);
  }
}

template <bool kSse2>
GEOMETRY Derive(__m128 e0, __m128 e1, float r0, float r1) {
  GEOMETRY g;
  g.e0 = e0;
  const __m128 f = Xyz(_mm_sub_ps(e1, e0));
  g.length = Root<kSse2>(_mm_cvtss_f32(Dot3(f, f)));
  g.axis = g.length > 0.0f ? _mm_div_ps(f, Splat(g.length)) : _mm_setzero_ps();
  g.r0 = r0;
  g.delta = r1 - r0;
  const float room = g.length * g.length - g.delta * g.delta;
  g.slope = room > 0.0f ? g.delta / Root<kSse2>(room) : 0.0f;
  return g;
}

// The axis point of q and the radius there.
template <bool kSse2>
__m128 Closest(const GEOMETRY& g, __m128 q, float* radius) {
  const __m128 rel = Xyz(_mm_sub_ps(q, g.e0));
  const float t = _mm_cvtss_f32(Dot3(rel, g.axis));
  const __m128 perp = _mm_sub_ps(rel, _mm_mul_ps(Splat(t), g.axis));
  const float rho = Root<kSse2>(_mm_cvtss_f32(Dot3(perp, perp)));
  float tau = t + rho * g.slope;
  tau = tau < 0.0f ? 0.0f : (tau > g.length ? g.length : tau);
  *radius = g.length > 0.0f ? g.r0 + g.delta * tau / g.length : g.r0;
  return Point(_mm_add_ps(g.e0, _mm_mul_ps(Splat(tau), g.axis)));
}

// The three particles of n entries from start.
template <bool kSse2>
void Decode(const uint32_t* list, uint32_t n, uint32_t (*out)[3]) {
  if constexpr (kSse2) {
    for (uint32_t i = 0; i < n; i += 4) {
      const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list + i));
      const __m128i p0 = _mm_and_si128(e, _mm_set1_epi32(0xFFF));
      const __m128i p1 = _mm_add_epi32(p0, _mm_and_si128(_mm_srli_epi32(e, 12), _mm_set1_epi32(0x3FF)));
      const __m128i p2 = _mm_add_epi32(p0, _mm_srli_epi32(e, 22));
      alignas(16) uint32_t a[3][4];
      _mm_store_si128(reinterpret_cast<__m128i*>(a[0]), p0);
      _mm_store_si128(reinterpret_cast<__m128i*>(a[1]), p1);
      _mm_store_si128(reinterpret_cast<__m128i*>(a[2]), p2);
      for (uint32_t k = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j) out[i + k][j] = a[j][k];
    }
  } else {
    for (uint32_t i = 0; i < n; ++i)
      out[i][0] = Cloth_EntryFirst(list[i]), out[i][1] = Cloth_EntrySecond(list[i]), out[i][2] = Cloth_EntryThird(list[i]);
  }
}

template <bool kSse2>
void Pinned(CLOTH_INSTANCE* instance, float* x) {
  const uint32_t s = Cloth_CapsuleCount(instance->counts);
  const CLOTH_CAPSULE* capsules = instance->capsules.get();
  const uint32_t* list = instance->pinned_list.get();
  for (uint32_t c = 0; c < s; ++c) {
    const CLOTH_CAPSULE& cap = capsules[c];
    const GEOMETRY g = Derive<kSse2>(Load(x + 8 * c), Load(x + 8 * c + 4), cap.radius[0], cap.radius[1]);
    for (uint32_t i = 0; i < cap.pinned_count; i += 4) {
      uint32_t idx[4][3];
      Decode<kSse2>(list + cap.pinned_start + i, 4, idx);
      for (uint32_t k = 0; k < 4; ++k) {
        for (int j = 0; j < 3; ++j) {
          float* p = x + 4 * idx[k][j];
          const __m128 q = Load(p);
          float r = 0.0f;
          const __m128 a = Closest<kSse2>(g, q, &r);
          const __m128 v = Xyz(_mm_sub_ps(q, a));
          const float d2 = _mm_cvtss_f32(Dot3(v, v));
          __m128 out = q;
          if (r * r > d2) out = d2 > 0.0f ? _mm_add_ps(a, _mm_mul_ps(Normalise<kSse2>(v), Splat(r))) : a;
          Store(p, Point(out));
        }
      }
    }
  }
}

// The SSE form: one entry at a time.
void FreeSse(CLOTH_INSTANCE* instance) {
  float* x = instance->positions.get();
  const uint32_t s = Cloth_CapsuleCount(instance->counts);
  const CLOTH_CAPSULE* capsules = instance->capsules.get();
  const uint32_t* list = instance->free_list.get();
  for (uint32_t c = 0; c < s; ++c) {
    const CLOTH_CAPSULE& cap = capsules[c];
    const GEOMETRY g = Derive<false>(Load(x + 8 * c), Load(x + 8 * c + 4), cap.radius[0], cap.radius[1]);
    for (uint32_t i = 0; i < cap.free_count; i += 8) {
      uint32_t idx[8][3];
      Decode<false>(list + cap.free_start + i, 8, idx);
      for (uint32_t k = 0; k < 8; ++k) {
        const __m128 p0 = Load(x + 4 * idx[k][0]);
        const __m128 q1 = Load(x + 4 * idx[k][1]), q2 = Load(x + 4 * idx[k][2]);
        float r = 0.0f;
        const __m128 a = Closest<false>(g, p0, &r);
        const __m128 v = Xyz(_mm_sub_ps(p0, a));
        if (_mm_cvtss_f32(Dot3(v, v)) == 0.0f) continue;
        const __m128 u = Normalise<false>(v);
        const __m128 offset = Dot3(_mm_add_ps(a, _mm_mul_ps(Splat(r), u)), u);
        const __m128 s1 = _mm_min_ps(_mm_sub_ps(Dot3(q1, u), offset), _mm_setzero_ps());
        const __m128 s2 = _mm_min_ps(_mm_sub_ps(Dot3(q2, u), offset), _mm_setzero_ps());
        Store(x + 4 * idx[k][1], Point(_mm_sub_ps(q1, _mm_mul_ps(s1, u))));
        Store(x + 4 * idx[k][2], Point(_mm_sub_ps(q2, _mm_mul_ps(s2, u))));
      }
    }
  }
}

// The SSE2 form: four entries a vector, the reference geometry in
// structure-of-arrays form, rho by the exact root (one instruction) and u
// by the refined approximate reciprocal root; an entry whose reference
// lies on the axis writes its particles back unchanged.
void FreeSse2(CLOTH_INSTANCE* instance) {
  float* x = instance->positions.get();
  const uint32_t s = Cloth_CapsuleCount(instance->counts);
  const CLOTH_CAPSULE* capsules = instance->capsules.get();
  const uint32_t* list = instance->free_list.get();
  const __m128 zero = _mm_setzero_ps(), one = Splat(1.0f);
  for (uint32_t c = 0; c < s; ++c) {
    const CLOTH_CAPSULE& cap = capsules[c];
    const GEOMETRY g = Derive<true>(Load(x + 8 * c), Load(x + 8 * c + 4), cap.radius[0], cap.radius[1]);
    alignas(16) float e0[4], n[4];
    Store(e0, g.e0);
    Store(n, g.axis);
    const __m128 ex = Splat(e0[0]), ey = Splat(e0[1]), ez = Splat(e0[2]);
    const __m128 nx = Splat(n[0]), ny = Splat(n[1]), nz = Splat(n[2]);
    const __m128 length = Splat(g.length), slope = Splat(g.slope), base = Splat(g.r0);
    const __m128 taper = Splat(g.length > 0.0f ? g.delta / g.length : 0.0f);
    for (uint32_t i = 0; i < cap.free_count; i += 4) {
      const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list + cap.free_start + i));
      const __m128i p0 = _mm_and_si128(e, _mm_set1_epi32(0xFFF));
      alignas(16) int32_t idx[3][4];
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[0]), _mm_slli_epi32(p0, 2));
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[1]),
                      _mm_slli_epi32(_mm_add_epi32(p0, _mm_and_si128(_mm_srli_epi32(e, 12), _mm_set1_epi32(0x3FF))), 2));
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[2]), _mm_slli_epi32(_mm_add_epi32(p0, _mm_srli_epi32(e, 22)), 2));
      // The references' x, y and z rows (their fourth components are not read).
      const __m128 r0 = Load(x + idx[0][0]), r1 = Load(x + idx[0][1]), r2 = Load(x + idx[0][2]), r3 = Load(x + idx[0][3]);
      const __m128 lo01 = _mm_unpacklo_ps(r0, r1), lo23 = _mm_unpacklo_ps(r2, r3);
      const __m128 px = _mm_movelh_ps(lo01, lo23), py = _mm_movehl_ps(lo23, lo01);
      const __m128 pz = _mm_movelh_ps(_mm_unpackhi_ps(r0, r1), _mm_unpackhi_ps(r2, r3));
      __m128 q[2][4];
      for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 4; ++k) q[j][k] = Load(x + idx[j + 1][k]);
        _MM_TRANSPOSE4_PS(q[j][0], q[j][1], q[j][2], q[j][3]);
      }
      // Axis point A and radius r of each reference.
      const __m128 rx = _mm_sub_ps(px, ex), ry = _mm_sub_ps(py, ey), rz = _mm_sub_ps(pz, ez);
      const __m128 t = _mm_add_ps(_mm_add_ps(_mm_mul_ps(rx, nx), _mm_mul_ps(ry, ny)), _mm_mul_ps(rz, nz));
      const __m128 cx = _mm_sub_ps(rx, _mm_mul_ps(t, nx)), cy = _mm_sub_ps(ry, _mm_mul_ps(t, ny)),
                   cz = _mm_sub_ps(rz, _mm_mul_ps(t, nz));
      const __m128 rho2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(cx, cx), _mm_mul_ps(cy, cy)), _mm_mul_ps(cz, cz));
      const __m128 rho = _mm_sqrt_ps(rho2);
      const __m128 tau = _mm_min_ps(_mm_max_ps(_mm_add_ps(t, _mm_mul_ps(rho, slope)), zero), length);
      const __m128 radius = _mm_add_ps(base, _mm_mul_ps(taper, tau));
      const __m128 ax = _mm_add_ps(ex, _mm_mul_ps(tau, nx)), ay = _mm_add_ps(ey, _mm_mul_ps(tau, ny)),
                   az = _mm_add_ps(ez, _mm_mul_ps(tau, nz));
      // The contact plane through A + r u, u from A toward the reference.
      const __m128 vx = _mm_sub_ps(px, ax), vy = _mm_sub_ps(py, ay), vz = _mm_sub_ps(pz, az);
      const __m128 v2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz));
      const __m128 live = _mm_cmpgt_ps(v2, zero);
      // On the axis (v2 = 0) u is 0, so nothing moves.
      const __m128 inv = InverseRoot<true>(v2);
      const __m128 ux = _mm_mul_ps(vx, inv), uy = _mm_mul_ps(vy, inv), uz = _mm_mul_ps(vz, inv);
      const __m128 sx = _mm_add_ps(ax, _mm_mul_ps(radius, ux)), sy = _mm_add_ps(ay, _mm_mul_ps(radius, uy)),
                   sz = _mm_add_ps(az, _mm_mul_ps(radius, uz));
      const __m128 offset = _mm_add_ps(_mm_add_ps(_mm_mul_ps(sx, ux), _mm_mul_ps(sy, uy)), _mm_mul_ps(sz, uz));
      for (int j = 0; j < 2; ++j) {
        __m128* p = q[j];
        const __m128 side = _mm_sub_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(p[0], ux), _mm_mul_ps(p[1], uy)), _mm_mul_ps(p[2], uz)), offset);
        const __m128 push = _mm_and_ps(_mm_min_ps(side, zero), live);
        p[0] = _mm_sub_ps(p[0], _mm_mul_ps(push, ux));
        p[1] = _mm_sub_ps(p[1], _mm_mul_ps(push, uy));
        p[2] = _mm_sub_ps(p[2], _mm_mul_ps(push, uz));
        // A skipped entry keeps its particles' fourth components.
        p[3] = _mm_or_ps(_mm_and_ps(live, one), _mm_andnot_ps(live, p[3]));
        _MM_TRANSPOSE4_PS(p[0], p[1], p[2], p[3]);
      }
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 4; ++k) Store(x + idx[j + 1][k], q[j][k]);
    }
  }
}

}  // namespace cloth_collision_local

CLOTH_AXIS_POINT PlayerModel_ClosestClothAxisPoint(const float e0[4], const float e1[4], float r0, float r1,
                                                   const float q[4]) {
  namespace L = cloth_collision_local;
  const L::GEOMETRY g = L::Derive<false>(_mm_loadu_ps(e0), _mm_loadu_ps(e1), r0, r1);
  CLOTH_AXIS_POINT out;
  _mm_storeu_ps(out.point, L::Closest<false>(g, _mm_loadu_ps(q), &out.radius));
  return out;
}

void PlayerModel_CollideClothPinned(CLOTH_INSTANCE* instance, float* positions) {
  cloth_collision_local::Pinned<false>(instance, positions);
}
void PlayerModel_CollideClothPinnedSse2(CLOTH_INSTANCE* instance, float* positions) {
  cloth_collision_local::Pinned<true>(instance, positions);
}
void PlayerModel_CollideClothFree(CLOTH_INSTANCE* instance) { cloth_collision_local::FreeSse(instance); }
void PlayerModel_CollideClothFreeSse2(CLOTH_INSTANCE* instance) { cloth_collision_local::FreeSse2(instance); }
