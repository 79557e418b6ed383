// The writer's default league installed as the roster, for benchmarks that
// read players and teams. Aborts when it cannot be written or loaded.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "league/roster/roster_data.h"
#include "tools/roster/roster_writer.h"

namespace bench_league {

// The league's stored blob, as it was installed.
inline std::vector<uint8_t> InstallDefault() {
  ROSTER_WRITER w;
  if (!RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED)) std::abort();
  std::vector<uint8_t> blob = w.Blob();
  RosterData_Init();
  if (!RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0)) std::abort();
  return blob;
}

}  // namespace bench_league
