// Rendering math kernels against plain loops over the same data.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "render/math/downsample.h"
#include "render/math/dual_quaternion_palette.h"
#include "render/math/math_kernels.h"

#if KZ_HAVE_GLM
#include <glm/glm.hpp>
#endif

namespace math_kernel_bench {

constexpr uint32_t kJoints = 151;

// The palette's arithmetic written out per joint: a full Shepperd conversion
// after dividing out the scale, then the dual part.
void ScalarPalette(float* out, const GFX_MODEL_JOINT* joints, const KZMATRIX* m) {
  for (uint32_t j = 0; j < kJoints; ++j, out += 12) {
    float s2 = 0;
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) s2 += m[j].m[i][k] * m[j].m[i][k];
    const float inv = 1.0f / std::sqrt(s2 / 3.0f);
    float r[3][3];
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) r[i][k] = m[j].m[i][k] * inv;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    float w, x, y, z;
    if (trace > r[0][0] && trace > r[1][1] && trace > r[2][2]) {
      w = std::sqrt(trace + 1) * 0.5f;
      const float k = 0.25f / w;
      x = (r[1][2] - r[2][1]) * k, y = (r[2][0] - r[0][2]) * k, z = (r[0][1] - r[1][0]) * k;
    } else if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
      x = std::sqrt(1 + 2 * r[0][0] - trace) * 0.5f;
      const float k = 0.25f / x;
      w = (r[1][2] - r[2][1]) * k, y = (r[0][1] + r[1][0]) * k, z = (r[0][2] + r[2][0]) * k;
    } else if (r[1][1] >= r[2][2]) {
      y = std::sqrt(1 + 2 * r[1][1] - trace) * 0.5f;
      const float k = 0.25f / y;
      w = (r[2][0] - r[0][2]) * k, x = (r[0][1] + r[1][0]) * k, z = (r[1][2] + r[2][1]) * k;
    } else {
      z = std::sqrt(1 + 2 * r[2][2] - trace) * 0.5f;
      const float k = 0.25f / z;
      w = (r[0][1] - r[1][0]) * k, x = (r[0][2] + r[2][0]) * k, y = (r[1][2] + r[2][1]) * k;
    }
    const float* p = joints[j].bind_position;
    float h[3];
    for (int k = 0; k < 3; ++k)
      h[k] = 0.5f * (m[j].m[3][k] - (p[0] * m[j].m[0][k] + p[1] * m[j].m[1][k] + p[2] * m[j].m[2][k]));
    out[0] = x, out[1] = y, out[2] = z, out[3] = w;
    out[4] = w * h[0] + h[1] * z - h[2] * y;
    out[5] = w * h[1] + h[2] * x - h[0] * z;
    out[6] = w * h[2] + h[0] * y - h[1] * x;
    out[7] = -(h[0] * x + h[1] * y + h[2] * z);
  }
}


// The 151-bone chain each side runs: world = the bone's local rotation
// under its parent (taking the parent's position), a corrective conjugation
// of it in the root's frame, a look at a target and a driver curve of the
// bone's height.
struct CHAIN {
  alignas(16) KZMATRIX local[kJoints];
  alignas(16) KZMATRIX root;
  alignas(16) KZMATRIX world[kJoints], bent[kJoints], look[kJoints];
  // w 1 like the positions it is compared with, so their difference is a direction.
  alignas(16) KZVECTOR4 target{30.0f, 120.0f, -40.0f, 1.0f}, hint{0.0f, 0.0f, 1.0f, 0.0f};
  alignas(16) KZVECTOR4 keys{-50.0f, 0.0f, 50.0f, 100.0f}, values{0.0f, 0.3f, 0.7f, 1.0f};
  float drive[kJoints];
};

// With `aim` 0 the chain leaves out its look (only to show what the look's
// square roots and divisions cost of the chain).
template <int aim_on = 1>
void KernelChain(CHAIN* c) {
  const KZMATRIX* parent = &c->root;
  for (uint32_t j = 0; j < kJoints; ++j) {
    Gfx_MulRotationTakePosition(&c->world[j], &c->local[j], parent);
    Gfx_ConjugateRotation(&c->world[j], &c->root, &c->local[j], &c->bent[j]);
    // A rig program keeps its vectors in 16-byte slots and forms them whole.
    alignas(16) KZVECTOR4 aim;
    _mm_store_ps(&aim.x, _mm_sub_ps(_mm_load_ps(&c->target.x), _mm_load_ps(c->bent[j].m[3])));
    if (aim_on) Gfx_AimRotation(&c->look[j], &aim, &c->hint, 0x88);
    c->drive[j] = Gfx_EvalCurve4(&c->keys, &c->values, c->bent[j].m[3][1]);
    parent = &c->world[j];
  }
}

