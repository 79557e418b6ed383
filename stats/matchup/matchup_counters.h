// The matchup counters of the match in progress: for every pair of
// opposing players, the shot attempts, made shots and points of each
// against the other as his defender. The defender is the one the newest
// shoot event of the current possession names (the window stats' history
// services). Filled at match start from both team records' player lists
// (twelve a side at most), cleared at match end and restart; counts only
// grow. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t STATS_MATCHUP_SIDE = 12;

struct MATCHUP_ENTRY {
  GAME_ACTOR* home;
  GAME_ACTOR* away;
  int32_t home_counts[3];  // the home player's attempts, makes, points against the away one
  int32_t away_counts[3];
};
// Entry (r, c) is number r + 12 c: rows the home players, columns the away.
struct MATCHUP_COUNTERS {
  MATCHUP_ENTRY entries[STATS_MATCHUP_SIDE * STATS_MATCHUP_SIDE];
};

void Stats_InitMatchupCounters();
void Stats_ClearMatchupCounters();
// a's three counters against b; null when either is null or the pair has
// no entry.
int32_t* Stats_FindMatchupCounters(const GAME_ACTOR* a, const GAME_ACTOR* b);
void Stats_CountMatchupShot(GAME_ACTOR* shooter);
void Stats_CountMatchupMake(GAME_ACTOR* shooter);
void Stats_AddMatchupPoints(int32_t points, GAME_ACTOR* shooter);
// a's counts against b (0 without an entry).
int32_t Stats_GetMatchupShots(const PLAYERDATA* a, const PLAYERDATA* b);
int32_t Stats_GetMatchupMakes(const PLAYERDATA* a, const PLAYERDATA* b);
int32_t Stats_GetMatchupPoints(const PLAYERDATA* a, const PLAYERDATA* b);
