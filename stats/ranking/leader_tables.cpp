#include "stats/ranking/leader_tables.h"

#include <cstring>

#include "engine/time/timer.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "stats/availability/stat_availability.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/stat_ranking.h"
#include "stats/value/stat_league.h"
#include "stats/value/stat_value.h"

namespace leader_tables_local {

STAT_RANKING_TABLE tables[STATS_RANKING_TABLE_COUNT];
STAT_RANKING_DRIVER driver = {};
STATS_LEADER_SERVICES services = {};

constexpr int32_t kIndexBits = 12;
constexpr int32_t kIndexMask = (1 << kIndexBits) - 1;
constexpr int32_t kPackedMax = (1 << 19) - 1, kPackedMin = -(1 << 19);
constexpr int32_t kBlockedWorkLimit = 500;
constexpr int32_t kUnattachedSkipFirst = 3, kUnattachedSkipLast = 6;
constexpr int32_t kSlotCost[STATS_RANKING_SLOT_COUNT] = {1, 1, 1, 100, 200, 200, 800, 1, 1};
// The scopes of the script query's choices 0..9, and their leader table choices.
constexpr int32_t kQueryScopes[10] = {0, 19, 21, 24, 33, 35, 36, 37, 12, 14};
constexpr int32_t kQueryChoices[10] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

bool ValidCategory(int32_t c) { return c >= 0 && c < STATS_RANKING_TABLE_COUNT; }
bool ValidGroup(int32_t g) { return g >= 0 && g < STATS_RANKING_GROUP_COUNT; }
bool ValidChoice(int32_t s) { return s >= 0 && s < STATS_RANKING_SLOT_COUNT; }
// The team list of a choice, -1 for choice 2 (career).
int32_t TeamListOf(int32_t choice) { return choice < 2 ? choice : choice == 2 ? -1 : choice - 1; }

const PLAYERDATA* RosterRow(const PLAYERDATA* p) {
  const auto f = Stats_GetContextServices().get_roster_player;
  return f ? f(p) : p;
}
const TEAMDATA* LeagueRow(const TEAMDATA* t) {
  const auto f = Stats_GetContextServices().get_league_team;
  return f ? f(t) : t;
}
TEAMDATA* MatchSide(int32_t away) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = away ? s.get_away_game_team : s.get_home_game_team;
  return get ? get() : nullptr;
}
// The running match's copy of a team, and of a player on either copy.
TEAMDATA* MatchTeamOf(const TEAMDATA* team) {
  for (int32_t side = 0; side < 2; ++side)
    if (TEAMDATA* m = MatchSide(side); m && team && m->team_id == team->team_id) return m;
  return nullptr;
}
const PLAYERDATA* MatchPlayerOf(const PLAYERDATA* player, TEAMDATA** out_team) {
  for (int32_t side = 0; side < 2 && player; ++side) {
    TEAMDATA* m = MatchSide(side);
    for (int32_t i = 0; m && i < m->player_count && i < 20; ++i)
      if (const PLAYERDATA* p = m->players[i].get(); p && p->unique_id == player->unique_id) {
        *out_team = m;
        return p;
      }
  }
  return nullptr;
}

int32_t EntryIndex(int32_t entry) { return entry & kIndexMask; }
int32_t EntryValue(int32_t entry) { return entry >> kIndexBits; }  // arithmetic
int32_t MakeEntry(int32_t packed, int32_t index) {
  return static_cast<int32_t>((static_cast<uint32_t>(packed) << kIndexBits) | static_cast<uint32_t>(index));
}
// A value outside the signed 20-bit range keeps its nearest bound.
int32_t Pack(int32_t category, float value) {
  const int32_t v = Stats_PackRankValue(Stats_LeaderCategories[category].stat_id, value);
  return v > kPackedMax ? kPackedMax : v < kPackedMin ? kPackedMin : v;
}

