/*
 * Decides whether a player has enough behind him to be ranked by a stat, and answers smaller stat
 * lookups about event windows, finals games, game filters, staff stats and a team's leaders.
 * Stats_IsPlayerRankable reads the team's games n and a length factor m, derives a games minimum
 * and a qualifier minimum from them, and lets the stat's group say how the two tests combine. The
 * event and playoff lookups go through one shared services record, so they find nothing until it
 * is set.
 */
#include "stats/ranking/stat_ranking.h"

#include "league/game_mode/state/league_header.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/history/player_stats.h"
#include "league/schedule/schedule.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace stat_ranking_local {

// Starts with empty entries, so each one is tested before it is called.
STATS_PRESENTATION_SERVICES services = {};

enum GROUP { ALWAYS, GAMES_OR_TOTAL, TOTAL, GAMES_AND_TOTAL };

GROUP GroupOf(int32_t id) {
  switch (id) {
    case 1: case 3: case 7: case 13: case 14: case 15: case 16: case 18: case 55: case 108: case 114: case 117:
    case 119: case 120: case 121: case 122: case 123: case 125: case 157: case 159: case 161: case 174:
      return GAMES_OR_TOTAL;
    case 109: case 110: case 112: case 155: case 170: case 171:
      return TOTAL;
    case 136: case 143: case 154: case 165: case 166: case 169:
      return GAMES_AND_TOTAL;
    default:
      return ALWAYS;
  }
}

// The ids of GAMES_AND_TOTAL plus 171, which is in TOTAL and so is not held to its games minimum.
bool PerMinute(int32_t id) {
  return id == 136 || id == 143 || id == 154 || id == 165 || id == 166 || id == 169 || id == 171;
}

// The qualifier stat of a ranked stat and its minimum at n team games (all
// divisions truncate); 0 for a stat without one.
int32_t Qualifier(int32_t id, int32_t n, float m, float* minimum) {
  // The integer arguments have already truncated their divisions when they become a double. For n
  // = 82 the case of stat 3 gives 328 - (82 + 4) / 3 = 300, and the case of stat 7 gives 82 - 81 /
  // 3 = 55.
  auto set = [minimum](double v) { *minimum = static_cast<float>(v); };
  switch (id) {
    case 1: case 110: case 159:
      set(n + 1 + (n + (n - 2) / 25) / 2);
      return 1;
    case 3: case 109: case 155: case 157: case 170:
      set(4 * n - (n + n / 20) / 3);
      return 3;
    case 7: case 112: case 161:
      set(n - (n - 1) / 3);
      return 7;
    case 13: case 14: case 108: case 119: case 120: case 121:
      set(10 * n - n / 4);
      return 108;
    case 15: case 122:
      set(n + 1 + (n + (n - 2) / 25) / 2);
      return 15;
    case 16: case 123:
      set(n + 1 + (n + (n - 5) / 19) / 5);
      return 16;
    case 18: case 117:
      set(5 * n - (n + (n - 8) / 23) / 8);
      return 18;
    case 55: case 114:
      set(17 * n + 1 + (n - n / 57 - 1) / 14);
      return 55;
    case 125: case 174:
      set(Stats_SaturateToInt(static_cast<double>(25 * n - (n + n / 5) / 2) * m));
      return 72;
    // With n = 82 the minimum is 1230 at m = 1 and 615 at m = 0.5.
    case 136: case 143: case 154: case 165: case 166: case 169: case 171:
      set(Stats_SaturateToInt(static_cast<double>(15 * n) * m));
      return 72;
    default:
      *minimum = 0.0f;
      return 0;
  }
}

constexpr int32_t kFinalsMode = 8;
constexpr int32_t kFinalsRound = 4;

// Without the service each game counts as round 0, so the finals iterators find nothing.
int32_t Round(const SCHEDULE_GAME* game) { return services.playoff_round ? services.playoff_round(game) : 0; }

}  // namespace stat_ranking_local

namespace SRK = stat_ranking_local;

