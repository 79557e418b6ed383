// The cloth step's SSE2 form against the same step written with plain
// scalar operations (below), on a made-up garment of 1,024 particles: a
// tube of 51 rings of 20 with two leg capsules, stepped from the same state
// while its root walks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_solver.h"
#include "tools/cloth/cloth_writer.h"

namespace cloth_bench {

// The step as the solver describes it, one particle and one component at a
// time, with exact square roots.
namespace scalar {

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Skin(const CLOTH_INSTANCE* in, uint32_t count, const KZMATRIX& w, const float* palette, float* out) {
  const float* rest = in->rest.get();
  const CLOTH_SKIN_BLOCK* skin = in->skin.get();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t word = Cloth_SkinBoneWord(i % 8);
    const uint32_t bones = skin[i / 8].words[word], weights = skin[i / 8].words[word + 4];
    const float* q = rest + 4 * i;
    float p[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      const float* b = palette + 12 * Cloth_SkinBone(bones, k);
      const float weight = static_cast<float>(Cloth_SkinWeight(weights, k)) / 1024.0f;
      for (int r = 0; r < 3; ++r) p[r] += weight * (b[4 * r] * q[0] + b[4 * r + 1] * q[1] + b[4 * r + 2] * q[2] + b[4 * r + 3] * q[3]);
    }
    for (int j = 0; j < 4; ++j) out[4 * i + j] = p[0] * w.m[0][j] + p[1] * w.m[1][j] + p[2] * w.m[2][j] + w.m[3][j];
  }
}

struct CAPSULE {
  float e0[3], n[3], length, slope, r0, delta;
};

CAPSULE Derive(const float* e0, const float* e1, float r0, float r1) {
  CAPSULE c;
  float f[3];
  for (int j = 0; j < 3; ++j) c.e0[j] = e0[j], f[j] = e1[j] - e0[j];
  c.length = std::sqrt(Dot3(f, f));
  for (int j = 0; j < 3; ++j) c.n[j] = c.length > 0 ? f[j] / c.length : 0.0f;
  c.r0 = r0;
  c.delta = r1 - r0;
  const float room = c.length * c.length - c.delta * c.delta;
  c.slope = room > 0 ? c.delta / std::sqrt(room) : 0.0f;
  return c;
}

float Closest(const CAPSULE& c, const float* q, float* a) {
  float rel[3], perp[3];
  for (int j = 0; j < 3; ++j) rel[j] = q[j] - c.e0[j];
  const float t = Dot3(rel, c.n);
  for (int j = 0; j < 3; ++j) perp[j] = rel[j] - t * c.n[j];
  float tau = t + std::sqrt(Dot3(perp, perp)) * c.slope;
  tau = tau < 0 ? 0 : (tau > c.length ? c.length : tau);
  for (int j = 0; j < 3; ++j) a[j] = c.e0[j] + tau * c.n[j];
  return c.length > 0 ? c.r0 + c.delta * tau / c.length : c.r0;
}

void Pinned(const CLOTH_INSTANCE* in, float* x) {
  const CLOTH_CAPSULE* caps = in->capsules.get();
  const uint32_t* list = in->pinned_list.get();
  for (uint32_t s = 0; s < Cloth_CapsuleCount(in->counts); ++s) {
    const CAPSULE c = Derive(x + 8 * s, x + 8 * s + 4, caps[s].radius[0], caps[s].radius[1]);
    for (uint32_t e = caps[s].pinned_start; e < caps[s].pinned_start + caps[s].pinned_count; ++e) {
      const uint32_t ps[3] = {Cloth_EntryFirst(list[e]), Cloth_EntrySecond(list[e]), Cloth_EntryThird(list[e])};
      for (uint32_t p : ps) {
        float* q = x + 4 * p;
        float a[3], v[3];
        const float r = Closest(c, q, a);
        for (int j = 0; j < 3; ++j) v[j] = q[j] - a[j];
        const float d2 = Dot3(v, v);
        if (r * r > d2) {
          const float d = std::sqrt(d2);
          for (int j = 0; j < 3; ++j) q[j] = d2 > 0 ? a[j] + v[j] / d * r : a[j];
        }
        q[3] = 1.0f;
      }
    }
  }
}

void Free(CLOTH_INSTANCE* in) {
  float* x = in->positions.get();
  const CLOTH_CAPSULE* caps = in->capsules.get();
  const uint32_t* list = in->free_list.get();
  for (uint32_t s = 0; s < Cloth_CapsuleCount(in->counts); ++s) {
    const CAPSULE c = Derive(x + 8 * s, x + 8 * s + 4, caps[s].radius[0], caps[s].radius[1]);
    for (uint32_t e = caps[s].free_start; e < caps[s].free_start + caps[s].free_count; ++e) {
      const float* p0 = x + 4 * Cloth_EntryFirst(list[e]);
      float a[3], u[3];
      const float r = Closest(c, p0, a);
      for (int j = 0; j < 3; ++j) u[j] = p0[j] - a[j];
      const float d2 = Dot3(u, u);
      if (d2 == 0) continue;
      const float d = std::sqrt(d2);
      float plane[3];
      for (int j = 0; j < 3; ++j) u[j] /= d, plane[j] = a[j] + r * u[j];
      const float offset = Dot3(plane, u);
      for (uint32_t p : {Cloth_EntrySecond(list[e]), Cloth_EntryThird(list[e])}) {
        float* q = x + 4 * p;
        const float side = Dot3(q, u) - offset;
        if (side < 0)
          for (int j = 0; j < 3; ++j) q[j] -= side * u[j];
        q[3] = 1.0f;
      }
    }
  }
}

void Solve(CLOTH_INSTANCE* in, const CLOTH_CONSTRAINT_BLOCK* blocks, uint32_t count, float scale, bool minimum) {
  float* x = in->positions.get();
  for (uint32_t i = 0; i < count / 8; ++i) {
    float ends[16][4];
    uint32_t index[16];
    for (int k = 0; k < 8; ++k) {
      index[2 * k] = Cloth_ConstraintFirst(blocks[i].words[k]);
      index[2 * k + 1] = index[2 * k] + Cloth_ConstraintOffset(blocks[i].words[k]);
      std::memcpy(ends[2 * k], x + 4 * index[2 * k], 16);
      std::memcpy(ends[2 * k + 1], x + 4 * index[2 * k + 1], 16);
    }
    for (int k = 0; k < 8; ++k) {
      float* a = ends[2 * k];
      float* b = ends[2 * k + 1];
      const float length = static_cast<float>(Cloth_ConstraintLength(blocks[i].words[k])) / 32.0f * scale;
      const float wa = blocks[i].weights[2 * (k % 2)][k / 2] / 255.0f, wb = blocks[i].weights[2 * (k % 2) + 1][k / 2] / 255.0f;
      float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      const float l = std::sqrt(Dot3(d, d));
      float f = l > 0 ? length / l - 1.0f : 0.0f;
      if (minimum && f < 0) f = 0;
      for (int j = 0; j < 3; ++j) a[j] -= wa * f * d[j], b[j] += wb * f * d[j];
    }
    for (int e = 0; e < 16; ++e) std::memcpy(x + 4 * index[e], ends[e], 16);
  }
}

void Integrate(CLOTH_INSTANCE* in, const float* increments, const float* g, const float* c, float h) {
  const float k = h * (1.0f - in->damping) * in->inverse_substep;
  float step[4];
  for (int j = 0; j < 4; ++j) step[j] = g[j] + c[j] - (j < 3 ? k * in->last_inertia_step[j] : 0.0f);
  float* now = in->positions.get();
  float* next = in->previous.get();
  const uint32_t n = Cloth_ParticleCount(in->counts), p = Cloth_PinnedCount(in->state);
  for (uint32_t i = 0; i < 4 * p; ++i) next[i] = now[i] + increments[i];
  for (uint32_t i = 4 * p; i < 4 * n; ++i) next[i] = now[i] + step[i % 4] + k * (now[i] - next[i]);
  in->positions = next;
  in->previous = now;
  std::memcpy(in->last_inertia_step, c, 16);
  in->inverse_substep = 1.0f / h;
}

void Step(CLOTH_INSTANCE* in, const float* palette, float scale, const float* force, float dt, float* target) {
  const KZMATRIX w = PlayerModel_ComputeClothSpaces(in, palette, scale);
  const uint32_t p = Cloth_PinnedCount(in->state);
  Skin(in, p, w, palette, target);
  Pinned(in, target);
  const float rate = in->substep_rate, size = std::fabs(dt);
  const int32_t n = std::isfinite(dt) ? Util_CeilToInt(size * rate) : 0;
  const float root[3] = {palette[3], palette[7], palette[11]};
  if (n > 0) {
    const float h = dt / static_cast<float>(n);
    float effective = h;
    if (size > 0 && size < 1.0f / (4.0f * rate)) effective = (dt / size) / (4.0f * rate);
    for (uint32_t i = 0; i < p; ++i)
      for (int j = 0; j < 4; ++j)
        target[4 * i + j] = (target[4 * i + j] - in->positions.get()[4 * i + j]) * (j < 3 ? 1.0f / n : 1.0f);
    const float inertia[3] = {in->inertia_horizontal, in->inertia_vertical, in->inertia_horizontal};
    const float speed[3] = {in->max_speed_horizontal, in->max_speed_vertical, in->max_speed_horizontal};
    float d[3], c[4] = {0, 0, 0, 0}, g[4] = {0, 0, 0, 0};
    for (int j = 0; j < 3; ++j) {
      d[j] = (in->last_root[j] - root[j]) / static_cast<float>(n) * inertia[j];
      const float limit = std::fabs(h) * speed[j];
      d[j] = d[j] < -limit ? -limit : (d[j] > limit ? limit : d[j]);
    }
    const float fs = in->force_factor * h * h * 0.5f * scale;
    for (int j = 0; j < 4; ++j) {
      c[j] = d[0] * w.m[0][j] + d[1] * w.m[1][j] + d[2] * w.m[2][j];
      g[j] = (force[0] * w.m[0][j] + force[1] * w.m[1][j] + force[2] * w.m[2][j]) * fs;
    }
    for (int32_t i = 0; i < n; ++i) {
      Integrate(in, target, g, c, effective);
      Solve(in, in->distances.get(), in->distance_count, 1.0f, false);
      Solve(in, in->min_distances.get(), in->min_distance_count, in->min_distance_scale, true);
      Solve(in, in->distances.get(), in->distance_count, 1.0f, false);
      Free(in);
    }
  }
  for (int j = 0; j < 3; ++j) in->last_root[j] = root[j];
  in->last_root[3] = 1.0f;
}

}  // namespace scalar