PLAYERDATA* PlayerOfEntry(int32_t entry) {
  const int32_t index = EntryIndex(entry);
  return index ? RosterData_GetPlayer(index - 1) : nullptr;
}
TEAMDATA* TeamOfEntry(int32_t entry) {
  const int32_t index = EntryIndex(entry);
  return index ? RosterData_GetTeam(index - 1) : nullptr;
}

// The insertion both sides share: `index` the record's roster index + 1,
// `names` whether an entry names the record, `live` whether it still names
// a roster row.
template <class NAMES, class LIVE>
void Insert(int32_t* list, int32_t n, int32_t index, int32_t packed, bool lower_is_better, NAMES names, LIVE live) {
  for (int32_t i = 0; i < n && list[i] != 0; ++i)
    if (live(list[i]) && names(list[i])) return;  // listed already
  for (int32_t i = 0; i < n; ++i) {
    const int32_t e = list[i];
    if (EntryIndex(e) == 0 || !live(e)) {
      list[i] = MakeEntry(packed, index);
      return;
    }
    const int32_t old = EntryValue(e);
    if (lower_is_better ? packed < old : packed > old) {
      std::memmove(list + i + 1, list + i, sizeof(int32_t) * static_cast<size_t>(n - 1 - i));
      list[i] = MakeEntry(packed, index);
      return;
    }
  }
}

template <class SAME>
int32_t EntryRank(const int32_t* list, int32_t n, SAME same) {
  if (!list) return 0;
  for (int32_t i = 0; i < n; ++i) {
    if (!same(list[i])) continue;
    int32_t m = 0;
    while (m < i && EntryValue(list[i - 1 - m]) == EntryValue(list[i])) ++m;
    return i + 1 - m;
  }
  return 0;
}

bool Readable(int32_t category, int32_t group) {
  const STAT_RANKING_TABLE& t = tables[category];
  return t.state == 2 || (t.state >= 1 && t.groups[group].state == 2);
}

void ClearTables() { std::memset(tables, 0, sizeof tables); }

double SecondsOf(int64_t ticks) {
  if (Util_TimerFrequency == 0) Util_InitTimer();
  return static_cast<double>(ticks) / static_cast<double>(Util_TimerFrequency);
}

int32_t TeamPlayerCount(const TEAMDATA* team) { return team->player_count < 20 ? team->player_count : 20; }

}  // namespace leader_tables_local

namespace LTL = leader_tables_local;

STAT_RANKING_TABLE* Stats_GetRankingTable(int32_t table) {
  return LTL::ValidCategory(table) ? &LTL::tables[table] : nullptr;
}
const STAT_RANKING_DRIVER& Stats_GetRankingDriver() { return LTL::driver; }
void Stats_SetLeaderServices(const STATS_LEADER_SERVICES* services) {
  LTL::services = services ? *services : STATS_LEADER_SERVICES{};
}
const STATS_LEADER_SERVICES& Stats_GetLeaderServices() { return LTL::services; }
void Stats_SetRankingWork(int32_t units) { LTL::driver.work = units; }
void Stats_SetRankingDriverState(int32_t state, int32_t table) {
  LTL::driver.state = state;
  LTL::driver.table = table;
}

void Stats_SetLeaderTablesHold(int32_t hold) {
  STAT_RANKING_DRIVER& d = LTL::driver;
  d.hold = hold ? 1 : 0;
  if (d.hold || !d.reset_requested) return;
  d.reset_requested = 0;
  LTL::ClearTables();
  d.state = 1;
  d.table = 0;
  d.cleared_this_frame = 1;
}

// ------------------------------------------------------------ resets and the driver

void Stats_ResetLeaderTables() {
  STAT_RANKING_DRIVER& d = LTL::driver;
  LTL::ClearTables();
  if (!d.cleared_this_frame) {
    if (d.hold) {
      d.reset_requested = 1;
    } else {
      LTL::ClearTables();
      d.cleared_this_frame = 1;
    }
  }
  d.state = 1;
  d.table = 0;
  d.frame_start = Util_ReadTimer();
}

