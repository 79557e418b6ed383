#include "stats/matchup/matchup_counters.h"

#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"
#include "stats/window/window_stats.h"

namespace matchup_counters_local {

MATCHUP_COUNTERS table = {};

// The defender the newest shoot event of the current possession names.
GAME_ACTOR* ShotDefender() {
  const STATS_HISTORY_SERVICES& h = Stats_GetHistoryServices();
  if (!h.newest || !h.possession_of || !h.last_of_possession || !h.part) return nullptr;
  const DIRECTOR_EVENT* newest = h.newest();
  if (!newest) return nullptr;
  const DIRECTOR_EVENT* shoot = h.last_of_possession(STATS_EVENT_SHOOT, h.possession_of(newest));
  const void* part = shoot ? h.part(shoot, 1) : nullptr;
  if (!part) return nullptr;
  uint32_t word;
  std::memcpy(&word, static_cast<const uint8_t*>(part) + 4, 4);
  const PLAYERDATA* defender = static_cast<const PLAYERDATA*>(Window_FromOffset(word));
  return defender ? Player_FindActorOfPlayer(defender) : nullptr;
}

void Count(GAME_ACTOR* shooter, int32_t counter, int32_t amount) {
  if (int32_t* c = Stats_FindMatchupCounters(shooter, ShotDefender())) c[counter] += amount;
}

int32_t Read(const PLAYERDATA* a, const PLAYERDATA* b, int32_t counter) {
  if (!a || !b) return 0;
  const int32_t* c = Stats_FindMatchupCounters(Player_FindActorOfPlayer(a), Player_FindActorOfPlayer(b));
  return c ? c[counter] : 0;
}

}  // namespace matchup_counters_local

namespace MCTL = matchup_counters_local;

void Stats_InitMatchupCounters() {
  MCTL::table = MATCHUP_COUNTERS{};
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  if (!home || !away) return;
  int32_t r = 0;
  for (GAME_ACTOR* h = home->first_player; h && r < STATS_MATCHUP_SIDE; h = Actor_GetNextTeammate(h), ++r) {
    int32_t c = 0;
    for (GAME_ACTOR* a = away->first_player; a && c < STATS_MATCHUP_SIDE; a = Actor_GetNextTeammate(a), ++c) {
      MATCHUP_ENTRY& e = MCTL::table.entries[r + STATS_MATCHUP_SIDE * c];
      e.home = h;
      e.away = a;
    }
  }
}

void Stats_ClearMatchupCounters() { MCTL::table = MATCHUP_COUNTERS{}; }

int32_t* Stats_FindMatchupCounters(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return nullptr;
  const bool a_home = a->team && a->team == Player_GetTeamGameRecord(0);
  const GAME_ACTOR* row_player = a_home ? a : b;
  const GAME_ACTOR* column_player = a_home ? b : a;
  int32_t row = -1;
  for (int32_t r = 0; r < STATS_MATCHUP_SIDE && row < 0; ++r)
    if (MCTL::table.entries[r].home == row_player) row = r;
  if (row < 0) return nullptr;
  for (int32_t c = 0; c < STATS_MATCHUP_SIDE; ++c) {
    MATCHUP_ENTRY& e = MCTL::table.entries[row + STATS_MATCHUP_SIDE * c];
    if (e.away == column_player) return a_home ? e.home_counts : e.away_counts;
  }
  return nullptr;
}

void Stats_CountMatchupShot(GAME_ACTOR* shooter) { MCTL::Count(shooter, 0, 1); }
void Stats_CountMatchupMake(GAME_ACTOR* shooter) { MCTL::Count(shooter, 1, 1); }
void Stats_AddMatchupPoints(int32_t points, GAME_ACTOR* shooter) { MCTL::Count(shooter, 2, points); }

int32_t Stats_GetMatchupShots(const PLAYERDATA* a, const PLAYERDATA* b) { return MCTL::Read(a, b, 0); }
int32_t Stats_GetMatchupMakes(const PLAYERDATA* a, const PLAYERDATA* b) { return MCTL::Read(a, b, 1); }
int32_t Stats_GetMatchupPoints(const PLAYERDATA* a, const PLAYERDATA* b) { return MCTL::Read(a, b, 2); }