struct CLOTH {
  uint8_t* window = static_cast<uint8_t*>(Window_AllocPages(1u << 20, 1));
  CLOTH_RESOURCE* resource = nullptr;
  CLOTH_INSTANCE* start = nullptr;
  CLOTH_INSTANCE* sides[2] = {};
  uint32_t instance_bytes = 0;
  ~CLOTH() { Window_FreePages(window, 1u << 20); }
  bool Make() {
    const std::vector<uint8_t> item = cloth_writer::ClothWriter_Build(cloth_writer::ClothWriter_Tube(51, 20, 8));
    if (item.empty() || !window) return false;
    std::memcpy(window, item.data(), item.size());
    resource = reinterpret_cast<CLOTH_RESOURCE*>(window);
    if (!PlayerModel_FixupClothPointers(resource, static_cast<uint32_t>(item.size()))) return false;
    instance_bytes = static_cast<uint32_t>(PlayerModel_ClothInstanceSize(resource, 0));
    uint8_t* at = window + ((item.size() + 127) & ~size_t{127});
    CLOTH_INSTANCE** all[3] = {&start, &sides[0], &sides[1]};
    for (CLOTH_INSTANCE** p : all) {
      *p = PlayerModel_CreateClothInstance(resource, at, 0);
      at += instance_bytes;
    }
    return Cloth_ParticleCount(resource->counts) == 1024;
  }
  // An instance back to the start's state, its arrays its own.
  void Restore(CLOTH_INSTANCE* in) {
    float* positions = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(in) + 208);
    std::memcpy(in, start, instance_bytes);
    const bool swapped = start->positions.get() != reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(start) + 208);
    in->positions = swapped ? positions + 4 * 1024 : positions;
    in->previous = swapped ? positions : positions + 4 * 1024;
  }
};

