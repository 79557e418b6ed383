// Overall ratings: RosterRecord_GetOverallRating over every player of the
// default league against a plain loop that reads all 151 fields through
// RosterRecord_GetFieldByIndex and weights them at the player's position,
// both sides alternated on the same installed roster.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/bench_league.h"
#include "bench/bench_ratio.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tools/roster/roster_writer.h"

namespace rating_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

struct SETUP {
  std::vector<const PLAYERDATA*> players;

  SETUP() {
    bench_league::InstallDefault();
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) players.push_back(RosterData_GetPlayer(i));
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

int32_t PlainLoop(const PLAYERDATA* p) {
  const int32_t pos = RosterRecord_GetPrimaryPosition(p);
  float sum = 0.0f;
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i)
    sum += RATING_POSITION_WEIGHTS.weights[i][pos] * static_cast<float>(RosterRecord_GetFieldByIndex(p, i));
  return static_cast<int32_t>(sum);
}

void BM_OverallRating(benchmark::State& state) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"overall",
                                  [&s] {
                                    for (const PLAYERDATA* p : s.players)
                                      benchmark::DoNotOptimize(RosterRecord_GetOverallRating(p));
                                  }},
                                 {"fields", [&s] {
                                    for (const PLAYERDATA* p : s.players) benchmark::DoNotOptimize(PlainLoop(p));
                                  }}});
}
BENCHMARK(BM_OverallRating);

}  // namespace rating_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_SPEED;
  rating_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratio to reading and weighting all 151 fields (above 1 is faster):");
  PrintRatio(reporter, "RosterRecord_GetOverallRating / 151 x GetFieldByIndex", "BM_OverallRating", "overall", "fields",
             RATIO_SPEED, ">= 1.5");
  benchmark::Shutdown();
  return 0;
}
