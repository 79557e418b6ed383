#include "stats/value/stat_by_scope.h"

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_fields.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_live.h"
#include "stats/value/stat_value.h"

namespace stat_by_scope_local {

constexpr int32_t kHistoricYearColumn = 14;
constexpr int32_t kHistoricPlayoffColumn = 15;  // the flag word after the season year
constexpr int32_t kHistoricBaseYear = 2010;
constexpr int32_t kSplitKinds[4] = {2, 3, 6, 7};  // scopes 28..31

constexpr std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> BuildFields() {
  std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> t{};
  for (auto& row : t) row = {STATS_NO_PLAYER_FIELD, STATS_NO_TEAM_FIELD};
  constexpr int8_t kRows[][3] = {{0, 0, 0},    {1, 8, 9},    {2, 9, 10},   {3, 4, 5},    {4, 5, 6},    {5, 33, 20},
                                 {6, 33, 21},  {7, 6, 7},    {8, 7, 8},    {13, 10, 11}, {14, 11, 12}, {15, 12, 13},
                                 {16, 13, 16}, {17, 14, 18}, {18, 15, 17}, {19, 16, 14}, {20, 33, 15}, {55, 17, 2},
                                 {70, 0, 22},  {71, 1, 23},  {72, 2, 19},  {73, 3, 23},  {74, 33, 0},  {75, 33, 1},
                                 {76, 33, 3},  {81, 19, 23}, {97, 18, 23}};
  for (const auto& r : kRows) t[static_cast<size_t>(r[0])] = {r[1], r[2]};
  for (int8_t id = 82; id <= 90; ++id) t[static_cast<size_t>(id)] = {static_cast<int8_t>(id - 58), STATS_NO_TEAM_FIELD};
  return t;
}

}  // namespace stat_by_scope_local

const std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> STAT_SEASON_FIELD_TABLE = stat_by_scope_local::BuildFields();

namespace stat_by_scope_local {
int32_t PlayerField(int32_t id) {
  return id >= 0 && id < STATS_SEASON_FIELD_ROWS ? STAT_SEASON_FIELD_TABLE[static_cast<size_t>(id)].player
                                                 : STATS_NO_PLAYER_FIELD;
}
int32_t TeamField(int32_t id) {
  return id >= 0 && id < STATS_SEASON_FIELD_ROWS ? STAT_SEASON_FIELD_TABLE[static_cast<size_t>(id)].team
                                                 : STATS_NO_TEAM_FIELD;
}

// A context of the record: evaluation mode (selection), start date and the
// back-off window; 0 when the evaluation fails.
float ContextValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t selection,
                   LEAGUE_DATE start, int32_t unit, int32_t count) {
  StatContext c;
  if (player) Stats_InitPlayerContext(&c, player, stat_id);
  else Stats_InitTeamContext(&c, team, stat_id);
  c.start_date = start;
  c.selection = selection;
  c.window_unit = unit;
  c.window_count = count;
  float value = 0.0f;
  return Stats_GetContextValue(&c, &value) ? value : 0.0f;
}

// The scopes both sides answer through a context (and 15..18, 0 here).
inline bool IsRangeScope(int32_t scope) { return (scope >= 12 && scope <= 18) || (scope >= 32 && scope <= 37); }
inline float SharedScope(const PLAYERDATA* player, const TEAMDATA* team, int32_t id, int32_t scope, int32_t extra) {
  // Every range is counted back from the current scheduled game: none, no value.
  if (!RosterData_GetCurrentScheduledGame()) return 0.0f;
  LEAGUE_DATE start = 0;
  switch (scope) {
    case 12:
    case 13:
      return Stats_GetRecentGamesValue(player, player ? nullptr : team, id, scope, extra);
    case 14:
      start = Stats_GetScheduleDate(0);
      return start ? ContextValue(player, team, id, 1, start, 0, 0) : 0.0f;
    case 32:
    case 33:
    case 34:
      return ContextValue(player, team, id, 3, 0, 1, scope == 32 ? 5 : scope == 33 ? 10 : 20);
    case 35:
      return ContextValue(player, team, id, 3, 0, 2, 30);
    case 36:
    case 37:
      start = scope == 36 ? GameMode_GetLeagueDate() : Stats_GetScheduleDate(2);
      if (scope == 36 && RosterData_IsValidDate(start)) start = RosterData_GetMonthStart(start);
      return RosterData_IsValidDate(start) ? ContextValue(player, team, id, 3, start, 0, 0) : 0.0f;
    default:
      return 0.0f;
  }
}

// Saves a process-wide season switch and puts it back on every path.
class SwitchGuard {
 public:
  SwitchGuard(int32_t (*get)(), void (*set)(int32_t), int32_t value) : set_(set), kept_(get()) { set(value); }
  ~SwitchGuard() { set_(kept_); }
  SwitchGuard(const SwitchGuard&) = delete;
  SwitchGuard& operator=(const SwitchGuard&) = delete;

