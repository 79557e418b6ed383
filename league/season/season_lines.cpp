#include "league/season/season_lines.h"

#include <cstring>
#include <initializer_list>

#include "engine/util/sort.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "league/season/stat_field.h"
#include "league/season/stats_link.h"

namespace season_lines_local {

using season_stat_field::FieldOf;
using season_stat_field::STAT_FIELD;
using season_stat_field::Truncate;

constexpr RECORD_FIELD kPlayerId = {0, 0, 13, 0};
constexpr RECORD_FIELD kPlayerPart = {0, 13, 2, 0};
constexpr RECORD_FIELD kPlayerTeam = {0, 15, 10, 0};
constexpr RECORD_FIELD kTeamId = {0, 0, 10, 0};
constexpr RECORD_FIELD kTeamPart = {0, 10, 2, 0};
constexpr RECORD_FIELD kKind31 = {24, 28, 1, 0};
constexpr RECORD_FIELD kFirstOf19To23 = {24, 29, 3, 0};
constexpr RECORD_FIELD kKind32 = {28, 0, 1, 0};
constexpr RECORD_FIELD kFirstOf24To30 = {28, 1, 3, 0};
constexpr RECORD_FIELD kKind33 = {28, 4, 28, 0};
constexpr int32_t kNoTeam = 0x3ff;

constexpr STAT_FIELD kPlayerFields[] = {
    {70, {0, 25, 7, 0}},   {71, {4, 0, 7, 0}},    {72, {4, 7, 13, 0}},   {18, {4, 20, 12, 0}},
    {15, {8, 0, 9, 0}},    {3, {8, 9, 11, 0}},    {4, {8, 20, 12, 0}},   {7, {12, 0, 9, 0}},
    {8, {12, 9, 10, 0}},   {55, {12, 19, 13, 0}}, {1, {16, 0, 10, 0}},   {2, {16, 10, 11, 0}},
    {14, {16, 21, 11, 0}}, {13, {20, 0, 10, 0}},  {19, {20, 10, 9, 0}},  {73, {20, 19, 13, 0}},
    {16, {24, 0, 9, 0}},   {17, {24, 9, 9, 0}},   {97, {24, 18, 10, 1}},
};
constexpr STAT_FIELD kTeamFields[] = {
    {74, {0, 12, 7, 0}},   {75, {0, 19, 7, 0}},   {55, {4, 0, 16, 0}},   {76, {4, 16, 16, 0}},
    {3, {8, 0, 12, 0}},    {4, {8, 12, 13, 0}},   {7, {12, 0, 10, 0}},   {8, {12, 10, 11, 0}},
    {1, {12, 21, 11, 0}},  {2, {16, 0, 12, 0}},   {174, {16, 12, 16, 0}}, {13, {20, 0, 11, 0}},
    {14, {20, 11, 12, 0}}, {16, {24, 0, 10, 0}},  {15, {24, 10, 11, 0}}, {19, {24, 21, 11, 0}},
    {18, {28, 0, 12, 0}},  {17, {28, 12, 12, 0}}, {38, {28, 24, 8, 0}},
};

// Stat id <- player season stat kind, in the fill order.
constexpr int8_t kPlayerFill[][2] = {{70, 0},  {71, 1},  {72, 2},  {18, 15}, {15, 12}, {3, 4},   {4, 5},
                                     {7, 6},   {8, 7},   {55, 17}, {1, 8},   {2, 9},   {14, 11}, {13, 10},
                                     {19, 16}, {73, 3},  {16, 13}, {17, 14}, {97, 18}};
// Stat id <- team season stat kind.
constexpr int16_t kTeamFill[][2] = {{74, 0}, {75, 1}, {55, 2},  {76, 3},  {38, 4},  {3, 5},   {4, 6},
                                    {7, 7},  {8, 8},  {1, 9},   {2, 10},  {13, 11}, {14, 12}, {15, 13},
                                    {19, 14}, {16, 16}, {18, 17}, {17, 18}, {174, 19}};



int32_t Read(const void* line, RECORD_FIELD f) { return RosterRecord_ReadField(line, f); }
void Store(void* line, RECORD_FIELD f, int32_t value) {
  if (RosterData_CanWriteStats()) RosterRecord_StoreField(line, f, value);
}

int32_t TeamIdOf(const TEAMDATA* team) { return team ? (team->team_id & kNoTeam) : kNoTeam; }

int ComparePlayerLines(const void* a, const void* b) {
  const SEASON_PLAYER_LINE* x = static_cast<const SEASON_PLAYER_LINE*>(a);
  const SEASON_PLAYER_LINE* y = static_cast<const SEASON_PLAYER_LINE*>(b);
  for (RECORD_FIELD f : {kPlayerId, kPlayerPart, kPlayerTeam}) {
    const int32_t d = Read(x, f) - Read(y, f);
    if (d != 0) return d;
  }
  return 0;
}

int CompareTeamLines(const void* a, const void* b) {
  for (RECORD_FIELD f : {kTeamId, kTeamPart}) {
    const int32_t d = Read(a, f) - Read(b, f);
    if (d != 0) return d;
  }
  return 0;
}

bool PartValid(int32_t part) { return part >= 0 && part < SEASON_LINE_PARTS; }

// Binary search of sorted lines (or a walk of unsorted ones) for a key line.
template <typename LINE>
LINE* Search(LINE* lines, int32_t count, int32_t sorted, const LINE& key, int (*compare)(const void*, const void*)) {
  if (!lines || count <= 0) return nullptr;
  if (!sorted) {
    for (int32_t i = 0; i < count; ++i)
      if (compare(&lines[i], &key) == 0) return &lines[i];
    return nullptr;
  }
  int32_t lo = 0, hi = count;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    const int c = compare(&lines[mid], &key);
    if (c == 0) return &lines[mid];
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

}  // namespace season_lines_local
namespace SLN = season_lines_local;

void RosterData_InitSeasonLineStore(SEASON_LINE_STORE* store, SEASON_PLAYER_LINE* player_lines,
                                    int32_t player_capacity, SEASON_TEAM_LINE* team_lines, int32_t team_capacity) {
  if (!store || !RosterData_CanWriteStats()) return;
  store->player_lines = player_capacity > 0 ? player_lines : nullptr;
  store->team_lines = team_capacity > 0 ? team_lines : nullptr;
  store->player_capacity = player_lines && player_capacity > 0 ? player_capacity : 0;
  store->team_capacity = team_lines && team_capacity > 0 ? team_capacity : 0;
  store->player_count = store->player_capacity;  // the clear zeroes every line
  store->team_count = store->team_capacity;
  RosterData_ClearSeasonLineStore(store);
}

void RosterData_ClearSeasonLineStore(SEASON_LINE_STORE* store) {
  if (!store || !RosterData_CanWriteStats()) return;
  if (store->player_lines && store->player_count > 0)
    std::memset(store->player_lines.get(), 0, sizeof(SEASON_PLAYER_LINE) * store->player_count);
  if (store->team_lines && store->team_count > 0)
    std::memset(store->team_lines.get(), 0, sizeof(SEASON_TEAM_LINE) * store->team_count);
  store->player_count = 0;
  store->team_count = 0;
  store->players_sorted = 1;
  store->teams_sorted = 1;
  std::memset(store->player_index, 0, sizeof store->player_index);
  std::memset(store->team_index, 0, sizeof store->team_index);
}

void RosterData_SortSeasonLines(SEASON_LINE_STORE* store) {
  if (!store || !RosterData_CanWriteStats()) return;
  if (!store->players_sorted) {
    SEASON_PLAYER_LINE* lines = store->player_lines.get();
    Util_ShellSort(lines, store->player_count, sizeof(SEASON_PLAYER_LINE), SLN::ComparePlayerLines, 0);
    store->players_sorted = 1;
    std::memset(store->player_index, 0, sizeof store->player_index);
    for (int32_t i = 0; i < store->player_count; ++i) {
      const PLAYERDATA* player = RosterData_FindPlayerById(SLN::Read(&lines[i], SLN::kPlayerId));
      if (player && player->unique_id < SEASON_INDEXED_PLAYERS)
        store->player_index[SLN::Read(&lines[i], SLN::kPlayerPart)][player->unique_id] = static_cast<uint16_t>(i);
    }
  }
  if (!store->teams_sorted) {
    SEASON_TEAM_LINE* lines = store->team_lines.get();
    Util_ShellSort(lines, store->team_count, sizeof(SEASON_TEAM_LINE), SLN::CompareTeamLines, 0);
    store->teams_sorted = 1;
    std::memset(store->team_index, 0, sizeof store->team_index);
    for (int32_t i = 0; i < store->team_count; ++i) {
      const int32_t id = SLN::Read(&lines[i], SLN::kTeamId);
      if (id < SEASON_INDEXED_TEAMS) store->team_index[SLN::Read(&lines[i], SLN::kTeamPart)][id] = static_cast<uint16_t>(i);
    }
  }
}

SEASON_PLAYER_LINE* RosterData_AddPlayerSeasonLine(SEASON_LINE_STORE* store, const PLAYERDATA* player, int32_t part) {
  if (!store || !player || !RosterData_CanWriteStats()) return nullptr;
  if (!store->player_lines || store->player_count >= store->player_capacity || store->player_count < 0) return nullptr;
  SEASON_PLAYER_LINE* line = &store->player_lines.get()[store->player_count++];
  RosterData_InitPlayerSeasonLine(line, player, player->team.get(), part);
  store->players_sorted = 0;
  return line;
}

SEASON_TEAM_LINE* RosterData_AddTeamSeasonLine(SEASON_LINE_STORE* store, const TEAMDATA* team, int32_t part) {
  if (!store || !team || !RosterData_CanWriteStats()) return nullptr;
  if (!store->team_lines || store->team_count >= store->team_capacity || store->team_count < 0) return nullptr;
  SEASON_TEAM_LINE* line = &store->team_lines.get()[store->team_count++];
  RosterData_InitTeamSeasonLine(line, team, part);
  store->teams_sorted = 0;
  return line;
}

void RosterData_InitPlayerSeasonLine(SEASON_PLAYER_LINE* line, const PLAYERDATA* player, const TEAMDATA* team,
                                     int32_t part) {
  if (!line || !RosterData_CanWriteStats()) return;
  std::memset(line, 0, sizeof *line);
  SLN::Store(line, SLN::kPlayerId, player ? player->unique_id : 0);
  SLN::Store(line, SLN::kPlayerPart, part);
  SLN::Store(line, SLN::kPlayerTeam, SLN::TeamIdOf(team));
}

void RosterData_InitTeamSeasonLine(SEASON_TEAM_LINE* line, const TEAMDATA* team, int32_t part) {
  if (!line || !RosterData_CanWriteStats()) return;
  std::memset(line, 0, sizeof *line);
  SLN::Store(line, SLN::kTeamId, SLN::TeamIdOf(team));
  SLN::Store(line, SLN::kTeamPart, part);
}

void RosterData_SetSeasonLineTeam(SEASON_PLAYER_LINE* line, const TEAMDATA* team) {
  if (line) SLN::Store(line, SLN::kPlayerTeam, SLN::TeamIdOf(team));
}

SEASON_PLAYER_LINE* RosterData_FindPlayerSeasonLine(SEASON_LINE_STORE* store, const PLAYERDATA* player,
                                                    const TEAMDATA* team, int32_t part) {
  if (!store || !player || !SLN::PartValid(part)) return nullptr;
  RosterData_SortSeasonLines(store);
  SEASON_PLAYER_LINE* lines = store->player_lines.get();
  const int32_t id = player->unique_id;
  if (store->players_sorted && id < SEASON_INDEXED_PLAYERS && store->player_index[part][id] != 0 &&
      store->player_index[part][id] < store->player_count)
    return &lines[store->player_index[part][id]];
  SEASON_PLAYER_LINE key = {};
  RosterRecord_StoreField(&key, SLN::kPlayerId, id);
  RosterRecord_StoreField(&key, SLN::kPlayerPart, part);
  RosterRecord_StoreField(&key, SLN::kPlayerTeam, SLN::TeamIdOf(team));
  SEASON_PLAYER_LINE* found =
      SLN::Search(lines, store->player_count, store->players_sorted, key, SLN::ComparePlayerLines);
  return found ? found : RosterData_AddPlayerSeasonLine(store, player, part);
}

SEASON_TEAM_LINE* RosterData_FindTeamSeasonLine(SEASON_LINE_STORE* store, const TEAMDATA* team, int32_t part) {
  if (!store || !team || !SLN::PartValid(part)) return nullptr;
  RosterData_SortSeasonLines(store);
  SEASON_TEAM_LINE* lines = store->team_lines.get();
  const int32_t id = SLN::TeamIdOf(team);
  if (store->teams_sorted && id < SEASON_INDEXED_TEAMS && store->team_index[part][id] != 0 &&
      store->team_index[part][id] < store->team_count)
    return &lines[store->team_index[part][id]];
  SEASON_TEAM_LINE key = {};
  RosterRecord_StoreField(&key, SLN::kTeamId, id);
  RosterRecord_StoreField(&key, SLN::kTeamPart, part);
  SEASON_TEAM_LINE* found = SLN::Search(lines, store->team_count, store->teams_sorted, key, SLN::CompareTeamLines);
  return found ? found : RosterData_AddTeamSeasonLine(store, team, part);
}

int32_t RosterData_GetSeasonLinePlayerId(const SEASON_PLAYER_LINE* line) { return SLN::Read(line, SLN::kPlayerId); }
int32_t RosterData_GetSeasonLinePart(const SEASON_PLAYER_LINE* line) { return SLN::Read(line, SLN::kPlayerPart); }
int32_t RosterData_GetSeasonLineTeamId(const SEASON_PLAYER_LINE* line) { return SLN::Read(line, SLN::kPlayerTeam); }
int32_t RosterData_GetTeamSeasonLineTeamId(const SEASON_TEAM_LINE* line) { return SLN::Read(line, SLN::kTeamId); }
int32_t RosterData_GetTeamSeasonLinePart(const SEASON_TEAM_LINE* line) { return SLN::Read(line, SLN::kTeamPart); }

float RosterData_GetStoredStatA(const SEASON_PLAYER_LINE* line, int32_t stat_id) {
  if (!line || stat_id == 0) return 0.0f;
  if (const RECORD_FIELD* f = SLN::FieldOf(SLN::kPlayerFields, stat_id))
    return static_cast<float>(SLN::Read(line, *f));
  if (!RosterData_StatsIsDerived(stat_id)) return 0.0f;
  return RosterData_StatsSeasonLineValue(line, 0, stat_id);
}

void RosterData_SetStoredStatA(SEASON_PLAYER_LINE* line, int32_t stat_id, float value) {
  if (!line) return;
  if (const RECORD_FIELD* f = SLN::FieldOf(SLN::kPlayerFields, stat_id)) SLN::Store(line, *f, SLN::Truncate(value));
}

int32_t RosterData_IsStoredStatA(int32_t stat_id) {
  if (stat_id >= 0 && stat_id <= 4) return 1;
  if (SLN::FieldOf(SLN::kPlayerFields, stat_id)) return 1;
  return RosterData_StatsIsDerived(stat_id) ? 1 : 0;
}

float RosterData_GetStoredStatB(const SEASON_TEAM_LINE* line, int32_t stat_id) {
  if (!line || stat_id == 0) return 0.0f;
  auto get = [line](int32_t id) { return SLN::Read(line, *SLN::FieldOf(SLN::kTeamFields, id)); };
  switch (stat_id) {
    case 5:
      return static_cast<float>(get(3) - get(7));
    case 6:
      return static_cast<float>(get(4) - get(8));
    case 70:
    case 71:
      return static_cast<float>(get(74) + get(75));
    case 72:
      return static_cast<float>(get(174));
    case 73:
      return 0.0f;
    default:
      break;
  }
  if (const RECORD_FIELD* f = SLN::FieldOf(SLN::kTeamFields, stat_id)) return static_cast<float>(SLN::Read(line, *f));
  if (!RosterData_StatsIsDerived(stat_id)) return 0.0f;
  return RosterData_StatsSeasonLineValue(line, 1, stat_id);
}

void RosterData_SetStoredStatB(SEASON_TEAM_LINE* line, int32_t stat_id, float value) {
  if (!line) return;
  if (const RECORD_FIELD* f = SLN::FieldOf(SLN::kTeamFields, stat_id)) SLN::Store(line, *f, SLN::Truncate(value));
}

int32_t RosterData_IsStoredStatB(int32_t stat_id) {
  if (stat_id >= 0 && stat_id <= 4) return 1;
  if (SLN::FieldOf(SLN::kTeamFields, stat_id)) return 1;
  return RosterData_StatsIsDerived(stat_id) ? 1 : 0;
}

int32_t RosterData_GetPlayerSeasonKindOfStat(int32_t stat_id) {
  for (const auto& f : SLN::kPlayerFill)
    if (f[0] == stat_id) return f[1];
  return -1;
}

int32_t RosterData_GetTeamSeasonKindOfStat(int32_t stat_id) {
  for (const auto& f : SLN::kTeamFill)
    if (f[0] == stat_id) return f[1];
  return -1;
}

void RosterData_FillPlayerSeasonLine(SEASON_PLAYER_LINE* line, const PLAYERDATA* player, int32_t part) {
  if (!line || !player) return;
  if (part == 0) RosterData_PushPlayoffPart();
  if (part == 3) RosterData_EnableAlternateSeasonSlot();
  auto kind = [player](int32_t k) { return RosterData_GetPlayerCurrentSeasonStat(player, k); };
  for (const auto& f : SLN::kPlayerFill) RosterData_SetStoredStatA(line, f[0], static_cast<float>(kind(f[1])));
  SLN::Store(line, SLN::kKind31, kind(31));
  SLN::Store(line, SLN::kKind32, kind(32));
  SLN::Store(line, SLN::kKind33, kind(33));
  int32_t first = 0;
  for (int32_t k = 19; k <= 23 && first == 0; ++k)
    if (kind(k) != 0) first = k - 18;
  SLN::Store(line, SLN::kFirstOf19To23, first);
  first = 0;
  for (int32_t k = 24; k <= 30 && first == 0; ++k)
    if (kind(k) != 0) first = k - 23;
  SLN::Store(line, SLN::kFirstOf24To30, first);
  if (part == 0) RosterData_RestoreSeasonStatPart();
  RosterData_DisableAlternateSeasonSlot();
}

void RosterData_FillTeamSeasonLine(SEASON_TEAM_LINE* line, const TEAMDATA* team, int32_t part) {
  if (!line || !team || part == 0) return;
  const int32_t season_part = part == 2 ? 1 : 0;
  for (const auto& f : SLN::kTeamFill)
    RosterData_SetStoredStatB(line, f[0], static_cast<float>(RosterData_GetTeamSeasonStatAt(team, f[1], 0, season_part)));
}

// ------------------------------------------------------------ match copy and the schedule's store

namespace season_lines_local {

// The parts a match copy takes, by the game's event kind and the source's
// current kind; -1 ends a list.
void PartsFor(int32_t event, int32_t source_kind, int32_t parts[3]) {
  parts[0] = parts[1] = parts[2] = -1;
  if (event == 3) {
    parts[0] = 3;
  } else if (event != 0) {
    parts[0] = 1;
  } else if (source_kind == 1) {
    parts[0] = 0;
  } else if (source_kind == 2) {
    parts[0] = 0;
    parts[1] = 1;
  } else if (source_kind == 3) {
    parts[0] = 1;
    parts[1] = 2;
  } else {
    parts[0] = 1;
  }
}

bool Taken(const int32_t parts[3], int32_t part) { return part == parts[0] || part == parts[1] || part == parts[2]; }

// 0 at the first refusal.
int32_t CopyLines(SEASON_LINE_STORE* destination, const SEASON_LINE_STORE* source, const int32_t parts[3]) {
  const SEASON_PLAYER_LINE* players = source->player_lines.get();
  for (int32_t i = 0; players && i < source->player_count && i < source->player_capacity; ++i) {
    const int32_t part = Read(&players[i], kPlayerPart);
    if (!Taken(parts, part)) continue;
    const PLAYERDATA* player = RosterData_FindPlayerById(Read(&players[i], kPlayerId));
    if (!player) continue;
    SEASON_PLAYER_LINE* line = RosterData_AddPlayerSeasonLine(destination, player, part);
    if (!line) return 0;
    *line = players[i];
  }
  const SEASON_TEAM_LINE* teams = source->team_lines.get();
  for (int32_t i = 0; teams && i < source->team_count && i < source->team_capacity; ++i) {
    const int32_t part = Read(&teams[i], kTeamPart);
    if (!Taken(parts, part)) continue;
    const TEAMDATA* team = RosterData_FindTeamById(Read(&teams[i], kTeamId), nullptr);
    if (!team) continue;
    SEASON_TEAM_LINE* line = RosterData_AddTeamSeasonLine(destination, team, part);
    if (!line) return 0;
    *line = teams[i];
  }
  return 1;
}

// 0 at the first refusal.
int32_t MakeLinesFromRoster(SEASON_LINE_STORE* destination, int32_t event, const int32_t parts[3]) {
  for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
    const TEAMDATA* team = RosterData_GetTeam(t);
    const int32_t division = RosterRecord_ReadField(team, TEAMDATA_DIVISION);
    if (event == 3 ? (division != 6 && division != 7) : division > 5) continue;
    for (int32_t k = 0; k < 3 && parts[k] >= 0; ++k) {
      SEASON_TEAM_LINE* line = RosterData_AddTeamSeasonLine(destination, team, parts[k]);
      if (!line) return 0;
      RosterData_FillTeamSeasonLine(line, team, parts[k]);
      const int32_t count = team->player_count < 20 ? team->player_count : 20;
      for (int32_t i = 0; i < count; ++i) {
        const PLAYERDATA* player = team->players[i].get();
        if (!player) continue;
        SEASON_PLAYER_LINE* pl = RosterData_AddPlayerSeasonLine(destination, player, parts[k]);
        if (!pl) return 0;
        RosterData_FillPlayerSeasonLine(pl, player, parts[k]);
      }
    }
  }
  return 1;
}

}  // namespace season_lines_local

