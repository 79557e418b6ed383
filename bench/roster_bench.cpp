// The roster blob: validate + fix-up + undo of the default league against
// one memcpy of the blob (the copy every bind, load and snapshot makes),
// and the player look-up by id against a linear scan of the player table,
// both sides alternated on the same data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_league.h"
#include "bench/bench_ratio.h"
#include "league/records/player_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tools/roster/roster_writer.h"

namespace roster_bench {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

// Both benchmarks share one instance of this data. The look-ups read the installed league through
// the roster calls, while blob and copy serve only as source and destination of the reference
// memcpy.
struct SETUP {
  std::vector<uint8_t> copy = std::vector<uint8_t>(ROSTERDATA_SIZE);
  std::vector<uint8_t> blob;
  std::vector<int32_t> ids;

  SETUP() {
    // The league must be installed before the loop below, which reads the player count and ids
    // through the roster calls.
    blob = bench_league::InstallDefault();
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) ids.push_back(RosterData_GetPlayer(i)->unique_id);
    // The fixed seed repeats the same order on every run, and shuffling keeps the look-ups from
    // walking the table in sequence.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(11));
  }
};

SETUP& Setup() {
  // Built on the first call and never deleted, so no destructor runs at exit. The benchmarks call
  // this before Alternate, which keeps the building out of the timed lambdas.
  static SETUP* setup = new SETUP();
  return *setup;
}

void BM_FixUp(benchmark::State& state) {
  SETUP& s = Setup();
  ROSTERDATA* roster = RosterData_GetInstalled();
  bench_ratio::Alternate(state, {{"roster",
                                  [roster] {
                                    // Undo comes first because the roster is already fixed up
                                    // between passes. Each pass ends with the pointers fixed up
                                    // again, ready for the next one.
                                    if (!RosterData_UnfixPointers(roster) || !RosterData_FixUpPointers(roster))
                                      std::abort();
                                  }},
                                 {"memcpy", [&s] {
                                    std::memcpy(s.copy.data(), s.blob.data(), ROSTERDATA_SIZE);
                                    // Makes the compiler assume the copied bytes are read, so it
                                    // can't drop the memcpy.
                                    benchmark::ClobberMemory();
                                  }}});
}
BENCHMARK(BM_FixUp);

// Returns the first match, or nullptr after a full pass. With distinct ids, looking up every
// player of a four-player table costs 1+2+3+4 = 10 comparisons.
PLAYERDATA* Scan(int32_t id) {
  const int32_t count = RosterData_GetPlayerCount();
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (p->unique_id == id) return p;
  }
  return nullptr;
}

void BM_FindPlayerById(benchmark::State& state) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"cached",
                                  [&s] {
                                    for (int32_t id : s.ids) benchmark::DoNotOptimize(RosterData_FindPlayerById(id));
                                  }},
                                 {"scan", [&s] {
                                    for (int32_t id : s.ids) benchmark::DoNotOptimize(Scan(id));
                                  }}});
}
BENCHMARK(BM_FindPlayerById);

}  // namespace roster_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_SPEED;
  using bench_ratio::RATIO_TIME;
  roster_bench::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to one memcpy of the blob (below 1 is faster):");
  // The benchmark name and both labels must match those registered above. The byte count is plain
  // text and doesn't follow ROSTERDATA_SIZE.
  PrintRatio(reporter, "validate + fix-up + undo / memcpy 2,227,200 bytes", "BM_FixUp", "roster", "memcpy",
             RATIO_TIME, "<= 1.0");
  bench_ratio::PrintHeading("Speed ratio to a linear scan (above 1 is faster):");
  PrintRatio(reporter, "RosterData_FindPlayerById / linear scan", "BM_FindPlayerById", "cached", "scan", RATIO_SPEED,
             ">= 10");
  benchmark::Shutdown();
  return 0;
}
