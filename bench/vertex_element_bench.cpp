// Vertex element writes: Gfx_WriteVertexElements over 100,000 vertices of
// UBYTE4N, SHORT4N, DEC3N and FLOAT16_4 against a plain scalar loop doing
// the same conversion per component, the two alternated on the same values.
// Goal: our time at most half the loop's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/resource/vertex_elements.h"

namespace {

constexpr int kVertices = 100000;

int32_t Round(float v, float low, float high) { return static_cast<int32_t>(std::lrintf(std::clamp(v, low, high))); }

uint16_t ToHalf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  const uint32_t sign = (bits >> 16) & 0x8000;
  const int32_t e = static_cast<int32_t>((bits >> 23) & 0xFF) - 112;
  if (e <= 0) return static_cast<uint16_t>(sign);
  if (e > 30) return static_cast<uint16_t>(sign | 0x7FFF);
  return static_cast<uint16_t>(sign | static_cast<uint32_t>(e) << 10 | ((bits >> 13) & 0x3FF));
}

void ScalarWrite(int type, const float* v, uint8_t* p) {
  switch (type) {
    case GFX_DECLTYPE_UBYTE4N:
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(Round(v[c] * 255, 0, 255));
      break;
    case GFX_DECLTYPE_SHORT4N:
      for (int c = 0; c < 4; ++c) {
        const int16_t s = static_cast<int16_t>(Round(v[c] * 32767, -32768, 32767));
        std::memcpy(p + 2 * c, &s, 2);
      }
      break;
    case GFX_DECLTYPE_DEC3N: {
      uint32_t w = 0;
      for (int c = 0; c < 3; ++c)
        w |= (static_cast<uint32_t>(Round(v[c] * 32704, -32768, 32767) >> 6) & 0x3FF) << (22 - 10 * c);
      std::memcpy(p, &w, 4);
      break;
    }
    default:
      for (int c = 0; c < 4; ++c) {
        const uint16_t h = ToHalf(v[c]);
        std::memcpy(p + 2 * c, &h, 2);
      }
      break;
  }
}

struct DATA {
  std::vector<float> values;
  std::vector<uint8_t> ours, reference;
  DATA() : values(kVertices * 4), ours(kVertices * 8), reference(kVertices * 8) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.2f, 1.2f);
    for (float& v : values) v = unit(rng);
  }
};

void Alternate(benchmark::State& state, int type) {
  static DATA data;
  const int32_t size = Gfx_DeclTypeSize(type);
  bench_ratio::Alternate(
      state, {{"ours", [type, size] {
                 Gfx_WriteVertexElements(type, kVertices, data.values.data(), data.ours.data(), 16, size);
                 benchmark::DoNotOptimize(data.ours.data());
               }},
              {"scalar", [type, size] {
                 for (int i = 0; i < kVertices; ++i) ScalarWrite(type, &data.values[i * 4], &data.reference[i * size]);
                 benchmark::DoNotOptimize(data.reference.data());
               }}});
  if (std::memcmp(data.ours.data(), data.reference.data(), static_cast<size_t>(kVertices) * size) != 0)
    state.SkipWithError("the two sides wrote different bytes");
}

void BM_WriteUbyte4N(benchmark::State& state) { Alternate(state, GFX_DECLTYPE_UBYTE4N); }
void BM_WriteShort4N(benchmark::State& state) { Alternate(state, GFX_DECLTYPE_SHORT4N); }
void BM_WriteDec3N(benchmark::State& state) { Alternate(state, GFX_DECLTYPE_DEC3N); }
void BM_WriteFloat16_4(benchmark::State& state) { Alternate(state, GFX_DECLTYPE_FLOAT16_4); }
BENCHMARK(BM_WriteUbyte4N);
BENCHMARK(BM_WriteShort4N);
BENCHMARK(BM_WriteDec3N);
BENCHMARK(BM_WriteFloat16_4);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a scalar loop, 100,000 vertices (below 1 is faster):");
  const char* names[][2] = {{"BM_WriteUbyte4N", "UBYTE4N writes vs a scalar loop"},
                            {"BM_WriteShort4N", "SHORT4N writes vs a scalar loop"},
                            {"BM_WriteDec3N", "DEC3N writes vs a scalar loop"},
                            {"BM_WriteFloat16_4", "FLOAT16_4 writes vs a scalar loop"}};
  for (const auto& n : names)
    bench_ratio::PrintRatio(reporter, n[1], n[0], "ours", "scalar", bench_ratio::RATIO_TIME, "<= 0.5");
  benchmark::Shutdown();
  return 0;
}
