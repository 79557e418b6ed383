#include "league/season/split_stats.h"

#include <cstring>
#include <initializer_list>

#include "engine/util/sort.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/season/stat_field.h"
#include "league/season/stats_link.h"

namespace split_stats_local {

using season_stat_field::FieldOf;
using season_stat_field::STAT_FIELD;
using season_stat_field::Truncate;

constexpr STAT_FIELD kPlayerFields[] = {
    {70, {0, 0, 7, 0}},    {71, {0, 7, 7, 0}},    {17, {0, 14, 9, 0}},   {16, {0, 23, 9, 0}},
    {15, {4, 0, 9, 0}},    {3, {4, 9, 11, 0}},    {4, {4, 20, 12, 0}},   {7, {8, 0, 9, 0}},
    {8, {8, 9, 10, 0}},    {55, {8, 19, 13, 0}},  {1, {12, 0, 10, 0}},   {2, {12, 10, 11, 0}},
    {14, {12, 21, 11, 0}}, {18, {16, 0, 12, 0}},  {13, {16, 12, 10, 0}}, {19, {16, 22, 10, 0}},
};
constexpr STAT_FIELD kTeamFields[] = {
    {74, {0, 0, 7, 0}},    {3, {0, 7, 12, 0}},    {4, {0, 19, 13, 0}},   {75, {4, 0, 7, 0}},
    {1, {4, 7, 12, 0}},    {2, {4, 19, 13, 0}},   {7, {8, 0, 10, 0}},    {8, {8, 10, 11, 0}},
    {13, {8, 21, 11, 0}},  {55, {12, 0, 16, 0}},  {76, {12, 16, 16, 0}}, {14, {16, 0, 12, 0}},
    {16, {16, 12, 10, 0}}, {15, {16, 22, 10, 0}}, {18, {20, 0, 16, 0}},  {17, {20, 16, 16, 0}},
    {19, {24, 0, 32, 0}},
};
// Ids the split lines answer besides their fields (the engine's split
// aliases).
constexpr int16_t kAliasIds[] = {109, 110, 112, 114, 117, 122, 123};



bool IsAlias(int32_t stat_id) {
  for (int16_t id : kAliasIds)
    if (id == stat_id) return true;
  return false;
}

struct SPLIT_INDEX {
  int32_t built;
  int8_t line[SPLIT_ROWS][SPLIT_COLUMNS];
};
SPLIT_INDEX split_index = {};

void BuildIndex() {
  int32_t next = 0;
  auto give = [&next](int32_t row, int32_t column) {
    split_index.line[row][column] = next < SPLIT_LINES ? static_cast<int8_t>(next) : -1;
    if (next < SPLIT_LINES) ++next;
  };
  std::memset(split_index.line, -1, sizeof split_index.line);
  for (int32_t id = 0; id < SPLIT_COLUMNS; ++id) {
    const TEAMDATA* team = RosterData_FindTeamById(id, nullptr);
    if (team && RosterRecord_ReadField(team, TEAMDATA_GROUP) == 0) give(0, id);
  }
  for (int32_t month : {0, 1, 2, 3, 4, 5, 9, 10, 11}) give(1, month);
  for (int32_t row = 2; row < SPLIT_ROWS; ++row) give(row, 0);
  // Row 0 needs the league: without an installed roster the table is made
  // again on the next use.
  split_index.built = RosterData_GetInstalled() != nullptr;
}

// Both block kinds open with their 16-bit id.
int CompareBlocks(const void* a, const void* b) {
  return static_cast<int>(*static_cast<const uint16_t*>(a)) - static_cast<int>(*static_cast<const uint16_t*>(b));
}

// Index of the block with the id, or of the place it would go (sorted), or
// -1 when an unsorted array has no block with it.
template <typename BLOCK>
int32_t Search(const BLOCK* blocks, int32_t count, int32_t sorted, uint16_t id, int32_t* found) {
  *found = 0;
  if (!blocks || count <= 0) return 0;
  if (!sorted) {
    for (int32_t i = 0; i < count; ++i)
      if (*reinterpret_cast<const uint16_t*>(&blocks[i]) == id) {
        *found = 1;
        return i;
      }
    return count;
  }
  int32_t lo = 0, hi = count;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    const uint16_t at = *reinterpret_cast<const uint16_t*>(&blocks[mid]);
    if (at == id) {
      *found = 1;
      return mid;
    }
    if (at < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Room for one more block at position (-1 or past the end: the end); the
// later blocks move up. Null when full.
template <typename BLOCK>
BLOCK* MakeRoom(BLOCK* blocks, int32_t* count, int32_t capacity, int32_t* sorted, int32_t position) {
  if (!blocks || *count < 0 || *count >= capacity) return nullptr;
  if (position < 0 || position >= *count) {
    *sorted = 0;
    return &blocks[(*count)++];
  }
  std::memmove(&blocks[position + 1], &blocks[position], sizeof(BLOCK) * static_cast<size_t>(*count - position));
  ++*count;
  return &blocks[position];
}

}  // namespace split_stats_local
namespace SPL = split_stats_local;

int32_t RosterData_GetSplitIndex(int32_t row, int32_t column) {
  if (row < 0 || row >= SPLIT_ROWS || column < 0 || column >= SPLIT_COLUMNS) return -1;
  if (!SPL::split_index.built) SPL::BuildIndex();
  return SPL::split_index.line[row][column];
}

void RosterData_InitSplitStore(SPLIT_STORE* store, PLAYER_SPLITS* players, int32_t player_capacity, TEAM_SPLITS* teams,
                               int32_t team_capacity) {
  if (!store || !RosterData_CanWriteStats()) return;
  store->player_blocks = player_capacity > 0 ? players : nullptr;
  store->team_blocks = team_capacity > 0 ? teams : nullptr;
  store->player_capacity = players && player_capacity > 0 ? player_capacity : 0;
  store->team_capacity = teams && team_capacity > 0 ? team_capacity : 0;
  RosterData_ClearSplitStore(store);
}

void RosterData_ClearSplitStore(SPLIT_STORE* store) {
  if (!store || !RosterData_CanWriteStats()) return;
  PLAYER_SPLITS* players = store->player_blocks.get();
  for (int32_t i = 0; players && i < store->player_capacity; ++i) RosterData_InitPlayerSplits(&players[i], nullptr);
  TEAM_SPLITS* teams = store->team_blocks.get();
  for (int32_t i = 0; teams && i < store->team_capacity; ++i) {
    teams[i].team_id = 0;
    for (SPLIT_TEAM_LINE& line : teams[i].lines) RosterData_ClearTeamSplitLine(&line);
  }
  store->player_count = 0;
  store->team_count = 0;
  store->players_sorted = 1;
  store->teams_sorted = 1;
}

void RosterData_SortSplitBlocks(SPLIT_STORE* store) {
  if (!store || !RosterData_CanWriteStats()) return;
  if (!store->players_sorted) {
    Util_ShellSort(store->player_blocks.get(), store->player_count, sizeof(PLAYER_SPLITS), SPL::CompareBlocks,
                   0);
    store->players_sorted = 1;
  }
  if (!store->teams_sorted) {
    Util_ShellSort(store->team_blocks.get(), store->team_count, sizeof(TEAM_SPLITS), SPL::CompareBlocks, 0);
    store->teams_sorted = 1;
  }
}

PLAYER_SPLITS* RosterData_AddPlayerSplits(SPLIT_STORE* store, const PLAYERDATA* player, int32_t position) {
  if (!store || !player || !RosterData_CanWriteStats()) return nullptr;
  PLAYER_SPLITS* block = SPL::MakeRoom(store->player_blocks.get(), &store->player_count, store->player_capacity,
                                       &store->players_sorted, position);
  if (block) RosterData_InitPlayerSplits(block, player);
  return block;
}

TEAM_SPLITS* RosterData_AddTeamSplits(SPLIT_STORE* store, const TEAMDATA* team, int32_t position) {
  if (!store || !RosterData_CanWriteStats()) return nullptr;
  TEAM_SPLITS* block =
      SPL::MakeRoom(store->team_blocks.get(), &store->team_count, store->team_capacity, &store->teams_sorted, position);
  if (!block) return nullptr;
  std::memset(block, 0, sizeof *block);
  block->team_id = team ? team->team_id : 0;
  return block;
}

void RosterData_InitPlayerSplits(PLAYER_SPLITS* block, const PLAYERDATA* player) {
  if (!block || !RosterData_CanWriteStats()) return;
  std::memset(block, 0, sizeof *block);
  block->player_id = player ? player->unique_id : 0;
}

void RosterData_ClearTeamSplitLine(SPLIT_TEAM_LINE* line) {
  if (line && RosterData_CanWriteStats()) std::memset(line, 0, sizeof *line);
}

PLAYER_SPLITS* RosterData_FindPlayerSplits(SPLIT_STORE* store, const PLAYERDATA* player, int32_t create) {
  if (!store || !player) return nullptr;
  RosterData_SortSplitBlocks(store);
  int32_t found = 0;
  PLAYER_SPLITS* blocks = store->player_blocks.get();
  const int32_t at = SPL::Search(blocks, store->player_count, store->players_sorted, player->unique_id, &found);
  if (found) return &blocks[at];
  return create ? RosterData_AddPlayerSplits(store, player, store->players_sorted ? at : -1) : nullptr;
}

TEAM_SPLITS* RosterData_FindTeamSplits(SPLIT_STORE* store, const TEAMDATA* team, int32_t create) {
  if (!store || !team) return nullptr;
  RosterData_SortSplitBlocks(store);
  int32_t found = 0;
  TEAM_SPLITS* blocks = store->team_blocks.get();
  const int32_t at = SPL::Search(blocks, store->team_count, store->teams_sorted, team->team_id, &found);
  if (found) return &blocks[at];
  return create ? RosterData_AddTeamSplits(store, team, store->teams_sorted ? at : -1) : nullptr;
}

SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLine(SPLIT_STORE* store, const PLAYERDATA* player, int32_t row,
                                                 int32_t column) {
  return RosterData_GetPlayerSplitLineAt(RosterData_FindPlayerSplits(store, player, 0), row, column);
}

SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLineAt(PLAYER_SPLITS* block, int32_t row, int32_t column) {
  const int32_t i = RosterData_GetSplitIndex(row, column);
  return block && i >= 0 ? &block->lines[i] : nullptr;
}

SPLIT_TEAM_LINE* RosterData_GetTeamSplitLineAt(TEAM_SPLITS* block, int32_t row, int32_t column) {
  const int32_t i = RosterData_GetSplitIndex(row, column);
  return block && i >= 0 ? &block->lines[i] : nullptr;
}

float RosterData_GetStoredStatC(const SPLIT_PLAYER_LINE* line, int32_t stat_id) {
  if (!line || stat_id == 0) return 0.0f;
  if (const RECORD_FIELD* f = SPL::FieldOf(SPL::kPlayerFields, stat_id))
    return static_cast<float>(RosterRecord_ReadField(line, *f));
  if (!RosterData_StatsIsDerived(stat_id)) return 0.0f;
  return RosterData_StatsSplitLineValue(line, 0, stat_id);
}

void RosterData_SetStoredStatC(SPLIT_PLAYER_LINE* line, int32_t stat_id, float value) {
  if (!line || !RosterData_CanWriteStats()) return;
  if (const RECORD_FIELD* f = SPL::FieldOf(SPL::kPlayerFields, stat_id))
    RosterRecord_StoreField(line, *f, SPL::Truncate(value));
}

int32_t RosterData_IsStoredStatC(int32_t stat_id) {
  if ((stat_id >= 0 && stat_id <= 4) || SPL::FieldOf(SPL::kPlayerFields, stat_id) || SPL::IsAlias(stat_id)) return 1;
  return RosterData_StatsIsDerived(stat_id) ? 1 : 0;
}

float RosterData_GetStoredStatD(const SPLIT_TEAM_LINE* line, int32_t stat_id) {
  if (!line || stat_id == 0) return 0.0f;
  if (stat_id == 70)
    return static_cast<float>(RosterRecord_ReadField(line, *SPL::FieldOf(SPL::kTeamFields, 74)) +
                              RosterRecord_ReadField(line, *SPL::FieldOf(SPL::kTeamFields, 75)));
  if (stat_id == 19) return static_cast<float>(line->words[6]);  // the one unsigned 32-bit field
  if (const RECORD_FIELD* f = SPL::FieldOf(SPL::kTeamFields, stat_id))
    return static_cast<float>(RosterRecord_ReadField(line, *f));
  if (!RosterData_StatsIsDerived(stat_id)) return 0.0f;
  return RosterData_StatsSplitLineValue(line, 1, stat_id);
}

void RosterData_SetStoredStatD(SPLIT_TEAM_LINE* line, int32_t stat_id, float value) {
  if (!line || !RosterData_CanWriteStats()) return;
  if (stat_id == 19) {
    line->words[6] = value <= 0.0f ? 0u : (value >= 4294967040.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(value));
    return;
  }
  if (const RECORD_FIELD* f = SPL::FieldOf(SPL::kTeamFields, stat_id))
    RosterRecord_StoreField(line, *f, SPL::Truncate(value));
}

int32_t RosterData_IsStoredStatD(int32_t stat_id) {
  if ((stat_id >= 0 && stat_id <= 4) || stat_id == 70 || SPL::FieldOf(SPL::kTeamFields, stat_id) ||
      SPL::IsAlias(stat_id))
    return 1;
  return RosterData_StatsIsDerived(stat_id) ? 1 : 0;
}

float RosterData_GetPlayerSplitStat(const PLAYER_SPLITS* block, int32_t row, int32_t column, int32_t stat_id) {
  const int32_t i = RosterData_GetSplitIndex(row, column);
  return block && i >= 0 ? RosterData_GetStoredStatC(&block->lines[i], stat_id) : 0.0f;
}

float RosterData_GetTeamSplitStat(const TEAM_SPLITS* block, int32_t row, int32_t column, int32_t stat_id) {
  const int32_t i = RosterData_GetSplitIndex(row, column);
  return block && i >= 0 ? RosterData_GetStoredStatD(&block->lines[i], stat_id) : 0.0f;
}

void RosterData_AddPlayerSplitStat(PLAYER_SPLITS* block, int32_t row, int32_t column, int32_t stat_id, float amount) {
  SPLIT_PLAYER_LINE* line = RosterData_GetPlayerSplitLineAt(block, row, column);
  if (line) RosterData_SetStoredStatC(line, stat_id, RosterData_GetStoredStatC(line, stat_id) + amount);
}

void RosterData_AddTeamSplitStat(TEAM_SPLITS* block, int32_t row, int32_t column, int32_t stat_id, float amount) {
  SPLIT_TEAM_LINE* line = RosterData_GetTeamSplitLineAt(block, row, column);
  if (line) RosterData_SetStoredStatD(line, stat_id, RosterData_GetStoredStatD(line, stat_id) + amount);
}

float RosterData_GetSplitRefStat(const SPLIT_REF* ref, int32_t stat_id) {
  if (!ref) return 0.0f;
  if (ref->player) return RosterData_GetPlayerSplitStat(ref->player, ref->row, ref->column, stat_id);
  if (ref->team) return RosterData_GetTeamSplitStat(ref->team, ref->row, ref->column, stat_id);
  return 0.0f;
}

// ------------------------------------------------------------ recording and the match copy

namespace split_stats_local {

struct SPLIT {
  int32_t row;
  int32_t column;
};

constexpr int16_t kTeamStats[] = {74, 3, 4, 75, 1, 2, 7, 8, 13, 55, 76, 14, 16, 15, 18, 17, 19};
constexpr int16_t kPlayerStats[] = {70, 71, 17, 16, 15, 3, 4, 7, 8, 55, 1, 2, 14, 18, 13, 19};

}  // namespace split_stats_local

void RosterData_RecordGameSplits(SPLIT_STORE* store, SCHEDULE* schedule, const SCHEDULE_GAME* game) {
  if (!store || !schedule || !game || RosterData_GetGameKind(game) != 2) return;
  TEAMDATA* teams[2] = {RosterData_GetGameTeam(game, 0), RosterData_GetGameTeam(game, 1)};
  if (!teams[0] || RosterRecord_ReadField(teams[0], TEAMDATA_GROUP) != 0) return;
  const bool same_conference =
      RosterRecord_GetTeamConference(teams[0]) == RosterRecord_GetTeamConference(teams[1]);
  const bool same_division = teams[1] && RosterRecord_ReadField(teams[0], TEAMDATA_DIVISION) ==
                                             RosterRecord_ReadField(teams[1], TEAMDATA_DIVISION);
  const uint32_t key = RosterData_GetGameDate(game);
  const uint32_t break_date = RosterData_GetFirstEvent1GameDate(&schedule->list);
  for (int32_t e = 0; e < 2; ++e) {
    const TEAMDATA* team = teams[e];
    const TEAMDATA* opponent = teams[1 - e];
    SPL::SPLIT splits[8];
    int32_t n = 0;
    splits[n++] = {e == 0 ? 2 : 3, 0};
    splits[n++] = {0, opponent ? opponent->team_id : SPLIT_COLUMNS};
    splits[n++] = {1, RosterData_GetDateMonth(key)};
    if (break_date) splits[n++] = {key < break_date ? 6 : 7, 0};
    if (same_conference) {
      splits[n++] = {10, 0};
      if (same_division) splits[n++] = {9, 0};
    }
    splits[n++] = {RosterData_GetGameScore(game, e) > RosterData_GetGameScore(game, 1 - e) ? 4 : 5, 0};

    if (TEAM_SPLITS* block = RosterData_FindTeamSplits(store, team, 1)) {
      for (int16_t stat : SPL::kTeamStats) {
        const float v = RosterData_GetTeamGameStat(game, &schedule->lines, team, stat);
        for (int32_t i = 0; i < n; ++i) RosterData_AddTeamSplitStat(block, splits[i].row, splits[i].column, stat, v);
      }
    }
    const int32_t lines = RosterData_GetLineCount(&game->lines, e);
    for (int32_t l = 0; l < lines; ++l) {
      const BOX_LINE* line = RosterData_GetGameLine(&game->lines, &schedule->lines, e, l);
      const PLAYERDATA* player = line ? RosterData_GetBoxLinePlayer(line) : nullptr;
      if (!player) continue;
      PLAYER_SPLITS* block = RosterData_FindPlayerSplits(store, player, 1);
      if (!block) continue;
      const bool started = RosterData_GetBoxLineStat(line, 71) > 0.0f;
      for (int16_t stat : SPL::kPlayerStats) {
        const float v = RosterData_GetBoxLineStat(line, stat);
        for (int32_t i = 0; i < n; ++i) RosterData_AddPlayerSplitStat(block, splits[i].row, splits[i].column, stat, v);
        if (started) RosterData_AddPlayerSplitStat(block, 8, 0, stat, v);
      }
    }
  }
}

void RosterData_RecordGameSplits(const SCHEDULE_GAME* game) {
  SCHEDULE* schedule = RosterData_GetSchedule();
  if (schedule) RosterData_RecordGameSplits(&schedule->splits, schedule, game);
}

void RosterData_CopySplitsForMatch(SPLIT_STORE* destination, const SCHEDULE* source, const SCHEDULE_GAME* game) {
  if (!destination || !game) return;
  if (destination->player_count != 0 || destination->team_count != 0) RosterData_ClearSplitStore(destination);
  if (!source) return;
  const SPLIT_STORE& from = source->splits;
  // The source is only read: an unsorted array is searched block by block.
  for (int32_t e = 0; e < 2; ++e) {
    const TEAMDATA* team = RosterData_GetGameTeam(game, e);
    if (!team) continue;
    int32_t found = 0;
    const TEAM_SPLITS* teams = from.team_blocks.get();
    const int32_t t = SPL::Search(teams, from.team_count, from.teams_sorted, team->team_id, &found);
    if (found) {
      TEAM_SPLITS* block = RosterData_AddTeamSplits(destination, team, -1);
      if (!block) return;
      *block = teams[t];
    }
    const PLAYER_SPLITS* players = from.player_blocks.get();
    const int32_t count = team->player_count < 20 ? team->player_count : 20;
    for (int32_t i = 0; i < count; ++i) {
      const PLAYERDATA* player = team->players[i].get();
      if (!player) continue;
      const int32_t p = SPL::Search(players, from.player_count, from.players_sorted, player->unique_id, &found);
      if (!found) continue;
      PLAYER_SPLITS* block = RosterData_AddPlayerSplits(destination, player, -1);
      if (!block) return;
      *block = players[p];
    }
  }
}

PLAYER_SPLITS* RosterData_FindPlayerSplits(const PLAYERDATA* player) {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? RosterData_FindPlayerSplits(&schedule->splits, player, 0) : nullptr;
}

TEAM_SPLITS* RosterData_FindTeamSplits(const TEAMDATA* team) {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? RosterData_FindTeamSplits(&schedule->splits, team, 0) : nullptr;
}

SPLIT_PLAYER_LINE* RosterData_GetPlayerSplitLine(const PLAYERDATA* player, int32_t row, int32_t column) {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? RosterData_GetPlayerSplitLine(&schedule->splits, player, row, column) : nullptr;
}

KZPTR32<PLAYER_SPLITS>* RosterData_GetPlayerSplitsField() {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? &schedule->splits.player_blocks : nullptr;
}

KZPTR32<TEAM_SPLITS>* RosterData_GetTeamSplitsField() {
  SCHEDULE* schedule = RosterData_GetSchedule();
  return schedule ? &schedule->splits.team_blocks : nullptr;
}