void Stats_EnsureLeaderTables() {
  STAT_RANKING_DRIVER& d = LTL::driver;
  if (d.cleared_this_frame) return;
  if (d.hold) {
    d.reset_requested = 1;
    return;
  }
  LTL::ClearTables();
  d.state = 1;
  d.table = 0;
  d.cleared_this_frame = 1;
}

int32_t Stats_IsLeaderWorkBudgetSpent() {
  const STATS_LEADER_SERVICES& s = LTL::services;
  const STAT_RANKING_DRIVER& d = LTL::driver;
  if (d.hold) return 1;
  if (s.has_capture_list && s.has_capture_list()) return 1;
  if (s.is_capture_stream_open && s.is_capture_stream_open()) return 1;
  if (s.is_presentation_blocked && s.is_presentation_blocked()) return d.work >= LTL::kBlockedWorkLimit ? 1 : 0;
  const double since = LTL::SecondsOf(static_cast<int64_t>(Util_ReadTimer() - d.frame_start));
  return since >= static_cast<double>(d.budget) ? 1 : 0;
}

void Stats_UpdateRankingTables() {
  STAT_RANKING_DRIVER& d = LTL::driver;
  const STATS_LEADER_SERVICES& s = LTL::services;
  d.work = 0;
  d.cleared_this_frame = 0;
  const uint64_t now = Util_ReadTimer();
  d.elapsed = static_cast<float>(LTL::SecondsOf(static_cast<int64_t>(now - d.frame_start)));
  d.frame_start = now;
  const float interval = static_cast<float>(s.frame_interval ? s.frame_interval() : 1);
  const float period = s.frame_period ? s.frame_period() : 1.0f / 60.0f;
  d.budget = (interval * period - d.elapsed) * 0.9f;
  // An idle driver has nothing to spend the frame on.
  while (d.state == 1 && !Stats_IsLeaderWorkBudgetSpent()) {
    const int32_t t = d.table >= 0 && d.table < STATS_RANKING_TABLE_COUNT ? d.table : 0;
    Stats_StepRankingTable(&LTL::tables[t], t, STATS_RANKING_SLOT_COUNT - 1);
    if (LTL::tables[t].state != 2) continue;
    if (t == STATS_RANKING_TABLE_COUNT - 1) {
      d.state = 2;
      d.table = 0;
    } else {
      d.table = t + 1;
    }
  }
}

void Stats_FinishRankingTable(int32_t table) {
  STAT_RANKING_TABLE* t = Stats_GetRankingTable(table);
  if (!t) return;
  while (t->state < 2) {
    Stats_StepRankingTable(t, table, 2);
    LTL::driver.work = 0;
  }
}

TEAMDATA* Stats_FindTeamWithMostGames() {
  TEAMDATA* best = nullptr;
  float most = 0.0f;
  const int32_t count = GameMode_GetBracketTeamCount();
  for (int32_t slot = 0; slot < count; ++slot) {
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team) continue;
    const float games = Stats_GetTeamValue(team, STAT_GAMES_PLAYED, 19, 0);
    if (games > most) {
      most = games;
      best = team;
    }
  }
  return best;
}

