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

template <bool kSse2>
void Free(CLOTH_INSTANCE* instance) {
  float* x = instance->positions.get();
  const uint32_t s = Cloth_CapsuleCount(instance->counts);
  const CLOTH_CAPSULE* capsules = instance->capsules.get();
  const uint32_t* list = instance->free_list.get();
  for (uint32_t c = 0; c < s; ++c) {
    const CLOTH_CAPSULE& cap = capsules[c];
    const GEOMETRY g = Derive<kSse2>(Load(x + 8 * c), Load(x + 8 * c + 4), cap.radius[0], cap.radius[1]);
    for (uint32_t i = 0; i < cap.free_count; i += 8) {
      uint32_t idx[8][3];
      Decode<kSse2>(list + cap.free_start + i, 8, idx);
      for (uint32_t k = 0; k < 8; ++k) {
        const __m128 p0 = Load(x + 4 * idx[k][0]);
        const __m128 q1 = Load(x + 4 * idx[k][1]), q2 = Load(x + 4 * idx[k][2]);
        float r = 0.0f;
        const __m128 a = Closest<kSse2>(g, p0, &r);
        const __m128 v = Xyz(_mm_sub_ps(p0, a));
        if (_mm_cvtss_f32(Dot3(v, v)) == 0.0f) continue;
        const __m128 u = Normalise<kSse2>(v);
        const __m128 plane = _mm_add_ps(a, _mm_mul_ps(Splat(r), u));
        const __m128 offset = Dot3(plane, u);
        const __m128 s1 = _mm_sub_ps(Dot3(q1, u), offset), s2 = _mm_sub_ps(Dot3(q2, u), offset);
        const __m128 behind1 = _mm_cmplt_ps(s1, _mm_setzero_ps()), behind2 = _mm_cmplt_ps(s2, _mm_setzero_ps());
        Store(x + 4 * idx[k][1], Point(_mm_sub_ps(q1, _mm_and_ps(behind1, _mm_mul_ps(s1, u)))));
        Store(x + 4 * idx[k][2], Point(_mm_sub_ps(q2, _mm_and_ps(behind2, _mm_mul_ps(s2, u)))));
      }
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
void PlayerModel_CollideClothFree(CLOTH_INSTANCE* instance) { cloth_collision_local::Free<false>(instance); }
void PlayerModel_CollideClothFreeSse2(CLOTH_INSTANCE* instance) { cloth_collision_local::Free<true>(instance); }