void BM_ClothStep(benchmark::State& state) {
  CLOTH cloth;
  if (!cloth.Make()) {
    state.SkipWithError("the garment does not bind");
    return;
  }
  std::vector<float> palette(48, 0.0f);
  for (int b = 0; b < 4; ++b) palette[12 * b] = palette[12 * b + 5] = palette[12 * b + 10] = 1.0f;
  const float force[4] = {0.0f, -1.0f, 0.0f, 0.0f};
  // Walked for a while first, so that the cloth hangs and swings.
  PlayerModel_ResetClothSse2(cloth.start, palette.data(), 1.0f);
  for (int f = 0; f < 20; ++f) {
    palette[3] = 2.0f * f;
    palette[12 + 11] = 3.0f * std::sin(0.3f * f);
    PlayerModel_StepClothSse2(cloth.start, palette.data(), 1.0f, force, 1.0f / 60.0f);
  }
  palette[3] += 2.0f;
  alignas(128) static float target[CLOTH_TARGET_BYTES / 4];
  // Both sides step the same state the same way.
  cloth.Restore(cloth.sides[0]);
  cloth.Restore(cloth.sides[1]);
  PlayerModel_StepClothSse2(cloth.sides[0], palette.data(), 1.0f, force, 1.0f / 60.0f);
  scalar::Step(cloth.sides[1], palette.data(), 1.0f, force, 1.0f / 60.0f, target);
  double worst = 0;
  for (int i = 0; i < 4 * 1024; ++i)
    worst = std::fmax(worst, std::fabs(cloth.sides[0]->positions.get()[i] - cloth.sides[1]->positions.get()[i]));
  if (!(worst < 1e-2)) {
    state.SkipWithError("the SSE2 step and the scalar step disagree");
    return;
  }
  std::vector<bench_ratio::SIDE> sides = {
      {"sse2", [&] {
         cloth.Restore(cloth.sides[0]);
         PlayerModel_StepClothSse2(cloth.sides[0], palette.data(), 1.0f, force, 1.0f / 60.0f);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         cloth.Restore(cloth.sides[1]);
         scalar::Step(cloth.sides[1], palette.data(), 1.0f, force, 1.0f / 60.0f, target);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  state.counters["largest_difference"] = worst;
}

BENCHMARK(BM_ClothStep);

}  // namespace cloth_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "cloth step SSE2, 1024 particles vs scalar step", "BM_ClothStep", "sse2", "scalar",
                          bench_ratio::RATIO_TIME, "<= 0.5");
  benchmark::Shutdown();
  return 0;
}