// The record is copied, so the caller need not keep it; null restores the empty entries. The
// parameter hides the variable of the same name, hence the qualified SRK::services.
void Stats_SetPresentationServices(const STATS_PRESENTATION_SERVICES* services) {
  SRK::services = services ? *services : STATS_PRESENTATION_SERVICES{};
}
const STATS_PRESENTATION_SERVICES& Stats_GetPresentationServices() { return SRK::services; }

// For n = 82 the second form gives 82 - (82 + 75 / 27) / 7 = 82 - 84 / 7 = 70.
int32_t Stats_GetQualifyingGames(int32_t stat_id, int32_t n) {
  if (SRK::PerMinute(stat_id)) return Stats_SaturateToInt(0.6 * n);
  return n - (n + (n - 7) / 27) / 7;
}

float Stats_GetQualifierMinimum(const PLAYERDATA* player, int32_t stat_id, float* out_value, int32_t n, int32_t scope,
                                float m) {
  float minimum = 0.0f;
  const int32_t qualifier = SRK::Qualifier(stat_id, n, m, &minimum);
  *out_value = qualifier ? Stats_GetPlayerValue(player, qualifier, scope, 0) : 0.0f;
  return minimum;
}

int32_t Stats_IsPlayerRankable(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  // The unsigned casts turn negative ids and scopes into large numbers, so one comparison checks
  // both ends of the range.
  if (!player || !team || static_cast<uint32_t>(stat_id) >= static_cast<uint32_t>(STATS_ID_COUNT) ||
      static_cast<uint32_t>(scope) >= static_cast<uint32_t>(STATS_SCOPE_COUNT))
    return 0;
  // Depends on the order of the value types: those up to two decimals pass here, before any games
  // are looked at.
  if (Stats_GetValueType(stat_id) <= STATS_VALUE_TWO_DECIMALS) return 1;
  const float games = Stats_GetPlayerValue(player, STAT_GAMES_PLAYED, scope, 0);
  // A fixed limit that ignores the team's games: 30 games fail, 31 pass.
  if (scope == 24) return games > 30.0f ? 1 : 0;
  // Only the team's side may move to scope 21; the player's games and qualifier are still read in
  // the requested scope.
  const int32_t team_scope = GameMode_GetSeasonPhase() == 14 && RosterData_GetSeasonStatPart() == 0 ? 21 : scope;
  const int32_t n = Stats_SaturateToInt(Stats_GetTeamValue(team, STAT_GAMES_PLAYED, team_scope, 0));
  // Also keeps the division by n below from dividing by zero.
  if (n <= 0) return 0;
  // The last factor is 1/48, so a team with 48 of stat 72 per game gets m = 1 and one with 24 gets
  // m = 0.5.
  const float m = Stats_GetTeamValue(team, 72, team_scope, 0) / static_cast<float>(n) * 0.020833334f;
  const int32_t q = Stats_GetQualifyingGames(stat_id, n);
  float value = 0.0f;
  const float minimum = Stats_GetQualifierMinimum(player, stat_id, &value, n, scope, m);
  // Both limits are inclusive. A stat without a qualifier has value 0 and minimum 0, so its total
  // test passes.
  const bool enough_games = games >= static_cast<float>(q), enough_total = value >= minimum;
  switch (SRK::GroupOf(stat_id)) {
    case SRK::GAMES_OR_TOTAL: return enough_games || enough_total ? 1 : 0;
    case SRK::TOTAL: return enough_total ? 1 : 0;
    case SRK::GAMES_AND_TOTAL: return enough_games && enough_total ? 1 : 0;
    default: return 1;
  }
}

// A nonzero since measures from the event to now, zero from time 0 up to the event. No event or a
// missing service gives 0.
float Stats_GetWindowSinceEvent(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t since,
                                int32_t selector) {
  const STATS_PRESENTATION_SERVICES& s = SRK::services;
  float stamp = 0.0f;
  if (!s.find_player_event || !s.find_player_event(player, selector, &stamp)) return 0.0f;
  if (!s.team_window_value_between) return 0.0f;
  const float now = s.event_clock ? s.event_clock() : 0.0f;
  return since ? s.team_window_value_between(team, stat_id, stamp, now) : s.team_window_value_between(team, stat_id, 0.0f, stamp);
}