void Stats_StepRankingTable(STAT_RANKING_TABLE* table, int32_t a, int32_t last_slot) {
  if (!table || !LTL::ValidCategory(a) || table->state == 2) return;
  table->state = 1;
  const int32_t s = Stats_LeaderCategories[a].stat_id;
  const bool lower = Stats_LeaderCategories[a].lower_is_better != 0;
  const int32_t e = last_slot < STATS_RANKING_SLOT_COUNT - 1 ? last_slot : STATS_RANKING_SLOT_COUNT - 1;
  STAT_RANKING_DRIVER& d = LTL::driver;
  for (int32_t i = table->team_cursor; i <= GameMode_GetBracketTeamCount(); ++i) {
    const bool unattached = i == GameMode_GetBracketTeamCount();
    const TEAMDATA* team = unattached ? Stats_FindTeamWithMostGames() : GameMode_GetTeamBySlot(i);
    if (!team) continue;
    if (GameMode_GetTeamDivision(team) > 5 && RosterRecord_ReadField(team, TEAMDATA_GROUP) != 4) continue;
    if (!table->team_pass_done && !unattached) {
      for (int32_t j = table->slot_cursor; j <= e; ++j) {
        const int32_t c = Stats_ScopeChoices[j];
        if (!Stats_IsTeamStatAvailable(s, c)) continue;
        const float v = Stats_GetTeamValue(team, s, c, 0);
        if (v == 0.0f && !lower) continue;
        const int32_t list = LTL::TeamListOf(j);
        for (int32_t k = 0; k < STATS_RANKING_GROUP_COUNT && list >= 0; ++k)
          if (Stats_IsTeamInRankingGroup(team, k))
            Stats_InsertRankedTeam(table->groups[k].teams[list], STATS_RANKING_TEAM_ENTRIES, team, v, a);
        ++table->slot_cursor;
        d.work += LTL::kSlotCost[j];
        if (Stats_IsLeaderWorkBudgetSpent()) return;
      }
      table->team_pass_done = 1;
      table->slot_cursor = 0;
    }
    const int32_t count = unattached ? RosterData_GetPlayerListCount() : LTL::TeamPlayerCount(team);
    for (int32_t p = table->player_cursor; p < count; ++p) {
      const PLAYERDATA* player = unattached ? RosterData_GetPlayerListEntry(p) : team->players[p].get();
      if (!player) continue;
      for (int32_t j = table->slot_cursor; j <= e; ++j) {
        if (unattached && j >= LTL::kUnattachedSkipFirst && j <= LTL::kUnattachedSkipLast) continue;
        const int32_t r = Stats_ResolveAlias(s);
        if (r > 223) continue;
        const int32_t c = Stats_ScopeChoices[j];
        if (!Stats_IsPlayerStatAvailable(r, c)) continue;
        ++table->slot_cursor;
        const int32_t q = Stats_IsPlayerRankable(player, team, r, c);
        d.work += LTL::kSlotCost[j];
        if (!q) {
          if (Stats_IsLeaderWorkBudgetSpent()) return;
          continue;
        }
        const float v = Stats_GetPlayerValue(player, s, c, 0);
        if (v == 0.0f) continue;
        const TEAMDATA* g = nullptr;
        if (j == 1) {
          const PLAYERSTATDATA* record = RosterData_GetSeasonStatRecord(player->stat_slots[1]);
          g = record ? record->first_team.get() : nullptr;
        } else if (j != 2) {
          g = player->team.get();
        }
        for (int32_t k = 0; k < STATS_RANKING_GROUP_COUNT; ++k)
          if (Stats_IsTeamInRankingGroup(g, k))
            Stats_InsertRankedPlayer(table->groups[k].players[j], STATS_RANKING_PLAYER_ENTRIES, player, v, a);
        d.work += LTL::kSlotCost[j];
        if (Stats_IsLeaderWorkBudgetSpent()) return;
      }
      ++table->player_cursor;
      table->slot_cursor = 0;
    }
    ++table->team_cursor;
    table->player_cursor = 0;
    table->team_pass_done = 0;
    if (Stats_IsLeaderWorkBudgetSpent()) return;
  }
  table->state = 2;
  for (STAT_RANKING_GROUP& g : table->groups) g.state = 2;
}

// ------------------------------------------------------------ lists and ranks

