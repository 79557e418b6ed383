#include "render/playermodel/cloth/cloth_solver.h"

#include <cmath>
#include <cstring>

#include "render/playermodel/cloth/cloth_collision.h"
#include "render/playermodel/cloth/cloth_simd.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/render_services.h"

namespace cloth_solver_local {

using namespace cloth_simd;

thread_local void* target_block = nullptr;

// Eight constraints' particle indices, rest lengths and weights.
struct BLOCK {
  alignas(16) int32_t a[8];
  alignas(16) int32_t b[8];
  __m128 length[2], wa[2], wb[2];
};

template <bool kSse2>
void DecodeBlock(const CLOTH_CONSTRAINT_BLOCK& c, float length_scale, BLOCK* out) {
  const __m128 scale = Splat(length_scale / 32.0f), byte = Splat(1.0f / 255.0f);
  if constexpr (kSse2) {
    for (int h = 0; h < 2; ++h) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.words + 4 * h));
      const __m128i a = _mm_and_si128(_mm_srli_epi32(w, 10), _mm_set1_epi32(0xFFF));
      _mm_store_si128(reinterpret_cast<__m128i*>(out->a + 4 * h), a);
      _mm_store_si128(reinterpret_cast<__m128i*>(out->b + 4 * h), _mm_add_epi32(a, _mm_srli_epi32(w, 22)));
      out->length[h] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(w, _mm_set1_epi32(0x3FF))), scale);
    }
    // Constraint k takes byte k / 2 of weight words 2 (k % 2) and 2 (k % 2) + 1.
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.weights));
    const __m128i a8 = _mm_unpacklo_epi8(words, _mm_srli_si128(words, 8));
    const __m128i b8 = _mm_unpacklo_epi8(_mm_srli_si128(words, 4), _mm_srli_si128(words, 12));
    const __m128i a16 = _mm_unpacklo_epi8(a8, zero), b16 = _mm_unpacklo_epi8(b8, zero);
    out->wa[0] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(a16, zero)), byte);
    out->wa[1] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(a16, zero)), byte);
    out->wb[0] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(b16, zero)), byte);
    out->wb[1] = _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(b16, zero)), byte);
  } else {
    alignas(16) float length[8], wa[8], wb[8];
    for (int k = 0; k < 8; ++k) {
      const uint32_t w = c.words[k];
      out->a[k] = static_cast<int32_t>(Cloth_ConstraintFirst(w));
      out->b[k] = out->a[k] + static_cast<int32_t>(Cloth_ConstraintOffset(w));
      length[k] = static_cast<float>(Cloth_ConstraintLength(w));
      wa[k] = static_cast<float>(c.weights[2 * (k % 2)][k / 2]);
      wb[k] = static_cast<float>(c.weights[2 * (k % 2) + 1][k / 2]);
    }
    for (int h = 0; h < 2; ++h) {
      out->length[h] = _mm_mul_ps(_mm_load_ps(length + 4 * h), scale);
      out->wa[h] = _mm_mul_ps(_mm_load_ps(wa + 4 * h), byte);
      out->wb[h] = _mm_mul_ps(_mm_load_ps(wb + 4 * h), byte);
    }
  }
}

// Broadcast of lane k.
template <int k>
__m128 Lane(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(k, k, k, k));
}