// The same chain as plain loops over floats.
namespace scalar_chain {
void RowsTimes(float out[3][4], const float a[4][4], const float b[4][4]) {
  float r[3][4];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) r[i][k] = a[i][0] * b[0][k] + a[i][1] * b[1][k] + a[i][2] * b[2][k];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) out[i][k] = r[i][k];
}
void Cross(float out[4], const float a[4], const float b[4]) {
  out[0] = a[1] * b[2] - a[2] * b[1], out[1] = a[2] * b[0] - a[0] * b[2], out[2] = a[0] * b[1] - a[1] * b[0];
  out[3] = 0.0f;
}
void Normalize(float v[4]) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
  if (l == 0.0f) return;
  for (int k = 0; k < 4; ++k) v[k] /= l;
}
float Curve(const float* k, const float* v, float t) {
  if (t <= k[0]) return v[0];
  if (t >= k[3]) return v[3];
  const int i = t > k[2] ? 2 : t > k[1] ? 1 : 0;
  return v[i] + (t - k[i]) / (k[i + 1] - k[i]) * (v[i + 1] - v[i]);
}
void Chain(CHAIN* c) {
  const float(*parent)[4] = c->root.m;
  for (uint32_t j = 0; j < kJoints; ++j) {
    float(*w)[4] = c->world[j].m;
    RowsTimes(w, c->local[j].m, parent);
    for (int k = 0; k < 4; ++k) w[3][k] = parent[3][k];
    float t[4][4];
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 4; ++k) t[i][k] = k < 3 ? c->root.m[k][i] : 0.0f;
    RowsTimes(t, t, w);
    RowsTimes(t, t, c->root.m);
    float(*b)[4] = c->bent[j].m;
    RowsTimes(b, t, c->local[j].m);
    for (int k = 0; k < 4; ++k) b[3][k] = w[3][k];
    float aim[4] = {c->target.x - b[3][0], c->target.y - b[3][1], c->target.z - b[3][2], 0.0f};
    Normalize(aim);
    float(*l)[4] = c->look[j].m;
    Cross(l[0], aim, &c->hint.x);
    Normalize(l[0]);
    for (int k = 0; k < 4; ++k) l[1][k] = aim[k];
    Cross(l[2], l[0], aim);
    l[3][0] = l[3][1] = l[3][2] = 0.0f, l[3][3] = 1.0f;
    c->drive[j] = Curve(&c->keys.x, &c->values.x, b[3][1]);
    parent = w;
  }
}
}  // namespace scalar_chain

#if KZ_HAVE_GLM
// The same chain in glm: our rows are glm's columns, so "rows of A times
// the rotation of B" is mat3(B) * mat3(A).
struct GLM_CHAIN {
  glm::mat4 local[kJoints], root, world[kJoints], bent[kJoints], look[kJoints];
  glm::vec3 target{30.0f, 120.0f, -40.0f}, hint{0.0f, 0.0f, 1.0f};
  float drive[kJoints];
};
void GlmChain(GLM_CHAIN* c, const CHAIN& keys) {
  const glm::mat4* parent = &c->root;
  const glm::mat3 root_t = glm::transpose(glm::mat3(c->root));
  for (uint32_t j = 0; j < kJoints; ++j) {
    glm::mat4 w = glm::mat4(glm::mat3(*parent) * glm::mat3(c->local[j]));
    w[3] = (*parent)[3];
    c->world[j] = w;
    const glm::mat3 t = glm::mat3(c->local[j]) * (glm::mat3(c->root) * (glm::mat3(w) * root_t));
    glm::mat4 b = glm::mat4(t);
    b[3] = w[3];
    c->bent[j] = b;
    glm::vec3 aim = c->target - glm::vec3(b[3]);
    const float l = glm::length(aim);
    aim = l > 0.0f ? aim / l : aim;
    const glm::vec3 x = glm::normalize(glm::cross(aim, c->hint));
    c->look[j] = glm::mat4(glm::vec4(x, 0.0f), glm::vec4(aim, 0.0f), glm::vec4(glm::cross(x, aim), 0.0f),
                           glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    c->drive[j] = scalar_chain::Curve(&keys.keys.x, &keys.values.x, b[3][1]);
    parent = &c->world[j];
  }
}
#endif

void BM_BoneChain(benchmark::State& state) {
  static CHAIN chain;
  std::mt19937 random(21);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  auto rotation = [&](KZMATRIX* m) {
    KZQUATERNION q{4.0f + unit(random), 0.3f * unit(random), 0.3f * unit(random), 0.3f * unit(random)};
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w / l, q.x / l, q.y / l, q.z / l};
    Util_QuaternionsToMatrices(&q, 1, m);
    for (int k = 0; k < 3; ++k) m->m[3][k] = 10.0f * unit(random);
  };
  rotation(&chain.root);
  for (KZMATRIX& m : chain.local) rotation(&m);
  static CHAIN scalar = chain;
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         KernelChain(&chain);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         scalar_chain::Chain(&scalar);
         benchmark::ClobberMemory();
       }},
      {"no_look", [&] {
         KernelChain<0>(&chain);
         benchmark::ClobberMemory();
       }}};