void Stats_InsertRankedPlayer(int32_t* list, int32_t n, const PLAYERDATA* player, float value, int32_t category) {
  if (!list || !player || !LTL::ValidCategory(category)) return;
  const int32_t row = RosterData_GetPlayerIndex(LTL::RosterRow(player));
  if (row < 0 || row + 1 > LTL::kIndexMask) return;
  const uint16_t id = player->unique_id;
  LTL::Insert(
      list, n, row + 1, LTL::Pack(category, value), Stats_LeaderCategories[category].lower_is_better != 0,
      [id](int32_t e) { return LTL::PlayerOfEntry(e)->unique_id == id; },
      [](int32_t e) { return LTL::PlayerOfEntry(e) != nullptr; });
}

void Stats_InsertRankedTeam(int32_t* list, int32_t n, const TEAMDATA* team, float value, int32_t category) {
  if (!list || !team || !LTL::ValidCategory(category)) return;
  const bool lower = Stats_LeaderCategories[category].lower_is_better != 0;
  if (value == 0.0f && !lower) return;
  const int32_t row = RosterData_GetTeamIndex(LTL::LeagueRow(team));
  if (row < 0 || row + 1 > LTL::kIndexMask) return;
  const uint16_t id = team->team_id;
  LTL::Insert(
      list, n, row + 1, LTL::Pack(category, value), lower, [id](int32_t e) { return LTL::TeamOfEntry(e)->team_id == id; },
      [](int32_t e) { return LTL::TeamOfEntry(e) != nullptr; });
}

int32_t Stats_GetEntryRank(const int32_t* list, int32_t n, const PLAYERDATA* player) {
  if (!player) return 0;
  const uint16_t id = player->unique_id;
  return LTL::EntryRank(list, n, [id](int32_t e) {
    const PLAYERDATA* p = LTL::PlayerOfEntry(e);
    return p && p->unique_id == id;
  });
}

int32_t Stats_GetTeamEntryRank(const int32_t* list, int32_t n, const TEAMDATA* team) {
  if (!team) return 0;
  const uint16_t id = team->team_id;
  return LTL::EntryRank(list, n, [id](int32_t e) {
    const TEAMDATA* t = LTL::TeamOfEntry(e);
    return t && t->team_id == id;
  });
}

namespace leader_tables_local {
// The team's players in the category over the scope, best first.
void FillTeamList(int32_t (&list)[STATS_RANKING_PLAYER_ENTRIES], int32_t n, const TEAMDATA* team, int32_t category,
                  int32_t scope) {
  std::memset(list, 0, sizeof list);
  const int32_t count = TeamPlayerCount(team);
  for (int32_t i = 0; i < count; ++i)
    if (const PLAYERDATA* p = team->players[i].get())
      Stats_InsertRankedPlayer(list, n, p, Stats_GetPlayerValue(p, Stats_LeaderCategories[category].stat_id, scope, 0),
                               category);
}
}  // namespace leader_tables_local

PLAYERDATA* Stats_GetTeamLeader(int32_t k, const TEAMDATA* team, int32_t category, int32_t scope) {
  if (k < 0 || k >= STATS_RANKING_PLAYER_ENTRIES || !team || !LTL::ValidCategory(category)) return nullptr;
  int32_t list[STATS_RANKING_PLAYER_ENTRIES];
  LTL::FillTeamList(list, LTL::TeamPlayerCount(team), team, category, scope);
  return LTL::PlayerOfEntry(list[k]);
}

int32_t Stats_GetPlayerTeamRank(const PLAYERDATA* player, const TEAMDATA* team, int32_t category, int32_t scope) {
  if (!team || !LTL::ValidCategory(category)) return 0;
  int32_t list[STATS_RANKING_PLAYER_ENTRIES];
  LTL::FillTeamList(list, STATS_RANKING_PLAYER_ENTRIES, team, category, scope);
  return Stats_GetEntryRank(list, LTL::TeamPlayerCount(team), player);
}

