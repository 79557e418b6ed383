// Date search in a full season: RosterData_FindGameIndexForDate over a
// 1952-game list against a linear scan for the same lower bound, both sides
// alternated on the same list and the same probe keys (every game's key and
// the minute before it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/bench_ratio.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"

namespace schedule_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

struct SETUP {
  SCHEDULE* schedule;
  std::vector<uint32_t> probes;

  SETUP() {
    schedule = RosterData_AllocSchedule(nullptr, SCHEDULE_DEFAULT_CAPACITIES);
    if (!schedule) std::abort();
    // Eight games a day at four tip-off times, from 1 October on.
    uint32_t day = RosterData_MakeDate(2011, 9, 1, 0, 0);
    for (int32_t i = 0; i < SCHEDULE_MAX_GAMES; ++i) {
      if (i && i % 8 == 0) day = RosterData_NextDay(day);
      uint32_t date = day;
      RosterData_SetDateTime(&date, 19 + (i % 8) / 2, 0);
      if (!RosterData_InsertGame(schedule, date)) std::abort();
    }
    for (int32_t i = 0; i < SCHEDULE_MAX_GAMES; ++i) {
      probes.push_back(schedule->list.games[i].key);
      probes.push_back(schedule->list.games[i].key - 32);
    }
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

int32_t LinearScan(const SCHEDULE_GAME_LIST* list, uint32_t key) {
  int32_t i = 0;
  while (i < list->count && list->games[i].key < key) ++i;
  return i;
}

void BM_FindGameIndexForDate(benchmark::State& state) {
  SETUP& s = Setup();
  const SCHEDULE_GAME_LIST* list = &s.schedule->list;
  bench_ratio::Alternate(state, {{"search",
                                  [&] {
                                    for (uint32_t key : s.probes)
                                      benchmark::DoNotOptimize(RosterData_FindGameIndexForDate(list, key));
                                  }},
                                 {"scan", [&] {
                                    for (uint32_t key : s.probes) benchmark::DoNotOptimize(LinearScan(list, key));
                                  }}});
}
BENCHMARK(BM_FindGameIndexForDate);

}  // namespace schedule_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_SPEED;
  schedule_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratio to a linear scan of the game list (above 1 is faster):");
  PrintRatio(reporter, "RosterData_FindGameIndexForDate / linear scan, 1952 games", "BM_FindGameIndexForDate",
             "search", "scan", RATIO_SPEED, ">= 10");
  benchmark::Shutdown();
  return 0;
}