void RosterData_BuildSeasonLines(SEASON_LINE_STORE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game) {
  if (!destination || !game) return;
  if (destination->player_count != 0 || destination->team_count != 0) RosterData_ClearSeasonLineStore(destination);
  const int32_t event = RosterData_GetGameEvent(game);
  int32_t parts[3];
  SLN::PartsFor(event, source ? source->current_kind : 0, parts);
  const SEASON_LINE_STORE* from = source ? &source->season : nullptr;
  if (from && (from->player_count > 0 || from->team_count > 0))
    SLN::CopyLines(destination, from, parts);
  else
    SLN::MakeLinesFromRoster(destination, event, parts);
}

float RosterData_GetPlayerSeasonLineStat(SCHEDULE* schedule, const PLAYERDATA* player, int32_t stat_id,
                                         int32_t part) {
  if (!schedule || !player) return 0.0f;
  return RosterData_GetStoredStatA(
      RosterData_FindPlayerSeasonLine(&schedule->season, player, player->team.get(), part), stat_id);
}

float RosterData_GetTeamSeasonLineStat(SCHEDULE* schedule, const TEAMDATA* team, int32_t stat_id, int32_t part) {
  if (!schedule || !team) return 0.0f;
  return RosterData_GetStoredStatB(RosterData_FindTeamSeasonLine(&schedule->season, team, part), stat_id);
}

float RosterData_GetPlayerSeasonLineStat(const PLAYERDATA* player, int32_t stat_id, int32_t part) {
  return RosterData_GetPlayerSeasonLineStat(RosterData_GetSchedule(), player, stat_id, part);
}

float RosterData_GetTeamSeasonLineStat(const TEAMDATA* team, int32_t stat_id, int32_t part) {
  return RosterData_GetTeamSeasonLineStat(RosterData_GetSchedule(), team, stat_id, part);
}

int32_t RosterData_HasSeasonLines() {
  const SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule && (schedule->season.player_count > 0 || schedule->season.team_count > 0) ? 1 : 0;
}

KZPTR32<SEASON_PLAYER_LINE>* RosterData_GetPlayerSeasonLinesField() {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? &schedule->season.player_lines : nullptr;
}

KZPTR32<SEASON_TEAM_LINE>* RosterData_GetTeamSeasonLinesField() {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? &schedule->season.team_lines : nullptr;
}