int32_t Stats_GetPlayerGameRank(const PLAYERDATA* player, int32_t category) {
  if (!LTL::ValidCategory(category)) return 0;
  constexpr int32_t kCapacity = 40;
  int32_t list[kCapacity] = {};
  int32_t counted = 0;
  for (const TEAMDATA* team : {GameMode_GetHomeTeam(), GameMode_GetAwayTeam()}) {
    const int32_t count = team ? LTL::TeamPlayerCount(team) : 0;
    for (int32_t i = 0; i < count; ++i, ++counted)
      if (const PLAYERDATA* p = team->players[i].get())
        Stats_InsertRankedPlayer(list, kCapacity, p, Stats_GetPlayerValue(p, Stats_LeaderCategories[category].stat_id, 0, 0),
                                 category);
  }
  return Stats_GetEntryRank(list, counted, player);
}

int32_t Stats_EvaluateStatQuery(const StatQuery* q) {
  if (!q || (!q->player && !q->team)) return 0;
  if (q->kind < 0 || q->kind > 4 || !LTL::ValidCategory(q->category) || q->scope_choice < 0 || q->scope_choice > 9)
    return 0;
  if (!Stats_IsLeagueTeam(LTL::MatchSide(0)) || !Stats_IsLeagueTeam(LTL::MatchSide(1))) return 0;
  const TEAMDATA* subject_team = q->player ? q->player->team.get() : q->team;
  const TEAMDATA* league_team = subject_team ? LTL::LeagueRow(subject_team) : nullptr;
  const bool in_match = league_team && (league_team == GameMode_GetHomeTeam() || league_team == GameMode_GetAwayTeam());
  switch (q->kind) {
    case 0: {
      if (!in_match) return 0;
      if (q->player) return Stats_GetPlayerGameRank(q->player, q->category);
      const TEAMDATA* own = LTL::MatchTeamOf(q->team);
      if (!own) return 0;
      const TEAMDATA* other = own == LTL::MatchSide(0) ? LTL::MatchSide(1) : LTL::MatchSide(0);
      const int32_t stat = Stats_LeaderCategories[q->category].stat_id;
      const float mine = Stats_GetTeamValue(own, stat, 0, 0);
      return mine >= Stats_GetTeamValue(other, stat, 0, 0) ? 1 : 2;
    }
    case 1: {
      if (!q->player) return 0;
      const int32_t scope = LTL::kQueryScopes[q->scope_choice];
      if (in_match) {
        // A player the match does not carry has no place in a match team.
        TEAMDATA* team = nullptr;
        const PLAYERDATA* p = LTL::MatchPlayerOf(q->player, &team);
        return p ? Stats_GetPlayerTeamRank(p, team, q->category, scope) : 0;
      }
      const PLAYERDATA* row = LTL::RosterRow(q->player);
      const TEAMDATA* team = row && row->team.get() ? LTL::LeagueRow(row->team.get()) : nullptr;
      return Stats_GetPlayerTeamRank(row, team, q->category, scope);
    }
    default: {
      const int32_t mode = 4 - q->kind;  // kinds 2, 3, 4: division, conference, league
      const void* subject = q->player ? static_cast<const void*>(q->player) : static_cast<const void*>(q->team);
      return Stats_GetLeagueRank(subject, in_match ? 1 : 0, mode, LTL::kQueryChoices[q->scope_choice], q->category,
                                 q->player ? 1 : 0);
    }
  }
}

// ------------------------------------------------------------ leader table lookups

int32_t Stats_GetCategoryStat(int32_t category) {
  return LTL::ValidCategory(category) ? Stats_LeaderCategories[category].stat_id : 0;
}

int32_t Stats_FindCategoryOfStat(int32_t stat_id) {
  const int32_t id = Stats_ResolveAlias(stat_id);
  for (int32_t c = 0; c < STATS_RANKING_TABLE_COUNT; ++c)
    if (Stats_LeaderCategories[c].stat_id == id) return c;
  return 0;
}

int32_t Stats_GetScopeChoice(int32_t choice) { return LTL::ValidChoice(choice) ? Stats_ScopeChoices[choice] : 0; }

