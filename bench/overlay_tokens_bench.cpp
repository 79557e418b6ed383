// The scorebug's tokens: the clock digit by digit, the shot clock, the
// period and both scores expanded through the overlay key switch 10,000
// times, against snprintf of the same digits into the same buffers. The
// clock runs down a tenth each pass, so both sides write minutes and
// seconds; the texts come from the default text package.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/overlay/text/overlay_text_parameters.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"

namespace {

namespace K = overlay_keys;
constexpr int kExpansions = 10000;
constexpr uint32_t kKeys[] = {K::kMinuteTens, K::kMinuteUnits, K::kColon,     K::kSecondTens,
                              K::kSecondUnits, K::kShotClock,   K::kQuarter,   K::kTeamOneScore,
                              K::kTeamTwoScore};
constexpr int kParts = sizeof kKeys / sizeof kKeys[0];

struct WORLD {
  float clock = 703.2f;
} world;

struct FIXTURE {
  char16_t out[kParts][32] = {};
  char narrow[kParts][32] = {};
  int32_t lengths = 0;
  FIXTURE() {
    std::vector<uint8_t> table;
    if (!LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table)) std::abort();
    static std::vector<uint8_t> kept;
    kept = table;
    if (!Util_GetLocalize().BindTable(kept.data(), static_cast<uint32_t>(kept.size()))) std::abort();
    OVERLAY_TOKEN_SERVICES s;
    s.Rules_GetGameClock = [] { return world.clock; };
    s.Rules_GetShotClock = [] { return 14.2f; };
    s.Rules_GetCurrentPeriod = [] { return 2; };
    s.GameType_GetCurrentStateId = [] { return 0; };
    s.GameType_TestRuleBit = [](int32_t, int32_t) { return 1; };
    s.GameMode_GetPlayType = [] { return 0; };
    s.GameMode_GetPlayTypeOption = [] { return 0; };
    s.GameMode_GetLocalOptionC = [] { return 0; };
    s.CourtEval_IsDrillOptionOn = [] { return 0; };
    s.CourtEval_IsDrillFlagSet = [](uint32_t) { return 0; };
    s.Rules_IsPeriodOver = [] { return 0; };
    s.Overlay_GetDisplayedScore = [](int32_t one) { return one ? 87 : 92; };
    Overlay_SetTokenServices(&s);
  }
};
FIXTURE& Fixture() {
  static FIXTURE f;
  return f;
}

void Expand() {
  FIXTURE& f = Fixture();
  int32_t n = 0;
  for (int i = 0; i < kExpansions; i += kParts) {
    world.clock = 703.2f - 0.1f * static_cast<float>(i % 4000);
    for (int k = 0; k < kParts; ++k) {
      KZSTRINGBUFFER pipe(f.out[k], 32);
      const char16_t* rest = u"}";
      Overlay_ExpandTextParameter(kKeys[k], &pipe, &rest, nullptr);
      n += pipe.Length();
    }
  }
  f.lengths = n;
  benchmark::DoNotOptimize(f.out);
}

// The reference: the same parts formed by hand and printed with snprintf.
void Snprintf() {
  FIXTURE& f = Fixture();
  int32_t n = 0;
  for (int i = 0; i < kExpansions; i += kParts) {
    world.clock = 703.2f - 0.1f * static_cast<float>(i % 4000);
    const int32_t s = static_cast<int32_t>(world.clock);
    const int32_t parts[kParts] = {s / 600, s / 60 % 10, -1, s % 60 / 10, s % 60 % 10, 15, 2, 87, 92};
    for (int k = 0; k < kParts; ++k)
      n += std::snprintf(f.narrow[k], 32, parts[k] < 0 ? ":" : "%d", static_cast<int>(parts[k]));
  }
  f.lengths = n;
  benchmark::DoNotOptimize(f.narrow);
}

void BM_OverlayTokens(benchmark::State& state) {
  Fixture();
  bench_ratio::Alternate(state, {{"tokens", &Expand}, {"snprintf", &Snprintf}});
}
BENCHMARK(BM_OverlayTokens);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio of the scorebug's overlay tokens to snprintf of the same digits (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "%.1f us and %.1f us for %d expansions",
                reporter.PassTime("BM_OverlayTokens", "tokens") / 1000,
                reporter.PassTime("BM_OverlayTokens", "snprintf") / 1000, kExpansions);
  bench_ratio::PrintRatio(reporter, "clock, shot clock, period and score tokens vs snprintf", "BM_OverlayTokens",
                          "tokens", "snprintf", bench_ratio::RATIO_TIME, "<= 2.0", note);
  benchmark::Shutdown();
  return 0;
}
