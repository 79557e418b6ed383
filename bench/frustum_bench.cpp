// Sphere culling: Util_SphereInFrustum on the view's four-lane plane groups
// against a plain loop over six {a, b, c, d} planes that stops at the first
// plane the sphere lies outside, the two alternated in one benchmark on the
// same spheres and the same planes. Goal: at least 1.5 times as fast on a
// scene in view (most spheres visible, as the parts a frame draws are). On
// spheres scattered far around the view the plain loop mostly stops at its
// first planes; that ratio is only reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/math/frustum.h"

namespace {

constexpr int kSpheres = 4096;  // per pass

struct PLANE {
  float a, b, c, d;
};

inline int PlainSphereInFrustum(const PLANE* planes, const KZVECTOR4* centre, float radius) {
  for (int i = 0; i < 6; ++i) {
    const PLANE& p = planes[i];
    if (p.a * centre->x + p.b * centre->y + p.c * centre->z + p.d < -radius) return 0;
  }
  return 1;
}

struct SCENE {
  PLANE planes[6];
  KZFRUSTUM_PLANES groups{};
  std::vector<KZVECTOR4> centres;
  std::vector<float> radii;

  // A 60-degree view down -z from the origin, near 1, far 1000, and
  // spheres within the given spans around it.
  SCENE(float spread, float nearest, float farthest) {
    const float s = 0.8660254f, c = 0.5f;  // the side planes' normals, 30 degrees off the axis
    const PLANE p[6] = {{0, -s, -c, 0}, {0, s, -c, 0}, {s, 0, -c, 0}, {-s, 0, -c, 0}, {0, 0, -1, -1}, {0, 0, 1, 1000}};
    for (int i = 0; i < 6; ++i) {
      planes[i] = p[i];
      const float coefficients[4] = {p[i].a, p[i].b, p[i].c, p[i].d};
      for (int row = 0; row < 4; ++row) groups.group[i / 4][row][i % 4] = coefficients[row];
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> xy(-spread, spread), z(farthest, nearest), r(0.5f, 40);
    for (int i = 0; i < kSpheres; ++i) {
      centres.push_back(KZVECTOR4{xy(rng), xy(rng), z(rng), 1});
      radii.push_back(r(rng));
      if (Util_SphereInFrustum(&groups, &centres.back(), radii.back()) !=
          PlainSphereInFrustum(planes, &centres.back(), radii.back()))
        std::abort();
    }
  }
};

void Alternate(benchmark::State& state, const SCENE& scene) {
  bench_ratio::Alternate(state, {{"lanes",
                                  [&scene] {
                                    int visible = 0;
                                    for (int i = 0; i < kSpheres; ++i)
                                      visible += Util_SphereInFrustum(&scene.groups, &scene.centres[i], scene.radii[i]);
                                    benchmark::DoNotOptimize(visible);
                                  }},
                                 {"plain", [&scene] {
                                    int visible = 0;
                                    for (int i = 0; i < kSpheres; ++i)
                                      visible += PlainSphereInFrustum(scene.planes, &scene.centres[i], scene.radii[i]);
                                    benchmark::DoNotOptimize(visible);
                                  }}});
}

// About three in four visible.
void BM_SphereInFrustum_InView(benchmark::State& state) {
  static const SCENE scene(300, -50, -1000);
  Alternate(state, scene);
}
BENCHMARK(BM_SphereInFrustum_InView);

// About six in seven culled, by any plane.
void BM_SphereInFrustum_Scattered(benchmark::State& state) {
  static const SCENE scene(800, 200, -1200);
  Alternate(state, scene);
}
BENCHMARK(BM_SphereInFrustum_Scattered);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratio to a plain loop over six planes (above 1 is faster):");
  for (const char* benchmark : {"BM_SphereInFrustum_InView", "BM_SphereInFrustum_Scattered"}) {
    const bool in_view = std::string(benchmark).find("InView") != std::string::npos;
    char note[96];
    std::snprintf(note, sizeof note, "%.2f ns and %.2f ns a sphere", reporter.PassTime(benchmark, "lanes") / kSpheres,
                  reporter.PassTime(benchmark, "plain") / kSpheres);
    bench_ratio::PrintRatio(reporter,
                            in_view ? "Util_SphereInFrustum vs a plain six-plane loop, in view"
                                    : "Util_SphereInFrustum vs a plain six-plane loop, scattered",
                            benchmark, "lanes", "plain", bench_ratio::RATIO_SPEED, in_view ? ">= 1.5" : nullptr, note);
  }
  benchmark::Shutdown();
  return 0;
}