int32_t Stats_FindScopeChoice(int32_t scope) {
  for (int32_t s = 0; s < STATS_RANKING_SLOT_COUNT; ++s)
    if (Stats_ScopeChoices[s] == scope) return s;
  return 0;
}

const int32_t* Stats_GetPlayerLeaderList(const STAT_RANKING_GROUP* group, int32_t choice) {
  if (!group) return nullptr;
  return group->players[choice >= 1 && choice <= 8 ? choice : 0];
}

const int32_t* Stats_GetTeamLeaderList(const STAT_RANKING_GROUP* group, int32_t choice) {
  if (!group || !LTL::ValidChoice(choice) || choice == 2) return nullptr;
  return group->teams[LTL::TeamListOf(choice)];
}

int32_t Stats_GetPlayerRankInGroup(int32_t category, int32_t group, int32_t choice, const PLAYERDATA* player) {
  if (!player || !LTL::ValidCategory(category) || !LTL::ValidGroup(group) || !LTL::ValidChoice(choice)) return 0;
  if (!LTL::Readable(category, group)) return 0;
  return Stats_GetEntryRank(Stats_GetPlayerLeaderList(&LTL::tables[category].groups[group], choice),
                            STATS_RANKING_PLAYER_ENTRIES, player);
}

int32_t Stats_GetTeamRankInGroup(int32_t category, int32_t group, int32_t choice, const TEAMDATA* team) {
  if (!team || !LTL::ValidCategory(category) || !LTL::ValidGroup(group) || !LTL::ValidChoice(choice)) return 0;
  if (!LTL::Readable(category, group)) return 0;
  return Stats_GetTeamEntryRank(Stats_GetTeamLeaderList(&LTL::tables[category].groups[group], choice),
                                STATS_RANKING_TEAM_ENTRIES, team);
}

namespace leader_tables_local {
bool TableAnswers(int32_t category) {
  return ValidCategory(category) && tables[category].state == 2 && !driver.reset_requested;
}
}  // namespace leader_tables_local

int32_t Stats_GetPlayerLeagueRank(const PLAYERDATA* player, int32_t mode, int32_t category, int32_t choice) {
  const auto of_object = Stats_GetContextServices().get_team_of_object;
  const TEAMDATA* team = player && of_object ? of_object(player) : nullptr;
  int32_t group = 0;
  if (!player || !team || !LTL::TableAnswers(category) || !Stats_GetTeamGroup(&group, team, mode)) return 0;
  return Stats_GetPlayerRankInGroup(category, group, choice, player);
}

int32_t Stats_GetTeamLeagueRank(const TEAMDATA* team, int32_t mode, int32_t category, int32_t choice) {
  int32_t group = 0;
  if (!team || !LTL::TableAnswers(category) || !Stats_GetTeamGroup(&group, team, mode)) return 0;
  return Stats_GetTeamRankInGroup(category, group, choice, team);
}

int32_t Stats_GetLeagueRank(const void* subject, int32_t in_match, int32_t mode, int32_t choice, int32_t category,
                            int32_t is_player) {
  if (!subject) return 0;
  int32_t group = 0;
  if (is_player) {
    const auto* player = static_cast<const PLAYERDATA*>(subject);
    if (in_match) {
      TEAMDATA* team = nullptr;
      return Stats_GetPlayerLeagueRank(LTL::MatchPlayerOf(player, &team), mode, category, choice);
    }
    const PLAYERDATA* row = LTL::RosterRow(player);
    const TEAMDATA* team = row && row->team.get() ? LTL::LeagueRow(row->team.get()) : nullptr;
    if (!team || !Stats_GetTeamGroup(&group, team, mode)) return 0;
    return Stats_GetPlayerRankInGroup(category, group, choice, row);
  }
  const auto* team = static_cast<const TEAMDATA*>(subject);
  if (in_match) return Stats_GetTeamLeagueRank(LTL::MatchTeamOf(team), mode, category, choice);
  const TEAMDATA* row = LTL::LeagueRow(team);
  if (!row || !Stats_GetTeamGroup(&group, row, mode)) return 0;
  return Stats_GetTeamRankInGroup(category, group, choice, row);
}

