// Rendering math kernels against plain loops over the same data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "render/math/downsample.h"
#include "render/math/dual_quaternion_palette.h"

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

BENCHMARK(BM_DualQuaternionPalette);
BENCHMARK(BM_DownsampleBoxSrgb);

}  // namespace math_kernel_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference on the same data (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "dual-quaternion palette, 151 joints vs scalar loop",
                          "BM_DualQuaternionPalette", "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.6");
  bench_ratio::PrintRatio(reporter, "sRGB box 1024 x 1024 vs scalar form", "BM_DownsampleBoxSrgb",
                          "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.3");
  benchmark::Shutdown();
  return 0;
}