#if KZ_HAVE_GLM
  static GLM_CHAIN g;
  auto to_glm = [](const KZMATRIX& m) {
    glm::mat4 r;
    for (int i = 0; i < 4; ++i) r[i] = glm::vec4(m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]);
    return r;
  };
  g.root = to_glm(chain.root);
  for (uint32_t j = 0; j < kJoints; ++j) g.local[j] = to_glm(chain.local[j]);
  sides.push_back({"glm", [&] {
                     GlmChain(&g, chain);
                     benchmark::ClobberMemory();
                   }});
#endif
  bench_ratio::Alternate(state, sides);
}

void BM_DualQuaternionPalette(benchmark::State& state) {
  auto* joints = static_cast<GFX_MODEL_JOINT*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  GFX_MODEL model{};
  model.joint_count = kJoints;
  model.joints = joints;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<KZMATRIX> m(kJoints);
  for (uint32_t j = 0; j < kJoints; ++j) {
    KZQUATERNION q{unit(random), unit(random), unit(random), unit(random)};
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w / l, q.x / l, q.y / l, q.z / l};
    Util_QuaternionsToMatrices(&q, 1, &m[j]);
    for (int k = 0; k < 3; ++k) m[j].m[3][k] = 50.0f * unit(random), joints[j].bind_position[k] = 50.0f * unit(random);
  }
  alignas(16) static float out[kJoints][12];
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         for (int i = 0; i < 64; ++i) benchmark::DoNotOptimize(Gfx_BuildDualQuaternionPalette(out, &model, m.data()));
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         for (int i = 0; i < 64; ++i) ScalarPalette(&out[0][0], joints, m.data());
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
  Window_FreePages(joints, KZWINDOW_GRANULE);
}

void BM_DownsampleBoxSrgb(benchmark::State& state) {
  constexpr int32_t kSide = 1024;
  std::vector<uint32_t> src(kSide * kSide), dst(kSide * kSide / 4);
  std::mt19937 random(9);
  for (uint32_t& p : src) p = random();
  std::vector<bench_ratio::SIDE> sides = {
      {"ours", [&] {
         Gfx_DownsampleBoxSrgb(dst.data(), kSide / 2, kSide / 2, 2 * kSide, src.data(), 4 * kSide);
         benchmark::ClobberMemory();
       }},
      {"scalar", [&] {
         Gfx_DownsampleBoxSrgbScalar(dst.data(), kSide / 2, kSide / 2, 2 * kSide, src.data(), 4 * kSide);
         benchmark::ClobberMemory();
       }}};
  bench_ratio::Alternate(state, sides);
}

BENCHMARK(BM_BoneChain);
BENCHMARK(BM_DualQuaternionPalette);
BENCHMARK(BM_DownsampleBoxSrgb);

}  // namespace math_kernel_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "151-bone kernel chain vs scalar loop", "BM_BoneChain", "ours", "scalar",
                          bench_ratio::RATIO_TIME, "<= 0.5");
  {
    // The look's two square roots and two divisions a bone sit in one
    // dependent run of about a hundred cycles that the bones' other work
    // only partly hides.
    const double ours = reporter.PassTime("BM_BoneChain", "ours");
    const double scalar = reporter.PassTime("BM_BoneChain", "scalar");
    const double no_look = reporter.PassTime("BM_BoneChain", "no_look");
    if (ours > 0 && scalar > 0 && no_look > 0)
      std::printf("the chain's looks add %.2f us of ours' %.2f us (the scalar loop %.2f us); without them ours is "
                  "%.3f of the whole scalar loop\n",
                  (ours - no_look) / 1000.0, ours / 1000.0, scalar / 1000.0, no_look / scalar);
  }
#if KZ_HAVE_GLM
  bench_ratio::PrintRatio(reporter, "151-bone kernel chain vs glm", "BM_BoneChain", "ours", "glm",
                          bench_ratio::RATIO_TIME, "<= 1.0");
#endif
  bench_ratio::PrintRatio(reporter, "dual-quaternion palette, 151 joints vs scalar loop",
                          "BM_DualQuaternionPalette", "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "sRGB box 1024 x 1024 vs scalar form", "BM_DownsampleBoxSrgb",
                          "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.3");
  benchmark::Shutdown();
  return 0;
}