// Every block: its 16 end points read, then four constraints a vector: the
// differences transposed for their lengths, each end moved along its own
// difference by its share of the correction, all 16 written back.
template <bool kSse2, bool kMinimum>
void Solve(CLOTH_INSTANCE* instance, const CLOTH_CONSTRAINT_BLOCK* blocks, uint32_t count, float length_scale) {
  float* x = instance->positions.get();
  for (uint32_t i = 0; i < count / 8; ++i) {
    BLOCK blk;
    DecodeBlock<kSse2>(blocks[i], length_scale, &blk);
    __m128 pa[8], pb[8];
    for (int k = 0; k < 8; ++k) pa[k] = Load(x + 4 * blk.a[k]), pb[k] = Load(x + 4 * blk.b[k]);
    for (int h = 0; h < 2; ++h) {
      __m128 *a = pa + 4 * h, *b = pb + 4 * h;
      // Every position's fourth component is 1, so the differences' are 0.
      __m128 d[4] = {_mm_sub_ps(b[0], a[0]), _mm_sub_ps(b[1], a[1]), _mm_sub_ps(b[2], a[2]), _mm_sub_ps(b[3], a[3])};
      __m128 dx = d[0], dy = d[1], dz = d[2], dw = d[3];
      _MM_TRANSPOSE4_PS(dx, dy, dz, dw);
      const __m128 l2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
      __m128 f = _mm_sub_ps(_mm_mul_ps(blk.length[h], InverseRootUnmasked<kSse2>(l2)), Splat(1.0f));
      // A coincident pair: no correction (its f is not a number before the mask).
      f = _mm_and_ps(f, _mm_cmpgt_ps(l2, _mm_setzero_ps()));
      if constexpr (kMinimum) f = _mm_max_ps(f, _mm_setzero_ps());
      const __m128 fa = _mm_mul_ps(blk.wa[h], f), fb = _mm_mul_ps(blk.wb[h], f);
      a[0] = _mm_sub_ps(a[0], _mm_mul_ps(Lane<0>(fa), d[0])), b[0] = _mm_add_ps(b[0], _mm_mul_ps(Lane<0>(fb), d[0]));
      a[1] = _mm_sub_ps(a[1], _mm_mul_ps(Lane<1>(fa), d[1])), b[1] = _mm_add_ps(b[1], _mm_mul_ps(Lane<1>(fb), d[1]));
      a[2] = _mm_sub_ps(a[2], _mm_mul_ps(Lane<2>(fa), d[2])), b[2] = _mm_add_ps(b[2], _mm_mul_ps(Lane<2>(fb), d[2]));
      a[3] = _mm_sub_ps(a[3], _mm_mul_ps(Lane<3>(fa), d[3])), b[3] = _mm_add_ps(b[3], _mm_mul_ps(Lane<3>(fb), d[3]));
    }
    for (int k = 0; k < 8; ++k) Store(x + 4 * blk.a[k], pa[k]), Store(x + 4 * blk.b[k], pb[k]);
  }
}

template <bool kSse2>
void Distances(CLOTH_INSTANCE* instance) {
  Solve<kSse2, false>(instance, instance->distances.get(), instance->distance_count, 1.0f);
}
template <bool kSse2>
void MinDistances(CLOTH_INSTANCE* instance) {
  Solve<kSse2, true>(instance, instance->min_distances.get(), instance->min_distance_count,
                     instance->min_distance_scale);
}
template <bool kSse2>
void CollidePinned(CLOTH_INSTANCE* instance, float* x) {
  if constexpr (kSse2) PlayerModel_CollideClothPinnedSse2(instance, x);
  else PlayerModel_CollideClothPinned(instance, x);
}
template <bool kSse2>
void CollideFree(CLOTH_INSTANCE* instance) {
  if constexpr (kSse2) PlayerModel_CollideClothFreeSse2(instance);
  else PlayerModel_CollideClothFree(instance);
}

template <bool kSse2>
void Reset(CLOTH_INSTANCE* instance, const float* palette, float scale) {
  std::memset(instance->last_inertia_step, 0, sizeof instance->last_inertia_step);
  instance->inverse_substep = 1.0f;
  const float root[4] = {palette[3], palette[7], palette[11], 1.0f};
  std::memcpy(instance->last_root, root, sizeof root);
  const KZMATRIX w = PlayerModel_ComputeClothSpaces(instance, palette, scale);
  const uint32_t n = Cloth_ParticleCount(instance->counts);
  PlayerModel_SkinClothParticles(instance, n, &w, palette, instance->positions.get());
  CollidePinned<kSse2>(instance, instance->positions.get());
  CollideFree<kSse2>(instance);
  Distances<kSse2>(instance);
  MinDistances<kSse2>(instance);
  Distances<kSse2>(instance);
  CollideFree<kSse2>(instance);
  std::memcpy(instance->previous.get(), instance->positions.get(), 16u * n);
}