PLAYERDATA* Stats_GetPlayerAtRank(int32_t place, int32_t group, int32_t category, int32_t choice) {
  if (place < 1 || place > STATS_RANKING_PLAYER_ENTRIES || !LTL::ValidCategory(category) || !LTL::ValidGroup(group) ||
      !LTL::ValidChoice(choice) || LTL::driver.reset_requested || !LTL::Readable(category, group))
    return nullptr;
  return LTL::PlayerOfEntry(Stats_GetPlayerLeaderList(&LTL::tables[category].groups[group], choice)[place - 1]);
}

TEAMDATA* Stats_GetTeamAtRank(int32_t place, int32_t group, int32_t category, int32_t choice) {
  if (place < 1 || place > STATS_RANKING_TEAM_ENTRIES || !LTL::ValidCategory(category) || !LTL::ValidGroup(group) ||
      !LTL::ValidChoice(choice) || choice == 2 || LTL::driver.reset_requested || !LTL::Readable(category, group))
    return nullptr;
  return LTL::TeamOfEntry(Stats_GetTeamLeaderList(&LTL::tables[category].groups[group], choice)[place - 1]);
}

int32_t Stats_IsTeamRankShared(const TEAMDATA* team, int32_t group, int32_t category, int32_t choice) {
  const int32_t r = Stats_GetTeamRankInGroup(category, group, choice, team);
  if (!team || r == 0) return 0;
  for (int32_t p = r; p <= STATS_RANKING_TEAM_ENTRIES; ++p) {
    const TEAMDATA* other = Stats_GetTeamAtRank(p, group, category, choice);
    if (!other) return 0;
    const int32_t place = Stats_GetTeamRankInGroup(category, group, choice, other);
    if (other->team_id == team->team_id) {
      if (place != r) return 0;
      continue;
    }
    return place == r ? 1 : 0;
  }
  return 0;
}

int32_t Stats_HasPlayerLeaders(int32_t group, int32_t category, int32_t choice) {
  return Stats_GetPlayerAtRank(1, group, category, choice) ? 1 : 0;
}

int32_t Stats_GetTeamGroupOfObject(int32_t* out_group, const void* object, int32_t mode) {
  const auto of_object = Stats_GetContextServices().get_team_of_object;
  const TEAMDATA* team = object && of_object ? of_object(object) : nullptr;
  return team ? Stats_GetTeamGroup(out_group, team, mode) : 0;
}

int32_t Stats_IsLeaderPlace(int32_t place) { return place >= 1 && place <= STATS_RANKING_PLAYER_ENTRIES ? 1 : 0; }

const void* Stats_GetRankedRecord(int32_t rank, int32_t column, int32_t scope, int32_t kind) {
  if (rank < 1 || rank > STATS_RANKING_PLAYER_ENTRIES) return nullptr;
  const int32_t choice = Stats_FindScopeChoice(scope);
  if (kind == STATS_RANK_PLAYERS) return Stats_GetPlayerAtRank(rank, 0, column, choice);
  if (kind == STATS_RANK_TEAMS) return Stats_GetTeamAtRank(rank, 0, column, choice);
  return nullptr;
}

int32_t Stats_GetRankPlace(const void* record, int32_t kind, int32_t column, int32_t scope_index) {
  if (!record || !LTL::ValidCategory(column) || !LTL::ValidChoice(scope_index)) return 0;
  if (kind == STATS_RANK_PLAYERS)
    return Stats_GetPlayerRankInGroup(column, 0, scope_index, static_cast<const PLAYERDATA*>(record));
  if (kind == STATS_RANK_TEAMS)
    return Stats_GetTeamRankInGroup(column, 0, scope_index, static_cast<const TEAMDATA*>(record));
  return 0;
}
