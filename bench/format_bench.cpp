// Formatter speed against the C library's snprintf and libfmt, measured in
// the same run. Each benchmark alternates batches of our call and the
// reference's on the same values; the median ratio ours / reference (below 1
// is faster) is printed after the run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_ratio.h"
#include "engine/text/format.h"
#include "engine/text/format_braces.h"

#if __has_include(<fmt/format.h>)
#include <fmt/format.h>
#define KZ_HAVE_FMT 1
#endif

namespace format_bench {

constexpr int kBatch = 1024;

// A pass is kBatch calls; each side walks the same values, one batch further
// every pass.
template <typename OURS, typename REFERENCE>
void Compare(benchmark::State& state, OURS ours, REFERENCE reference) {
  int ours_seed = 0, reference_seed = 0;
  bench_ratio::Alternate(state, {{"ours", [&] {
                                    for (int i = 0; i < kBatch; ++i) ours(ours_seed + i);
                                    ours_seed += 7919;
                                  }},
                                 {"reference", [&] {
                                    for (int i = 0; i < kBatch; ++i) reference(reference_seed + i);
                                    reference_seed += 7919;
                                  }}});
}

char g_narrow[256];
char16_t g_wide[256];
const char* const kName = "Harrison";

float FloatOf(int i) { return static_cast<float>(i % 100000) * 0.0137f; }

}  // namespace format_bench

using namespace format_bench;

static void BM_IntTextFloat_vs_snprintf(benchmark::State& state) {
  Compare(
      state,
      [](int i) {
        Util_FormatNarrow(g_narrow, 256, "%d %s %5.2f", i, kName, FloatOf(i));
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        snprintf(g_narrow, 256, "%d %s %5.2f", i, kName, static_cast<double>(FloatOf(i)));
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_IntTextFloat_vs_snprintf);

static void BM_Int_vs_snprintf(benchmark::State& state) {
  Compare(
      state,
      [](int i) {
        Util_FormatNarrow(g_narrow, 256, "%d", i * 977);
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        snprintf(g_narrow, 256, "%d", i * 977);
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_Int_vs_snprintf);

static void BM_Text_vs_snprintf(benchmark::State& state) {
  static const char* const names[4] = {"Harrison", "O'Neal", "Abdul-Jabbar", "Bird"};
  Compare(
      state,
      [](int i) {
        Util_FormatNarrow(g_narrow, 256, "%s", names[i & 3]);
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        snprintf(g_narrow, 256, "%s", names[i & 3]);
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_Text_vs_snprintf);

#define KZ_HEX16 "%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x"
static void BM_SixteenHex_vs_snprintf(benchmark::State& state) {
  static uint32_t bytes[16];
  Compare(
      state,
      [](int i) {
        for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint32_t>(i * 31 + k * 17) & 0xFF;
        Util_FormatNarrow(g_narrow, 256, KZ_HEX16, bytes[0], bytes[1], bytes[2], bytes[3],
                          bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                          bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint32_t>(i * 31 + k * 17) & 0xFF;
        snprintf(g_narrow, 256, KZ_HEX16, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                 bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11],
                 bytes[12], bytes[13], bytes[14], bytes[15]);
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_SixteenHex_vs_snprintf);

static void BM_Float_vs_snprintf(benchmark::State& state) {
  Compare(
      state,
      [](int i) {
        Util_FormatNarrow(g_narrow, 256, "%5.2f", FloatOf(i));
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        snprintf(g_narrow, 256, "%5.2f", static_cast<double>(FloatOf(i)));
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_Float_vs_snprintf);

#ifdef KZ_HAVE_FMT
static void BM_Composite_vs_fmt(benchmark::State& state) {
  Compare(
      state,
      [](int i) {
        Util_FormatBracesNarrow(g_narrow, 256, u"{0} {1} {2:F2}", i, kName, FloatOf(i));
        benchmark::DoNotOptimize(g_narrow);
      },
      [](int i) {
        auto r = fmt::format_to_n(g_narrow, 255, fmt::runtime("{} {} {:.2f}"), i, kName,
                                  FloatOf(i));
        *r.out = 0;
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_Composite_vs_fmt);
#endif

static void BM_Wide_vs_Narrow(benchmark::State& state) {
  Compare(
      state,
      [](int i) {
        Util_Format(g_wide, 256, u"%d %s %5.2f", i, u"Harrison", FloatOf(i));
        benchmark::DoNotOptimize(g_wide);
      },
      [](int i) {
        Util_FormatNarrow(g_narrow, 256, "%d %s %5.2f", i, kName, FloatOf(i));
        benchmark::DoNotOptimize(g_narrow);
      });
}
BENCHMARK(BM_Wide_vs_Narrow);

int main(int argc, char** argv) {
  using bench_ratio::PrintRatio;
  using bench_ratio::RATIO_TIME;
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  const struct {
    const char* what;
    const char* benchmark;
  } rows[] = {
      {"Util_FormatNarrow \"%d %s %5.2f\" / snprintf", "BM_IntTextFloat_vs_snprintf"},
      {"Util_FormatNarrow \"%d\" / snprintf", "BM_Int_vs_snprintf"},
      {"Util_FormatNarrow \"%s\" / snprintf", "BM_Text_vs_snprintf"},
      {"Util_FormatNarrow sixteen \"%02x\" / snprintf", "BM_SixteenHex_vs_snprintf"},
      {"Util_FormatNarrow \"%5.2f\" / snprintf", "BM_Float_vs_snprintf"},
      {"Util_FormatBracesNarrow \"{0} {1} {2:F2}\" / fmt::format_to_n", "BM_Composite_vs_fmt"},
      {"Util_Format (UTF-16) / Util_FormatNarrow", "BM_Wide_vs_Narrow"},
  };
  for (const auto& r : rows) PrintRatio(reporter, r.what, r.benchmark, "ours", "reference", RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