template <bool kSse2>
void StepWith(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4], float dt,
              float* target) {
  const KZMATRIX w = PlayerModel_ComputeClothSpaces(instance, palette, scale);
  const uint32_t p = Cloth_PinnedCount(instance->state);
  PlayerModel_SkinClothParticles(instance, p, &w, palette, target);
  CollidePinned<kSse2>(instance, target);
  const float rate = instance->substep_rate;
  const float size = std::fabs(dt);
  const int32_t n = std::isfinite(dt) ? Util_CeilToInt(size * rate) : 0;
  const __m128 root = _mm_set_ps(1.0f, palette[11], palette[7], palette[3]);
  if (n <= 0) {
    // The root's motion of this frame is not applied later.
    Store(instance->last_root, root);
    return;
  }
  const float h = dt / static_cast<float>(n);
  float effective = h;
  if (size > 0.0f && size < 1.0f / (4.0f * rate)) effective = (dt / size) / (4.0f * rate);
  // Increments in place of the targets: n of them carry the pinned
  // particles onto the targets.
  const __m128 share = _mm_set_ps(1.0f, 1.0f / n, 1.0f / n, 1.0f / n);
  const float* current = instance->positions.get();
  for (uint32_t i = 0; i < p; ++i)
    Store(target + 4 * i, _mm_mul_ps(_mm_sub_ps(Load(target + 4 * i), Load(current + 4 * i)), share));
  const __m128 inertia = _mm_set_ps(0.0f, instance->inertia_horizontal, instance->inertia_vertical,
                                    instance->inertia_horizontal);
  const __m128 d = _mm_mul_ps(_mm_div_ps(_mm_sub_ps(Load(instance->last_root), root), Splat(static_cast<float>(n))),
                              inertia);
  const __m128 limit = _mm_mul_ps(Splat(std::fabs(h)), _mm_set_ps(0.0f, instance->max_speed_horizontal,
                                                                  instance->max_speed_vertical,
                                                                  instance->max_speed_horizontal));
  alignas(16) float c[4], g[4];
  Store(c, Transform(w.m, Xyz(_mm_min_ps(_mm_max_ps(d, _mm_sub_ps(_mm_setzero_ps(), limit)), limit)), false));
  Store(g, _mm_mul_ps(Transform(w.m, Xyz(_mm_loadu_ps(force)), false),
                      Splat(instance->force_factor * h * h * 0.5f * scale)));
  Store(instance->last_root, root);
  for (int32_t i = 0; i < n; ++i) {
    PlayerModel_IntegrateCloth(instance, target, g, c, effective);
    Distances<kSse2>(instance);
    MinDistances<kSse2>(instance);
    Distances<kSse2>(instance);
    CollideFree<kSse2>(instance);
  }
}

template <bool kSse2>
void Step(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4], float dt) {
  if (target_block) {
    StepWith<kSse2>(instance, palette, scale, force, dt, static_cast<float*>(target_block));
    return;
  }
  alignas(128) float target[CLOTH_TARGET_BYTES / 4];
  StepWith<kSse2>(instance, palette, scale, force, dt, target);
}

template <bool kSse2>
void Run(CLOTH_JOB_PARAMETERS* job) {
  if (!job || !PlayerModel_ClothPaletteFits(job->instance, job->part)) return;
  const float* palette = PlayerModel_GetClothPalette(job->part);
  if (job->reset) Reset<kSse2>(job->instance, palette, job->scale);
  Step<kSse2>(job->instance, palette, job->scale, job->force, job->dt);
}

}  // namespace cloth_solver_local

void PlayerModel_SetClothTargetBlock(void* block) { cloth_solver_local::target_block = block; }

const float* PlayerModel_GetClothPalette(const GFX_SKINNED_PART* part) {
  if (!part || !part->palette.data || Gfx_PaletteEntries(part->palette.header) < 1) return nullptr;
  return reinterpret_cast<const float*>(part->palette.data.get());
}

int PlayerModel_ClothPaletteFits(const CLOTH_INSTANCE* instance, const GFX_SKINNED_PART* part) {
  if (!instance || !PlayerModel_GetClothPalette(part)) return 0;
  return Gfx_PaletteEntries(part->palette.header) >= (instance->bone_count ? instance->bone_count : 1u) ? 1 : 0;
}

void PlayerModel_RunClothSimulation(CLOTH_JOB_PARAMETERS* job) {
  const auto has_sse2 = Gfx_GetRenderServices().Main_HasSse2;
  if (has_sse2 && has_sse2()) cloth_solver_local::Run<true>(job);
  else cloth_solver_local::Run<false>(job);
}
void PlayerModel_RunClothSimulationSse2(CLOTH_JOB_PARAMETERS* job) { cloth_solver_local::Run<true>(job); }