 private:
  void (*set_)(int32_t);
  int32_t kept_;
};

int32_t HistoricSeasonShift(const PLAYERDATA* player) {
  if (!RosterRecord_ReadField(player, PLAYERDATA_HISTORIC) || GameMode_GetPlayType() != HISTORIC_PLAY_TYPE) return 0;
  const STATS_CONTEXT_SERVICES& s = Stats_GetContextServices();
  if (s.is_match_updating && s.is_match_updating()) return 0;
  const HISTORIC_MATCHUP* matchup = GameMode_GetHistoricMatchup(GameMode_GetHistoricGameIndex());
  return matchup ? kHistoricBaseYear - matchup->columns[kHistoricYearColumn] : 0;
}

// Scopes 19 and 24 add the live match (a base stat's scope-0 value) unless
// it is excluded; their stored parts equal those of 20 and 25, so only the
// live part is asked about the exclusion.
float LiveAdded(float live) { return live != 0.0f && Stats_IsLiveGameOffSeason() ? 0.0f : live; }

float SplitValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t id, int32_t scope) {
  SCHEDULE* schedule = RosterData_GetSchedule();
  if (!schedule) return 0.0f;
  const int32_t kind = kSplitKinds[scope - 28];
  if (player) {
    const PLAYER_SPLITS* block = RosterData_FindPlayerSplits(&schedule->splits, player, 0);
    return block ? RosterData_GetPlayerSplitStat(block, kind, 0, id) : 0.0f;
  }
  const TEAM_SPLITS* block = RosterData_FindTeamSplits(&schedule->splits, team, 0);
  return block ? RosterData_GetTeamSplitStat(block, kind, 0, id) : 0.0f;
}
}  // namespace stat_by_scope_local

namespace SBS = stat_by_scope_local;

float Stats_GetPlayerValueByScope(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!player) return 0.0f;
  if (scope == 22) scope = Stats_ResolveRecentSeasonScope(player, nullptr);
  if (scope >= 0 && scope <= 11) return Stats_GetLivePlayerValue(player, stat_id, scope);
  if (SBS::IsRangeScope(scope)) return SBS::SharedScope(player, nullptr, stat_id, scope, extra);
  switch (scope) {
    case 19:
    case 24:
      return Stats_GetPlayerStoredSeasonValue(player, stat_id, scope, extra) +
             SBS::LiveAdded(Stats_GetLivePlayerValue(player, stat_id, 0));
    case 20:
      return Stats_GetPlayerStoredSeasonValue(player, stat_id, 19, extra);
    case 21:
    case 23:
    case 26:
    case 27:
      return Stats_GetPlayerStoredSeasonValue(player, stat_id, scope, extra);
    case 25: {
      const int32_t field = SBS::PlayerField(stat_id);
      return field == STATS_NO_PLAYER_FIELD ? 0.0f : static_cast<float>(RosterData_GetPlayerSeasonStat(player, field));
    }
    case 28:
    case 29:
    case 30:
    case 31:
      return SBS::SplitValue(player, nullptr, stat_id, scope);
    case 38: {
      if (RosterData_HasSeasonLines()) return RosterData_GetPlayerSeasonLineStat(player, stat_id, 2);
      const LEAGUE_DATE start = Stats_GetScheduleDate(1);
      return RosterData_IsValidDate(start) ? SBS::ContextValue(player, nullptr, stat_id, 3, start, 0, 0) : 0.0f;
    }
    default:
      return 0.0f;
  }
}

float Stats_GetTeamValueByScope(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!team) return 0.0f;
  if (scope == 22) scope = Stats_ResolveRecentSeasonScope(nullptr, team);
  if (scope >= 0 && scope <= 11) return Stats_GetLiveTeamValue(team, stat_id, scope);
  if (SBS::IsRangeScope(scope)) return SBS::SharedScope(nullptr, team, stat_id, scope, extra);
  switch (scope) {
    case 19:
    case 24:
      return Stats_GetTeamStoredSeasonValue(team, stat_id, scope, extra) +
             SBS::LiveAdded(Stats_GetLiveTeamValue(team, stat_id, 0));
    case 20:
      if (RosterData_HasSeasonLines()) return RosterData_GetTeamSeasonLineStat(team, stat_id, 1);
      return static_cast<float>(RosterData_GetTeamCurrentStat(team, SBS::TeamField(stat_id)));
    case 21:
    case 23:
    case 26:
    case 27:
    case 38:
      return Stats_GetTeamStoredSeasonValue(team, stat_id, scope, extra);
    case 28:
    case 29:
    case 30:
    case 31:
      return SBS::SplitValue(nullptr, team, stat_id, scope);
    default:
      return 0.0f;
  }
}

