// Block decoding, sRGB packing and mip chains against references measured
// in the same run: DXT1 and DXT5 images of 1024 x 1024 against libsquish's
// DecompressImage on the same blocks, a million sRGB packs against the
// transfer function through powf, and the mip chain of a 1024 x 1024
// A8R8G8B8 texture against a per-channel loop over the same levels. Median ratio ours / reference (below 1 is
// faster) is printed after the run.
#include <benchmark/benchmark.h>
#include <squish.h>

#include <immintrin.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture_copy.h"

namespace {

// A multiple of four, so the image splits into whole 4 x 4 blocks, and a power of two, so each mip
// halves evenly down to 1 x 1. kPixels has to stay kSide squared: buffers are sized by one and
// indexed by the other.
constexpr int kSide = 1024;
constexpr int kPixels = 1 << 20;

// One block stream read by both decoders, with an output buffer for each at four bytes a pixel, so
// neither run writes into the other's result.
struct IMAGE {
  std::vector<uint8_t> blocks;
  std::vector<uint32_t> ours;
  std::vector<uint8_t> reference;
  explicit IMAGE(int block_bytes)
      : blocks(static_cast<size_t>(kSide / 4) * (kSide / 4) * block_bytes), ours(kPixels), reference(kPixels * 4) {
    // The fixed seed gives the same blocks on every run. With 8-byte blocks the stream is 256 *
    // 256 * 8 = 524288 bytes, with 16-byte blocks twice that.
    std::mt19937 rng(147);
    for (uint8_t& b : blocks) b = static_cast<uint8_t>(rng());
  }
};

// The array reference accepts only a four-letter literal with its terminator. format steers our
// decoder while flags steers squish and also picks the image, so the two have to name the same
// format or the block size won't match.
void Decode(benchmark::State& state, const char (&format)[5], int flags) {
  // Static, so both images are filled once on the first call, outside the timed lambdas, and kept
  // for later calls.
  static IMAGE dxt1(8), dxt5(16);
  IMAGE& image = flags == squish::kDxt1 ? dxt1 : dxt5;
  const uint32_t code = Gfx_FourCC(format);
  bench_ratio::Alternate(state, {{"ours", [&image, code] {
                                    const uint8_t* src = image.blocks.data();
                                    // One call decodes one row of blocks and returns the source
                                    // position for the next, so the rows must run in order. Row by
                                    // = 1 writes from pixel 4096, four image rows down.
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

// Linear value to sRGB: a straight segment near black, a power curve above it. 0.5 gives about
// 0.735, which Byte turns into 188.
float Encode(float x) { return x <= 0.0031308f ? 12.92f * x : 1.055f * powf(x, 1.0f / 2.4f) - 0.055f; }
// The clamp comes before the cast because converting a negative float to unsigned is undefined.
// Adding 0.5 makes the truncation round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint32_t Byte(float v) { return static_cast<uint32_t>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); }

void BM_PackSrgb_vs_powf(benchmark::State& state) {
  // Four floats a pixel, red first and alpha last, all within 0 to 1, so the clamp in Byte has
  // nothing to cut off here. Static storage also lets the lambdas below use the array without
  // capturing it.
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
                                      // Alpha skips Encode, since the sRGB curve applies to colour
                                      // only.
                                      out[i] = Byte(c[3]) << 24 | Byte(Encode(c[0])) << 16 |
                                               Byte(Encode(c[1])) << 8 | Byte(Encode(c[2]));
                                    }
                                    benchmark::DoNotOptimize(out.data());
                                  }}});
}
BENCHMARK(BM_PackSrgb_vs_powf);

// The naive chain: each level's channels averaged byte by byte from the
// level above, levels one after another in one block.
void NaiveMips(uint8_t* data, int side) {
  uint8_t* from = data;
  // The pass with w = 2 writes the final 1 x 1 level, so the loop stops at 1. The base is never
  // written, so every repetition does the same work.
  for (int w = side; w > 1; w /= 2) {
    // The next level starts right behind this one: for side 1024 at byte 4194304, then at 5242880.
    uint8_t* to = from + static_cast<size_t>(w) * w * 4;
    const int n = w / 2;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        for (int c = 0; c < 4; ++c) {
          // Top left texel of the 2 x 2 square, at channel c; a[4] is the same channel one texel
          // right, a[down] one row below.
          const uint8_t* a = from + (static_cast<size_t>(2 * y) * w + 2 * x) * 4 + c;
          const size_t down = static_cast<size_t>(w) * 4;
          // The sum is done in int, so four bytes can't overflow, and the + 2 rounds to nearest:
          // 1, 2, 2, 2 gives 9 >> 2 = 2, where plain truncation would give 1.
          to[(static_cast<size_t>(y) * n + x) * 4 + c] =
              static_cast<uint8_t>((a[0] + a[4] + a[down] + a[down + 4] + 2) >> 2);
        }
    from = to;
  }
}

// The bytes any chain moves and nothing else: the base read once in wide
// loads, every smaller level written once. Its time over the naive chain's
// is the least ratio this machine lets a chain reach.
__attribute__((target("avx2"))) void TouchChain(uint8_t* data, int side) {
  const size_t base = static_cast<size_t>(side) * side * 4;
  __m256i any = _mm256_setzero_si256();
  // Four 32-byte loads a step, so the base size must be a multiple of 128 or the last step would
  // read beyond it.
  for (size_t i = 0; i < base; i += 128) {
    const __m256i* p = reinterpret_cast<const __m256i*>(data + i);
    any = _mm256_or_si256(any, _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)),
                                               _mm256_or_si256(_mm256_loadu_si256(p + 2), _mm256_loadu_si256(p + 3))));
  }
  // The fill byte comes from the OR of every load, which keeps the compiler from dropping the
  // reads. For 1024 the levels below the base take 1398100 bytes and base / 3 is 1398101.
  std::memset(data + base, _mm256_extract_epi8(any, 0), base / 3);
}

