// DXT1 export: Gfx_CompressDxt1 of a 1024 x 1024 texture against libsquish's
// CompressImage with its range fit (kDxt1 | kColourRangeFit) on the same
// pixels, alternated in one benchmark, both on one thread. Goal: time at
// most 1.0. The image is a made-up screenshot-like picture: smooth
// gradients, hard edges between flat regions, and noise.
#include <benchmark/benchmark.h>

#include <squish.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <unistd.h>

#include "bench/bench_ratio.h"
#include "render/device/headless_device.h"
#include "ui/scene/texture_export.h"

namespace {

struct IMAGE {
  uint32_t size;
  GFX_TEXTURE texture{};
  std::vector<uint8_t> memory;
  std::vector<uint8_t> rgba;  // the same pixels in libsquish's byte order
  std::vector<uint8_t> ours, theirs;

  explicit IMAGE(uint32_t s) : size(s) {
    if (Gfx_CreateTexture(&texture, 21, s, s, 1, 1, 1, nullptr, 1, 0, nullptr, 0) != 1) std::abort();
    memory.assign(Gfx_GetTextureByteSize(&texture), 0);
    Gfx_AttachTextureMemory(&texture, memory.data());
    auto* px = reinterpret_cast<uint32_t*>(memory.data());
    rgba.resize(static_cast<size_t>(s) * s * 4);
    std::mt19937 rng(11);
    for (uint32_t y = 0; y < s; ++y)
      for (uint32_t x = 0; x < s; ++x) {
        uint32_t r = x * 255 / s, g = y * 255 / s, b = ((x / 64 + y / 64) & 1) ? 200 : 40;
        if ((x / 128) % 3 == 1) r = g = 230;  // flat bands with hard edges
        const uint32_t n = rng() % 9;
        r = std::min(255u, r + n), g = std::min(255u, g + n), b = std::min(255u, b + n);
        px[y * s + x] = 0xFF000000u | r << 16 | g << 8 | b;
        uint8_t* q = &rgba[(static_cast<size_t>(y) * s + x) * 4];
        q[0] = static_cast<uint8_t>(r), q[1] = static_cast<uint8_t>(g), q[2] = static_cast<uint8_t>(b), q[3] = 255;
      }
    ours.assign(static_cast<size_t>(s) * s / 2, 0);
    theirs.assign(static_cast<size_t>(squish::GetStorageRequirements(static_cast<int>(s), static_cast<int>(s),
                                                                     squish::kDxt1)),
                  0);
    int32_t written = 0;
    Gfx_CompressDxt1(&texture, ours.data(), &written);
    if (written != static_cast<int32_t>(ours.size()) || theirs.size() != ours.size()) std::abort();
  }
};

void BM_CompressDxt1(benchmark::State& state) {
  static IMAGE image(bench_ratio::Smoke() ? 64 : 1024);
  bench_ratio::Alternate(state, {{"ours",
                                  [] {
                                    Gfx_CompressDxt1(&image.texture, image.ours.data(), nullptr);
                                    benchmark::DoNotOptimize(image.ours.data());
                                  }},
                                 {"squish", [] {
                                    squish::CompressImage(image.rgba.data(), static_cast<int>(image.size),
                                                          static_cast<int>(image.size), image.theirs.data(),
                                                          squish::kDxt1 | squish::kColourRangeFit);
                                    benchmark::DoNotOptimize(image.theirs.data());
                                  }}});
}
BENCHMARK(BM_CompressDxt1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Debian's libsquish spreads an image's blocks over OpenMP threads; the
  // compression here runs on one. The thread count is read as the OpenMP
  // runtime loads, so the comparison runs again with one thread set.
  if (!std::getenv("OMP_NUM_THREADS")) {
    setenv("OMP_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);
  }
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to libsquish's range fit on one thread (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.2f ms and %.2f ms an image", reporter.PassTime("BM_CompressDxt1", "ours") / 1e6,
                reporter.PassTime("BM_CompressDxt1", "squish") / 1e6);
  bench_ratio::PrintRatio(reporter, "Gfx_CompressDxt1 vs squish::CompressImage (kDxt1 | kColourRangeFit), 1024 x 1024",
                          "BM_CompressDxt1", "ours", "squish", bench_ratio::RATIO_TIME, "<= 1.0", note);
  benchmark::Shutdown();
  return 0;
}
