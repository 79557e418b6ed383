// The confetti's emit: 48,000 particles written into stream 1 of a
// particle system (positions and speed quantised to 16 bits, the direction
// as shorts, 24 bytes a particle) against the same particles written as
// plain float records quantised with std::lround (40 bytes a particle), the
// two alternated in one benchmark. Goal: emitting at most 0.5 of the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/main_heap.h"
#include "presentation/overlay/media/particle_system.h"
#include "render/model/model.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"

namespace {

constexpr int32_t kParticles = 48000;
const float kMin[4] = {-1524.0f, -3276.8f, -3810.0f, 0.0f};
const float kMax[4] = {1524.0f, 3276.7f, 3810.0f, 6553.5f};

struct PLAIN_RECORD {
  float position[4];
  float direction[4];
  float payload[2];
};

struct SHOT {
  float position[3];
  float velocity[3];
};

// The confetti's layout alone: random values in stream 0, the particle in stream 1.
GFX_MODEL* ConfettiModel() {
  static GFX_MODEL model{};
  auto* e = static_cast<GFX_DATA_FORMAT*>(Main_GetMainHeap()->Alloc(4 * sizeof(GFX_DATA_FORMAT), 16, 0, 0, __LINE__));
  if (!e) std::abort();
  const struct {
    uint32_t usage, stream, offset;
    int32_t type;
  } rows[4] = {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20},
               {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20},
               {0x5A3C1E01u, 1, 8, 20},
               {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}};
  for (int i = 0; i < 4; ++i) {
    Gfx_BuildVertexElement(&e[i], 0, rows[i].usage, 0, rows[i].type, 0, 0, 0);
    e[i].flags = (e[i].flags & ~GFX_FORMAT_OFFSET_MASK) | rows[i].offset << GFX_FORMAT_OFFSET_SHIFT |
                 rows[i].stream << GFX_FORMAT_STREAM_SHIFT;
  }
  Gfx_BuildVertexLayout(&model.vertex_layout, e, 4, 0);
  return &model;
}

float Round(float v) { return float(std::lround(v)); }

void BM_Emit(benchmark::State& state) {
  const int32_t n = bench_ratio::Smoke() ? 1000 : kParticles;
  static PARTICLESYSTEM_SIMPLE* system =
      new PARTICLESYSTEM_SIMPLE(kParticles, ConfettiModel(), Main_GetMainHeap(), 0, kMin, kMax);
  if (!system->IsBuilt()) std::abort();
  // A burst over the court, the same shots for both sides.
  std::vector<SHOT> shots(static_cast<size_t>(kParticles));
  uint32_t r = 12345;
  auto next = [&r](float lo, float hi) {
    r = r * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(r >> 8) / 16777216.0f;
  };
  for (SHOT& s : shots) {
    s = {{next(-1500, 1500), next(-3000, 3000), next(-3800, 3800)}, {next(-300, 300), next(200, 900), next(-300, 300)}};
  }
  std::vector<PLAIN_RECORD> plain(static_cast<size_t>(kParticles));
  const float* scale = system->scale;
  const float* bias = system->bias;
  bench_ratio::Alternate(state, {{"emit", [&] {
                                    for (int32_t i = 0; i < n; ++i)
                                      system->Emit(shots[size_t(i)].position, shots[size_t(i)].velocity, 0.5f, 2.0f);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"plain", [&] {
                                    for (int32_t i = 0; i < n; ++i) {
                                      const SHOT& s = shots[size_t(i)];
                                      PLAIN_RECORD& p = plain[size_t(i)];
                                      const float speed = std::sqrt(s.velocity[0] * s.velocity[0] +
                                                                    s.velocity[1] * s.velocity[1] +
                                                                    s.velocity[2] * s.velocity[2]);
                                      for (int c = 0; c < 3; ++c) p.position[c] = Round(s.position[c] * scale[c] + bias[c]);
                                      p.position[3] = Round(speed * scale[3] + bias[3]);
                                      for (int c = 0; c < 3; ++c) p.direction[c] = Round(s.velocity[c] / speed * 32767.0f);
                                      p.direction[3] = 0.0f;
                                      p.payload[0] = 0.5f;
                                      p.payload[1] = 2.0f;
                                    }
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_Emit);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to plain float records with std::lround (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "48,000 emits %.1f us, plain records %.1f us",
                reporter.PassTime("BM_Emit", "emit") / 1000.0, reporter.PassTime("BM_Emit", "plain") / 1000.0);
  bench_ratio::PrintRatio(reporter, "PARTICLESYSTEM_SIMPLE::Emit vs plain float records", "BM_Emit", "emit", "plain",
                          bench_ratio::RATIO_TIME, "0.5 or less", note);
  benchmark::Shutdown();
  return 0;
}