SCHEDULE_GAME* Stats_FirstFinalsGame(const TEAMDATA* team, int32_t mode) {
  if (mode != SRK::kFinalsMode || !team) return nullptr;
  for (SCHEDULE_GAME* g = RosterData_GetFirstGameOfTeam(team); g; g = RosterData_GetNextGameOfTeam(g, team))
    if (RosterData_IsGameKind3(g) && SRK::Round(g) == SRK::kFinalsRound) return g;
  return nullptr;
}

// The round is tested on the game passed in; the game after it only has to be of kind 3.
SCHEDULE_GAME* Stats_NextFinalsGame(const SCHEDULE_GAME* game, int32_t mode, const TEAMDATA* team) {
  if (mode != SRK::kFinalsMode || !game || !team || SRK::Round(game) != SRK::kFinalsRound) return nullptr;
  SCHEDULE_GAME* next = RosterData_GetNextGameOfTeam(game, team);
  return next && RosterData_IsGameKind3(next) ? next : nullptr;
}

// An unknown filter lets the game through. Filters 7 and 8 reject a null game, while 3 and 4 do
// not look at the game.
int32_t Stats_GameFilter(int32_t filter, const TEAMDATA* object, const TEAMDATA* opposing, const SCHEDULE_GAME* game) {
  switch (filter) {
    case 3: return RosterRecord_GetTeamConference(opposing) == 1 ? 1 : 0;
    case 4: return RosterRecord_GetTeamConference(opposing) == 0 ? 1 : 0;
    case 7: return game && RosterData_GetGameWinner(game) == object ? 1 : 0;
    case 8: return game && RosterData_GetGameLoser(game) == object ? 1 : 0;
    default: return 1;
  }
}

// The extern declaration in the header gives this constant external linkage; without it a
// constexpr variable would be local to this source file.
constexpr std::array<int32_t, STATS_STAFF_LAST_ID - STATS_STAFF_FIRST_ID + 1> STAFF_STAT_FIELD_TABLE = [] {
  std::array<int32_t, STATS_STAFF_LAST_ID - STATS_STAFF_FIRST_ID + 1> t{};
  for (int32_t id = 208; id <= STATS_STAFF_LAST_ID; ++id) t[id - STATS_STAFF_FIRST_ID] = id - 207;
  return t;
}();

float Stats_GetStaffStat(const COACHDATA* staff, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!staff || stat_id < STATS_STAFF_FIRST_ID || stat_id > STATS_STAFF_LAST_ID) return 0.0f;
  const int32_t field = STAFF_STAT_FIELD_TABLE[stat_id - STATS_STAFF_FIRST_ID];
  if (scope == 24) return static_cast<float>(RosterData_GetCoachCareerStat(staff, field));
  // Counts seasons back: 1 for scope 21, the caller's extra for scope 23, otherwise the current
  // one. No other scope uses extra.
  const int32_t back = scope == 21 ? 1 : scope == 23 ? extra : 0;
  return static_cast<float>(RosterData_GetCoachSeasonStat(staff, back, field));
}

float Stats_ReturnSecond(float, float second) { return second; }

PLAYERDATA* Stats_FindLeadingPlayer(int32_t place, const TEAMDATA* team, int32_t scope, int32_t stat_id) {
  // Bounds both arrays; the walk stops after 32 players, and later ones take no part.
  constexpr int32_t kMaxPlayers = 32;
  if (!team || place < 1) return nullptr;
  PLAYERDATA* players[kMaxPlayers];
  float values[kMaxPlayers];
  int32_t n = 0;
  for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p && n < kMaxPlayers; p = RosterRecord_GetNextPlayer(team, p)) {
    // Insertion by value, highest first; an equal value goes after the
    // players already placed.
    const float v = Stats_GetPlayerValue(p, stat_id, scope, 0);
    int32_t at = n;
    // The strict comparison keeps ties in list order: 12, 20, 12 ends as 20, first 12, second 12.
    while (at > 0 && values[at - 1] < v) {
      players[at] = players[at - 1];
      values[at] = values[at - 1];
      --at;
    }
    players[at] = p;
    values[at] = v;
    ++n;
  }
  return place <= n ? players[place - 1] : nullptr;
}