void BM_GenerateMips_vs_naive(benchmark::State& state) {
  static std::vector<uint8_t> memory = [] {
    // A full chain needs just under 4/3 of the base, and the 64 extra bytes leave room at the end.
    // Only the base gets random bytes; the levels start at zero.
    std::vector<uint8_t> m(static_cast<size_t>(kPixels) * 4 * 4 / 3 + 64);
    std::mt19937 rng(5);
    for (size_t i = 0; i < static_cast<size_t>(kPixels) * 4; ++i) m[i] = static_cast<uint8_t>(rng());
    return m;
  }();
  // Copied before any chain is generated, so all three variants start from the same base and then
  // write only to storage of their own.
  static std::vector<uint8_t> naive = memory;
  static std::vector<uint8_t> traffic = memory;
  static std::vector<uint8_t> scratch(static_cast<size_t>(kPixels) * 4);
  static GFX_TEXTURE texture = [] {
    GFX_TEXTURE t;
    Gfx_CreateTexture(&t, 21, kSide, kSide, 1, 1, 11, memory.data(), 1, 0, nullptr, 0);
    return t;
  }();
  bench_ratio::Alternate(state, {{"ours", [] {
                                    Gfx_GenerateMipLevels(&texture, nullptr, scratch.data(),
                                                          static_cast<uint32_t>(scratch.size()), 0, 0, 0, 1, 10);
                                    benchmark::DoNotOptimize(memory.data());
                                  }},
                                 {"naive", [] {
                                    NaiveMips(naive.data(), kSide);
                                    benchmark::DoNotOptimize(naive.data());
                                  }},
                                 {"bytes", [] {
                                    TouchChain(traffic.data(), kSide);
                                    benchmark::DoNotOptimize(traffic.data());
                                  }}});
}
BENCHMARK(BM_GenerateMips_vs_naive);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  // Label, benchmark name, reference variant and goal. The middle two are lookup keys and must
  // match the registered function and the name given to Alternate.
  const char* rows[][4] = {
      {"Gfx_DecodeBlocks DXT1 1024 x 1024 / squish::DecompressImage", "BM_DecodeDxt1_vs_squish", "squish", "<= 0.8"},
      {"Gfx_DecodeBlocks DXT5 1024 x 1024 / squish::DecompressImage", "BM_DecodeDxt5_vs_squish", "squish", "<= 0.8"},
      {"Gfx_PackColorSrgb a million pixels / powf", "BM_PackSrgb_vs_powf", "powf", "<= 0.3"},
      {"Gfx_GenerateMipLevels 1024 x 1024 / per-channel loop", "BM_GenerateMips_vs_naive", "naive", "<= 0.5"}};
  for (const auto& r : rows) bench_ratio::PrintRatio(reporter, r[0], r[1], "ours", r[2], bench_ratio::RATIO_TIME, r[3]);
  // No goal for these two rows: they split the result above into what the memory traffic alone
  // costs and how far our chain is from that bound.
  bench_ratio::PrintRatio(reporter, "the chain's bytes alone (base read, levels written) / per-channel loop",
                          "BM_GenerateMips_vs_naive", "bytes", "naive", bench_ratio::RATIO_TIME, nullptr);
  bench_ratio::PrintRatio(reporter, "Gfx_GenerateMipLevels / the chain's bytes alone", "BM_GenerateMips_vs_naive",
                          "ours", "bytes", bench_ratio::RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