float Stats_GetRecentGamesValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t scope,
                                int32_t extra) {
  if (scope != 12 && scope != 13) return 0.0f;
  int32_t n = scope == 12 ? 1 : extra;
  const STATS_CONTEXT_SERVICES& s = Stats_GetContextServices();
  if (!team && player && s.get_team_of_object) team = s.get_team_of_object(player);
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!team || !current) return 0.0f;
  const SCHEDULE_GAME* first = current;
  for (; n > 0; --n) {
    const SCHEDULE_GAME* previous = RosterData_GetPreviousGameOfTeam(first, team);
    if (!previous) break;
    first = previous;
  }
  const PLAYERDATA* roster = player && s.get_roster_player ? s.get_roster_player(player) : player;
  StatContext c;
  if (roster && s.get_team_of_object && s.get_team_of_object(roster)) Stats_InitPlayerContext(&c, roster, stat_id);
  else Stats_InitTeamContext(&c, team, stat_id);
  c.start_date = RosterData_GetGameDate(first);
  c.end_date = RosterData_GetGameDate(current);
  c.selection = 4;
  float value = 0.0f;
  return Stats_GetContextValue(&c, &value) ? value : 0.0f;
}

float Stats_GetPlayerStoredSeasonValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra) {
  const int32_t field = SBS::PlayerField(stat_id);
  if (!player || field == STATS_NO_PLAYER_FIELD) return 0.0f;
  if (scope == 27) {
    const SBS::SwitchGuard mode(RosterData_IsAlternateSeasonSlot, RosterData_SetAlternateSeasonSlot, 0);
    switch (GameMode_GetCareerStage()) {
      case 1:
        return Stats_GetPlayerStoredSeasonValue(player, stat_id, 26, extra);
      case 4:
        return Stats_GetPlayerStoredSeasonValue(player, stat_id, GameMode_IsPlayoffs() ? 26 : 19, extra);
      default:
        return 0.0f;
    }
  }
  if (scope == 26) {
    const SBS::SwitchGuard part(RosterData_GetSeasonStatPart, RosterData_SetSeasonStatPart, 1);
    return static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, field, 0));
  }
  if (scope == 24) return static_cast<float>(RosterData_GetPlayerSeasonStat(player, field));
  int32_t back = scope == 21 ? 1 : scope == 23 ? extra : 0;
  if (back == 0 && RosterData_HasSeasonLines()) return RosterData_GetPlayerSeasonLineStat(player, stat_id, 1);
  back += SBS::HistoricSeasonShift(player);
  return static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, field, back));
}

float Stats_GetTeamStoredSeasonValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra) {
  if (!team) return 0.0f;
  if (RosterData_HasSeasonLines()) {
    if (scope == 19 || (scope == 23 && extra <= 0)) return RosterData_GetTeamSeasonLineStat(team, stat_id, 1);
    if (scope == 38) return RosterData_GetTeamSeasonLineStat(team, stat_id, 2);
  }
  const int32_t field = SBS::TeamField(stat_id);
  if (field == STATS_NO_TEAM_FIELD) return 0.0f;
  int32_t value = 0;
  switch (scope) {
    case 19:
      value = RosterData_GetTeamCurrentStat(team, field);
      break;
    case 21:
      value = RosterData_GetTeamSeasonStatAt(team, field, 1, 0);
      break;
    case 23:
    case 38:
      if (extra < 2) value = RosterData_GetTeamSeasonStatAt(team, field, extra, scope == 38 ? 1 : 0);
      break;
    default:
      break;
  }
  return value < 0 ? 0.0f : static_cast<float>(value);
}

int32_t Stats_ResolveRecentSeasonScope(const PLAYERDATA* player, const TEAMDATA* team) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!current || RosterData_IsGameKind1(current)) return 21;
  auto games = [&](int32_t scope) {
    return player ? Stats_GetPlayerValue(player, 70, scope, 0) : Stats_GetTeamValue(team, 70, scope, 0);
  };
  if (RosterData_IsGameKind3(current)) {
    if (Stats_SaturateToInt(games(38)) >= 2) return 38;
    return GameMode_GetLeagueMode() == 2 ? 21 : 20;
  }
  const float a = games(20);
  const float b = player ? games(21) : 999.0f;
  if (a >= 5.0f) return 20;
  return b >= a ? 21 : 20;
}

int32_t Stats_IsLiveGameOffSeason() {
  if (GameMode_IsPlayoffs()) return 1;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (game && RosterData_IsGameKind3(game)) return 1;
  if (GameMode_GetPlayType() != HISTORIC_PLAY_TYPE) return 0;
  const HISTORIC_MATCHUP* matchup = GameMode_GetHistoricMatchup(GameMode_GetHistoricGameIndex());
  return matchup && matchup->columns[stat_by_scope_local::kHistoricPlayoffColumn] != 0 ? 1 : 0;
}