void PlayerModel_ResetCloth(CLOTH_INSTANCE* instance, const float* palette, float scale) {
  cloth_solver_local::Reset<false>(instance, palette, scale);
}
void PlayerModel_ResetClothSse2(CLOTH_INSTANCE* instance, const float* palette, float scale) {
  cloth_solver_local::Reset<true>(instance, palette, scale);
}
void PlayerModel_StepCloth(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4],
                           float dt) {
  cloth_solver_local::Step<false>(instance, palette, scale, force, dt);
}
void PlayerModel_StepClothSse2(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4],
                               float dt) {
  cloth_solver_local::Step<true>(instance, palette, scale, force, dt);
}
void PlayerModel_SolveClothDistances(CLOTH_INSTANCE* instance) { cloth_solver_local::Distances<false>(instance); }
void PlayerModel_SolveClothDistancesSse2(CLOTH_INSTANCE* instance) { cloth_solver_local::Distances<true>(instance); }
void PlayerModel_SolveClothMinDistance(CLOTH_INSTANCE* instance) { cloth_solver_local::MinDistances<false>(instance); }
void PlayerModel_SolveClothMinDistanceSse2(CLOTH_INSTANCE* instance) {
  cloth_solver_local::MinDistances<true>(instance);
}

KZMATRIX PlayerModel_ComputeClothSpaces(CLOTH_INSTANCE* instance, const float* root, float scale) {
  const float s = 1.0f / scale;
  const float t[3] = {root[3], root[7], root[11]};
  KZMATRIX w{};
  float(*out)[4] = instance->output_matrix;
  std::memset(out, 0, sizeof instance->output_matrix);
  if (instance->counts & CLOTH_MODEL_SPACE) {
    const float s2 = s * s;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) w.m[i][j] = s2 * root[4 * i + j];
    for (int j = 0; j < 3; ++j)
      w.m[3][j] = -s2 * (t[0] * root[j] + t[1] * root[4 + j] + t[2] * root[8 + j]);
    for (int i = 0; i < 4; ++i) out[i][i] = 1.0f;
  } else {
    for (int i = 0; i < 3; ++i) {
      w.m[i][i] = s;
      w.m[3][i] = -s * t[i];
      for (int j = 0; j < 3; ++j) out[i][j] = s * root[4 * i + j];
    }
    out[3][3] = 1.0f;
  }
  w.m[3][3] = 1.0f;
  return w;
}

void PlayerModel_IntegrateCloth(CLOTH_INSTANCE* instance, const float* increments, const float force_step[4],
                                const float inertia_step[4], float substep) {
  using namespace cloth_simd;
  const float k = substep * (1.0f - instance->damping) * instance->inverse_substep;
  const __m128 kv = Splat(k);
  const __m128 c = _mm_loadu_ps(inertia_step);
  const __m128 x = _mm_sub_ps(_mm_add_ps(_mm_loadu_ps(force_step), c), _mm_mul_ps(kv, Xyz(Load(instance->last_inertia_step))));
  float* current = instance->positions.get();
  float* next = instance->previous.get();
  const uint32_t n = Cloth_ParticleCount(instance->counts), p = Cloth_PinnedCount(instance->state);
  for (uint32_t i = 0; i < p; ++i) Store(next + 4 * i, _mm_add_ps(Load(current + 4 * i), Load(increments + 4 * i)));
  for (uint32_t i = p; i < n; ++i) {
    const __m128 now = Load(current + 4 * i);
    Store(next + 4 * i, _mm_add_ps(_mm_add_ps(now, x), _mm_mul_ps(kv, _mm_sub_ps(now, Load(next + 4 * i)))));
  }
  instance->positions = next;
  instance->previous = current;
  _mm_storeu_ps(instance->last_inertia_step, c);
  instance->inverse_substep = 1.0f / substep;
}

int32_t Util_CeilToInt(float x) {
  // The processor's truncation: out of range gives the lowest int, not UB.
  const int32_t a = _mm_cvttss_si32(_mm_set_ss(x));
  return x <= static_cast<float>(a) ? a : a + 1;
}
