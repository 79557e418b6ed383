// The small league's player rows for the benchmarks that start a match:
// rows 0..n-1 play at home and n..2n-1 away, copied out of the roster
// writer's tables as the match session copies them (no references into the
// blob they left behind). Stops the run when the league is too small.
// SmallLeagueTeams keeps such rows of its own and gives the in-match teams
// that name them.
#pragma once
#include <cstdlib>
#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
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

inline std::vector<PLAYERDATA> (&OwnRows())[2] {
  static std::vector<PLAYERDATA> rows[2];
  return rows;
}

inline PLAYERDATA* NextOwnRow(const PLAYERDATA* p, int side) {
  std::vector<PLAYERDATA>& r = OwnRows()[side];
  if (p < r.data() || p >= r.data() + r.size()) return nullptr;
  const size_t i = static_cast<size_t>(p - r.data()) + 1;
  return i < r.size() ? &r[i] : nullptr;
}

// The in-match teams over the small league's rows, side_rows a side.
inline GAMEPLAY_MATCH_TEAMS SmallLeagueTeams(int side_rows) {
  CopySmallLeague(OwnRows(), side_rows);
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return &OwnRows()[0][0]; };
  t.home_next = [](const PLAYERDATA* p) { return NextOwnRow(p, 0); };
  t.away_first = [] { return &OwnRows()[1][0]; };
  t.away_next = [](const PLAYERDATA* p) { return NextOwnRow(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) -> int32_t {
    for (int side = 0; side < 2; ++side) {
      const std::vector<PLAYERDATA>& r = OwnRows()[side];
      if (p >= r.data() && p < r.data() + r.size()) return static_cast<int32_t>(p - r.data());
    }
    return -1;
  };
  return t;
}

// The two in-match teams of those rows (side_rows each, the team rows
// counting as many players), installed for the game start
// (Player_SetMatchTeams). The rows live until the next call.
inline void InstallSmallLeagueTeams(int side_rows) {
  static TEAMDATA teams[2];
  GAMEPLAY_MATCH_TEAMS t = SmallLeagueTeams(side_rows);
  for (int side = 0; side < 2; ++side) {
    teams[side] = TEAMDATA{};
    teams[side].player_count = side_rows;
  }
  t.home_team = [] { return &teams[0]; };
  t.away_team = [] { return &teams[1]; };
  Player_SetMatchTeams(&t);
}

}  // namespace bench_rows
