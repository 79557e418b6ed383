// Character shadows: placing, culling and shaping 30 casters of 16 capsules
// each (a chain of 17 spheres over two joints) under both shadow lights,
// against the same work without culling and with the light's trigonometry
// recomputed for every capsule, the two alternated in one benchmark on the
// same casters. About a third of the casters stand where their shadows
// leave the view. Goal: 0.6 of the reference's time or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/model/character_ao.h"

namespace {

constexpr int kCasters = 30;
constexpr int kSpheres = 17;

struct SCENE {
  AO_SPHERE spheres[kSpheres];
  AO_SEGMENT segments[kSpheres - 1];
  AO_CAPSULE_SET sets[AO_KIND_COUNT] = {};
  AO_LIGHT lights[2] = {};
  std::vector<KZMATRIX> matrices = std::vector<KZMATRIX>(2 * kCasters);
  AO_CASTER casters[kCasters];
  // Negated side planes of a view looking down the court along -z: inside
  // is x within +-1000 and z within -1800..200.
  float planes[4][4] = {{1, 0, 0, -1000}, {-1, 0, 0, -1000}, {0, 0, 1, -200}, {0, 0, -1, -1800}};
  std::vector<float> out = std::vector<float>(4 * kSpheres * kCasters);

  SCENE() {
    for (int i = 0; i < kSpheres; ++i) {
      spheres[i] = AO_SPHERE{{0, 0, 0}, 0, {0, 0, 0}, 1, static_cast<float>(i) / (kSpheres - 1), 12.0f, {0, 0}};
      if (i) segments[i - 1] = AO_SEGMENT{static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i)};
    }
    sets[6] = AO_CAPSULE_SET{kSpheres, kSpheres - 1, spheres, segments};
    const float angles[2][3] = {{45, 0, 9.5f}, {45, 180, 9.5f}};
    for (int l = 0; l < 2; ++l) {
      lights[l].elevation = angles[l][0];
      lights[l].azimuth = angles[l][1];
      lights[l].spread = angles[l][2];
      Gfx_DeriveAOLight(&lights[l], l);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-1500, 1500), z(-2400, 600);
    for (int c = 0; c < kCasters; ++c) {
      KZMATRIX* m = &matrices[2 * c];
      for (int j = 0; j < 2; ++j)
        for (int r = 0; r < 4; ++r)
          for (int k = 0; k < 4; ++k) m[j].m[r][k] = r == k ? 1.0f : 0.0f;
      const float px = x(rng), pz = z(rng);
      m[0].m[3][0] = px;
      m[0].m[3][1] = 10;
      m[0].m[3][2] = pz;
      m[1].m[3][0] = px + 15;
      m[1].m[3][1] = 190;
      m[1].m[3][2] = pz + 5;
    }
  }
  void Reset() {
    for (int c = 0; c < kCasters; ++c) casters[c] = AO_CASTER{6, &matrices[2 * c], 0, 1};
  }
  float (*Out())[4] { return reinterpret_cast<float(*)[4]>(out.data()); }
};

// Shapes every capsule of the active casters; with fresh lights the light's
// values are derived again for each capsule.
int Shape(SCENE& s, bool fresh_lights) {
  float points[13][3], intensity[13];
  uint8_t vertices[24][8];
  int shaped = 0, at = 0;
  float (*spheres)[4] = s.Out();
  for (int c = 0; c < kCasters; ++c) {
    if (!s.casters[c].active) continue;
    for (int g = 0; g < kSpheres - 1; ++g)
      for (int l = 0; l < 2; ++l) {
        AO_LIGHT light = s.lights[l];
        if (fresh_lights) Gfx_DeriveAOLight(&light, l);
        Gfx_ShapeAOCapsule(spheres[at + g], spheres[at + g + 1], &light, 275.0f, points, intensity);
        Gfx_WriteAOVertices(points, intensity, vertices);
        shaped += vertices[5][5];
      }
    at += kSpheres;
  }
  return shaped;
}

void BM_CharacterAO(benchmark::State& state) {
  static SCENE scene;
  bench_ratio::Alternate(state, {{"culled",
                                  [] {
                                    scene.Reset();
                                    Gfx_PlaceAOCastersOf(scene.sets, scene.lights, scene.casters, kCasters,
                                                         scene.planes, scene.Out(), kSpheres * kCasters);
                                    benchmark::DoNotOptimize(Shape(scene, false));
                                  }},
                                 {"plain", [] {
                                    scene.Reset();
                                    Gfx_PlaceAOCastersOf(scene.sets, scene.lights, scene.casters, kCasters, nullptr,
                                                         scene.Out(), kSpheres * kCasters);
                                    benchmark::DoNotOptimize(Shape(scene, true));
                                  }}});
}
BENCHMARK(BM_CharacterAO);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to placing and shaping every caster with the trigonometry per capsule:");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f us and %.1f us a frame", reporter.PassTime("BM_CharacterAO", "culled") / 1000,
                reporter.PassTime("BM_CharacterAO", "plain") / 1000);
  bench_ratio::PrintRatio(reporter, "character shadows culled vs every caster, light per capsule", "BM_CharacterAO",
                          "culled", "plain", bench_ratio::RATIO_TIME, "<= 0.6", note);
  benchmark::Shutdown();
  return 0;
}
