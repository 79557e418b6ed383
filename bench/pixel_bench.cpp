// Block decoding and sRGB packing against references measured in the same
// run: DXT1 and DXT5 images of 1024 x 1024 against libsquish's
// DecompressImage on the same blocks, and a million sRGB packs against the
// transfer function through powf. Median ratio ours / reference (below 1 is
// faster) is printed after the run.
#include <benchmark/benchmark.h>
#include <squish.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"

namespace {

constexpr int kSide = 1024;
constexpr int kPixels = 1 << 20;

struct IMAGE {
  std::vector<uint8_t> blocks;
  std::vector<uint32_t> ours;
  std::vector<uint8_t> reference;
  explicit IMAGE(int block_bytes)
      : blocks(static_cast<size_t>(kSide / 4) * (kSide / 4) * block_bytes), ours(kPixels), reference(kPixels * 4) {
    std::mt19937 rng(147);
    for (uint8_t& b : blocks) b = static_cast<uint8_t>(rng());
  }
};

void Decode(benchmark::State& state, const char (&format)[5], int flags) {
  static IMAGE dxt1(8), dxt5(16);
  IMAGE& image = flags == squish::kDxt1 ? dxt1 : dxt5;
  const uint32_t code = Gfx_FourCC(format);
  bench_ratio::Alternate(state, {{"ours", [&image, code] {
                                    const uint8_t* src = image.blocks.data();
                                    for (int by = 0; by < kSide / 4; ++by)
                                      src = Gfx_DecodeBlocks(code, kSide * 4, src, &image.ours[by * 4 * kSide],
                                                             kSide / 4);
                                    benchmark::DoNotOptimize(image.ours.data());
                                  }},
                                 {"squish", [&image, flags] {
                                    squish::DecompressImage(image.reference.data(), kSide, kSide,
                                                            image.blocks.data(), flags);
                                    benchmark::DoNotOptimize(image.reference.data());
                                  }}});
}

void BM_DecodeDxt1_vs_squish(benchmark::State& state) { Decode(state, "DXT1", squish::kDxt1); }
void BM_DecodeDxt5_vs_squish(benchmark::State& state) { Decode(state, "DXT5", squish::kDxt5); }
BENCHMARK(BM_DecodeDxt1_vs_squish);
BENCHMARK(BM_DecodeDxt5_vs_squish);

float Encode(float x) { return x <= 0.0031308f ? 12.92f * x : 1.055f * powf(x, 1.0f / 2.4f) - 0.055f; }
uint32_t Byte(float v) { return static_cast<uint32_t>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); }

void BM_PackSrgb_vs_powf(benchmark::State& state) {
  static std::vector<float> colours = [] {
    std::vector<float> c(kPixels * 4);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (float& v : c) v = unit(rng);
    return c;
  }();
  static std::vector<uint32_t> out(kPixels);
  bench_ratio::Alternate(state, {{"ours", [] {
                                    for (int i = 0; i < kPixels; ++i) {
                                      const float* c = &colours[4 * i];
                                      out[i] = Gfx_PackColorSrgb(c[3], c[0], c[1], c[2]);
                                    }
                                    benchmark::DoNotOptimize(out.data());
                                  }},
                                 {"powf", [] {
                                    for (int i = 0; i < kPixels; ++i) {
                                      const float* c = &colours[4 * i];
                                      out[i] = Byte(c[3]) << 24 | Byte(Encode(c[0])) << 16 |
                                               Byte(Encode(c[1])) << 8 | Byte(Encode(c[2]));
                                    }
                                    benchmark::DoNotOptimize(out.data());
                                  }}});
}
BENCHMARK(BM_PackSrgb_vs_powf);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  const char* rows[][4] = {
      {"Gfx_DecodeBlocks DXT1 1024 x 1024 / squish::DecompressImage", "BM_DecodeDxt1_vs_squish", "squish", "<= 0.8"},
      {"Gfx_DecodeBlocks DXT5 1024 x 1024 / squish::DecompressImage", "BM_DecodeDxt5_vs_squish", "squish", "<= 0.8"},
      {"Gfx_PackColorSrgb a million pixels / powf", "BM_PackSrgb_vs_powf", "powf", "<= 0.3"}};
  for (const auto& r : rows) bench_ratio::PrintRatio(reporter, r[0], r[1], "ours", r[2], bench_ratio::RATIO_TIME, r[3]);
  benchmark::Shutdown();
  return 0;
}
