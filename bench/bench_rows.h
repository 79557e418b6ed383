// The small league's player rows for the benchmarks that start a match:
// rows 0..n-1 play at home and n..2n-1 away, copied out of the roster
// writer's tables as the match session copies them (no references into the
// blob they left behind). Stops the run when the league is too small.
#pragma once
#include <cstdlib>
#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/team_data.h"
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

// The two in-match teams of those rows (side_rows each, the team rows
// counting as many players), installed for the game start
// (Player_SetMatchTeams). The rows live until the next call.
inline void InstallSmallLeagueTeams(int side_rows) {
  static std::vector<PLAYERDATA> rows[2];
  static TEAMDATA teams[2];
  CopySmallLeague(rows, side_rows);
  for (int side = 0; side < 2; ++side) {
    teams[side] = TEAMDATA{};
    teams[side].player_count = side_rows;
  }
  auto next = [](const PLAYERDATA* p, int side) -> PLAYERDATA* {
    std::vector<PLAYERDATA>& r = rows[side];
    if (p < r.data() || p >= r.data() + r.size()) return nullptr;
    const size_t i = static_cast<size_t>(p - r.data()) + 1;
    return i < r.size() ? &r[i] : nullptr;
  };
  static PLAYERDATA* (*const next_row)(const PLAYERDATA*, int) = next;
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return &rows[0][0]; };
  t.home_next = [](const PLAYERDATA* p) { return next_row(p, 0); };
  t.away_first = [] { return &rows[1][0]; };
  t.away_next = [](const PLAYERDATA* p) { return next_row(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) -> int32_t {
    for (int side = 0; side < 2; ++side)
      if (p >= rows[side].data() && p < rows[side].data() + rows[side].size())
        return static_cast<int32_t>(p - rows[side].data());
    return -1;
  };
  t.home_team = [] { return &teams[0]; };
  t.away_team = [] { return &teams[1]; };
  Player_SetMatchTeams(&t);
}

}  // namespace bench_rows
