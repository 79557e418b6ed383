// The small league's player rows for the benchmarks that start a match:
// rows 0..n-1 play at home and n..2n-1 away, copied out of the roster
// writer's tables as the match session copies them (no references into the
// blob they left behind). Stops the run when the league is too small.
#pragma once
#include <cstdlib>
#include <vector>

#include "league/records/player_data.h"
#include "tools/roster/roster_writer.h"

namespace bench_rows {

inline void CopySmallLeague(std::vector<PLAYERDATA> (&rows)[2], int side_rows) {
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.per_team = side_rows;
  ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  if (RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape) != 1 ||
      w.Count(ROSTER_TABLE_PLAYERS) < 2 * side_rows)
    std::abort();
  for (int side = 0; side < 2; ++side) {
    rows[side].resize(side_rows);
    for (int i = 0; i < side_rows; ++i) RosterWriter_CopyMatchPlayer(&w, side * side_rows + i, &rows[side][i]);
  }
}

}  // namespace bench_rows
