#include "league/roster/history/player_stats.h"

#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"

namespace player_stats_local {

constexpr PLAYERSTAT_KIND kKinds[PLAYERSTAT_KIND_COUNT] = {
    {PLAYERSTAT_COUNTER, 0, {8, 0, 7, 0}},      // 0
    {PLAYERSTAT_COUNTER, 0, {8, 7, 7, 0}},      // 1
    {PLAYERSTAT_COUNTER, 0, {8, 14, 13, 0}},    // 2
    {PLAYERSTAT_COUNTER, 0, {36, 0, 13, 0}},    // 3
    {PLAYERSTAT_COUNTER, 0, {12, 0, 12, 0}},    // 4
    {PLAYERSTAT_COUNTER, 0, {12, 12, 13, 0}},   // 5
    {PLAYERSTAT_COUNTER, 0, {24, 22, 10, 0}},   // 6
    {PLAYERSTAT_COUNTER, 0, {24, 0, 11, 0}},    // 7
    {PLAYERSTAT_COUNTER, 0, {20, 0, 11, 0}},    // 8
    {PLAYERSTAT_COUNTER, 0, {20, 11, 11, 0}},   // 9
    {PLAYERSTAT_COUNTER, 0, {20, 22, 10, 0}},   // 10
    {PLAYERSTAT_COUNTER, 0, {28, 0, 16, 0}},    // 11
    {PLAYERSTAT_COUNTER, 0, {16, 0, 11, 0}},    // 12
    {PLAYERSTAT_COUNTER, 0, {16, 11, 11, 0}},   // 13
    {PLAYERSTAT_COUNTER, 0, {16, 22, 10, 0}},   // 14
    {PLAYERSTAT_COUNTER, 0, {24, 11, 11, 0}},   // 15
    {PLAYERSTAT_COUNTER, 0, {28, 16, 15, 0}},   // 16
    {PLAYERSTAT_WORD, 0, {32, 0, 16, 0}},       // 17
    {PLAYERSTAT_WORD, 0, {32, 16, 16, 1}},      // 18
    {PLAYERSTAT_FLAG, 0, {8, 27, 1, 0}},        // 19
    {PLAYERSTAT_FLAG, 0, {8, 28, 1, 0}},        // 20
    {PLAYERSTAT_FLAG, 0, {8, 29, 1, 0}},        // 21
    {PLAYERSTAT_FLAG, 0, {8, 30, 1, 0}},        // 22
    {PLAYERSTAT_FLAG, 0, {8, 31, 1, 0}},        // 23
    {PLAYERSTAT_LEVEL, 1, PLAYERSTATDATA_LEVEL_A},  // 24
    {PLAYERSTAT_LEVEL, 2, PLAYERSTATDATA_LEVEL_A},  // 25
    {PLAYERSTAT_LEVEL, 3, PLAYERSTATDATA_LEVEL_A},  // 26
    {PLAYERSTAT_LEVEL, 1, PLAYERSTATDATA_LEVEL_B},  // 27
    {PLAYERSTAT_LEVEL, 2, PLAYERSTATDATA_LEVEL_B},  // 28
    {PLAYERSTAT_LEVEL, 1, PLAYERSTATDATA_LEVEL_C},  // 29
    {PLAYERSTAT_LEVEL, 2, PLAYERSTATDATA_LEVEL_C},  // 30
    {PLAYERSTAT_FLAG, 0, {12, 31, 1, 0}},       // 31
    {PLAYERSTAT_FLAG, 0, {28, 31, 1, 0}},       // 32
    {PLAYERSTAT_ZERO, 0, {0, 0, 0, 0}},         // 33
    {PLAYERSTAT_MINUS_ONE, 0, {0, 0, 0, 0}},    // 34
};

// Per-season counters of PLAYERDATA cleared at the end of a season.
constexpr RECORD_FIELD kGroupA[] = {
    {204, 0, 8, 0},   {204, 15, 7, 0},  {204, 8, 7, 0},   {200, 22, 5, 0}, {200, 17, 5, 0},
    {200, 27, 5, 0},  {208, 0, 5, 0},   {208, 5, 6, 0},   {208, 11, 6, 0}, {204, 22, 5, 0},
    {204, 27, 5, 0},  {208, 23, 6, 0},  {208, 17, 6, 0},  {296, 19, 7, 0},
};
constexpr RECORD_FIELD kGroupB[] = {
    {192, 17, 8, 0},  {196, 0, 7, 0},   {192, 25, 7, 0},  {196, 7, 5, 0},  {196, 12, 5, 0},
    {196, 17, 5, 0},  {200, 0, 5, 0},   {200, 5, 6, 0},   {200, 11, 6, 0}, {196, 22, 5, 0},
    {196, 27, 5, 0},  {316, 6, 6, 0},   {316, 0, 6, 0},   {296, 12, 7, 0},
};
// The order in which the rollover clears the 14 award entries.
constexpr int32_t kAwardOrder[GAMEMODE_SEASON_AWARDS] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13};

struct STATE {
  int32_t selector = 0;
  int32_t saved_selector = 0;
  int32_t alternate = 0;
  int32_t steal_start = 21;
};
STATE state;

// Slot s is the 16-bit half of an aligned word of the player row.
RECORD_FIELD SlotField(int32_t slot) {
  return {static_cast<uint16_t>(68 + 4 * (slot / 2)), static_cast<uint8_t>(16 * (slot & 1)), 16, 1};
}

int32_t RecordCount() { return RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS); }

int32_t SlotIndex(const PLAYERDATA* player, int32_t slot) {
  if (!player || slot < 0 || slot >= PLAYERSTAT_SLOT_COUNT) return -1;
  const int32_t index = player->stat_slots[slot];
  return index >= 0 && index < RecordCount() ? index : -1;
}

void SetSlot(PLAYERDATA* player, int32_t slot, int32_t index) {
  RosterRecord_StorePlayerField(player, SlotField(slot), index);
}

int32_t IsHistoric(const PLAYERDATA* player) { return RosterRecord_ReadField(player, PLAYERDATA_HISTORIC); }

// A full list drops the row; the next rebuild finds it again.
void Push(int32_t index) {
  const int32_t count = GameMode_GetFreePlayerStatCount();
  if (count < 0 || count >= GAMEMODE_PLAYER_STAT_FREE_ENTRIES) return;
  GameMode_SetFreePlayerStatEntry(count, static_cast<uint16_t>(index));
  GameMode_SetFreePlayerStatCount(count + 1);
}

// Pushes the slot's record and empties the slot (a writable row only).
void Release(PLAYERDATA* player, int32_t slot) {
  const int32_t index = SlotIndex(player, slot);
  if (index < 0 || !RosterRecord_IsWritable(player)) return;
  Push(index);
  SetSlot(player, slot, -1);
}

// Steps 1 and 2 of reading the season n back: the historic shift and
// the range; -1 when out of range.
int32_t SeasonBack(const PLAYERDATA* player, int32_t n) {
  if (IsHistoric(player) && n > GameMode_GetSeasonIndex()) n -= RosterData_GetHistoricSeasonOffset(player);
  return n >= 0 && n < PLAYERSTAT_SEASON_SLOTS ? n : -1;
}

int32_t IsActive(const PLAYERDATA* player) { return RosterRecord_ReadField(player, PLAYERDATA_ACTIVE); }

}  // namespace player_stats_local

namespace PSL = player_stats_local;

const PLAYERSTAT_KIND* RosterData_GetPlayerStatKind(int32_t kind) {
  return kind >= 0 && kind < PLAYERSTAT_KIND_COUNT ? &PSL::kKinds[kind] : nullptr;
}

int32_t RosterData_ReadPlayerStatKind(const PLAYERSTATDATA* record, int32_t kind) {
  const PLAYERSTAT_KIND* k = RosterData_GetPlayerStatKind(kind);
  if (!record || !k) return 0;
  switch (k->rule) {
    case PLAYERSTAT_COUNTER:
    case PLAYERSTAT_WORD:
    case PLAYERSTAT_FLAG:
      return RosterRecord_ReadField(record, k->field);
    case PLAYERSTAT_LEVEL:
      return RosterRecord_ReadField(record, k->field) == k->level ? 1 : 0;
    case PLAYERSTAT_MINUS_ONE:
      return -1;
    default:
      return 0;
  }
}

void RosterData_WritePlayerStatKind(PLAYERSTATDATA* record, int32_t kind, int32_t value) {
  const PLAYERSTAT_KIND* k = RosterData_GetPlayerStatKind(kind);
  if (!record || !k) return;
  const int32_t d = value != 0 ? 1 : 0;
  switch (k->rule) {
    case PLAYERSTAT_COUNTER:
      RosterData_TrackedStore(TRACKED_PLAYER_STATS, record, k->field, value);
      break;
    case PLAYERSTAT_WORD:
      RosterData_TrackedStore(TRACKED_PLAYER_STATS, record, k->field, value, 0);
      break;
    case PLAYERSTAT_FLAG:
      RosterData_TrackedStore(TRACKED_PLAYER_STATS, record, k->field, d);
      break;
    case PLAYERSTAT_LEVEL:
      RosterData_TrackedStore(TRACKED_PLAYER_STATS, record, k->field, d * k->level);
      break;
    default:
      break;
  }
}

void RosterData_SetPlayerStatField(PLAYERSTATDATA* record, RECORD_FIELD field, int32_t value) {
  // The two 16-bit words are whole fields, stored unclamped.
  const int32_t word = field.offset == 32 && field.width == 16;
  RosterData_TrackedStore(TRACKED_PLAYER_STATS, record, field, value, word ? 0 : 1);
}
void RosterData_SetPlayerStatFirstTeam(PLAYERSTATDATA* record, TEAMDATA* team) {
  if (!record) return;
  record->first_team = team;
  RosterData_TrackRecordChange(TRACKED_PLAYER_STATS, record);
}
void RosterData_SetPlayerStatLatestTeam(PLAYERSTATDATA* record, TEAMDATA* team) {
  if (!record) return;
  record->latest_team = team;
  RosterData_TrackRecordChange(TRACKED_PLAYER_STATS, record);
}
void RosterData_SetPlayerStatCounter(PLAYERSTATDATA* record, int32_t kind, int32_t value) {
  if (kind >= 0 && kind <= 18) RosterData_SetPlayerStatField(record, PSL::kKinds[kind].field, value);
}
void RosterData_SetPlayerStatFlag(PLAYERSTATDATA* record, int32_t kind, int32_t value) {
  const PLAYERSTAT_KIND* k = RosterData_GetPlayerStatKind(kind);
  if (k && k->rule == PLAYERSTAT_FLAG) RosterData_SetPlayerStatField(record, k->field, value);
}
void RosterData_SetPlayerStatLevelA(PLAYERSTATDATA* record, int32_t value) {
  RosterData_SetPlayerStatField(record, PLAYERSTATDATA_LEVEL_A, value);
}
void RosterData_SetPlayerStatLevelB(PLAYERSTATDATA* record, int32_t value) {
  RosterData_SetPlayerStatField(record, PLAYERSTATDATA_LEVEL_B, value);
}
void RosterData_SetPlayerStatLevelC(PLAYERSTATDATA* record, int32_t value) {
  RosterData_SetPlayerStatField(record, PLAYERSTATDATA_LEVEL_C, value);
}
void RosterData_SetPlayerStatMark(PLAYERSTATDATA* record, int32_t value) {
  RosterData_SetPlayerStatField(record, PLAYERSTATDATA_MODIFIED, value);
}
void RosterData_SetPlayerStatYear(PLAYERSTATDATA* record, int32_t value) {
  RosterData_SetPlayerStatField(record, PLAYERSTATDATA_YEAR, value);
}

int32_t RosterData_GetSeasonStatRecordCount() { return PSL::RecordCount(); }

PLAYERSTATDATA* RosterData_GetSeasonStatRecord(int32_t index) {
  if (index < 0 || index >= PSL::RecordCount()) return nullptr;
  return static_cast<PLAYERSTATDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYER_STATS, index));
}

PLAYERSTATDATA* RosterData_GetPlayerStatSlotRecord(const PLAYERDATA* player, int32_t slot) {
  return RosterData_GetSeasonStatRecord(PSL::SlotIndex(player, slot));
}

int32_t RosterData_ReadPlayerStatSlot(const PLAYERDATA* player, int32_t slot, int32_t kind) {
  return RosterData_ReadPlayerStatKind(RosterData_GetPlayerStatSlotRecord(player, slot), kind);
}

int32_t RosterData_GetPlayerSeasonStat(const PLAYERDATA* player, int32_t kind) {
  if (!player) return 0;
  // Most slots are empty (negative): the career statistics read this on every request.
  int32_t total = 0;
  for (int32_t slot = 0; slot < PLAYERSTAT_SEASON_SLOTS; ++slot)
    if (player->stat_slots[slot] >= 0) total += RosterData_ReadPlayerStatSlot(player, slot, kind);
  return total;
}

int32_t RosterData_GetPlayerSeasonStatAt(const PLAYERDATA* player, int32_t kind, int32_t seasons_back) {
  if (!player) return 0;
  const int32_t n = PSL::SeasonBack(player, seasons_back);
  if (n < 0) return 0;
  if (PSL::state.alternate) return n == 0 ? RosterData_ReadPlayerStatSlot(player, PLAYERSTAT_ALTERNATE_SLOT, kind) : 0;
  if (PSL::state.selector == 1) return n == 0 ? RosterData_ReadPlayerStatSlot(player, PLAYERSTAT_PLAYOFF_SLOT, kind) : 0;
  return RosterData_ReadPlayerStatSlot(player, n, kind);
}

int32_t RosterData_GetPlayerCurrentSeasonStat(const PLAYERDATA* player, int32_t kind) {
  return RosterData_GetPlayerSeasonStatAt(player, kind, 0);
}

TEAMDATA* RosterData_GetPlayerSeasonTeam(const PLAYERDATA* player, int32_t second, int32_t scope, int32_t n) {
  if (!player || scope == 24) return nullptr;
  if (scope == 21) n = 1;
  else if (scope != 23) n = 0;
  n = PSL::SeasonBack(player, n);
  if (n < 0) return nullptr;
  int32_t slot = n;
  if (PSL::state.selector == 1 || PSL::state.alternate) {
    if (n != 0) return nullptr;
    slot = PSL::state.selector == 1 ? PLAYERSTAT_PLAYOFF_SLOT : PLAYERSTAT_ALTERNATE_SLOT;
  }
  const PLAYERSTATDATA* record = RosterData_GetPlayerStatSlotRecord(player, slot);
  if (!record) return nullptr;
  return second ? record->latest_team.get() : record->first_team.get();
}

int32_t RosterData_SetPlayerSeasonStat(PLAYERDATA* player, TEAMDATA* team, int32_t kind, int32_t value) {
  if (!player || !RosterData_GetPlayerStatKind(kind)) return 0;
  const int32_t slot = PSL::state.selector == 1 ? PLAYERSTAT_PLAYOFF_SLOT
                       : PSL::state.alternate   ? PLAYERSTAT_ALTERNATE_SLOT
                                                : 0;
  PLAYERSTATDATA* record = RosterData_GetPlayerStatSlotRecord(player, slot);
  if (!record) {
    if (!RosterRecord_IsWritable(player)) return 1;
    const int32_t index = RosterData_AllocPlayerStatRecord();
    if (index < 0) return 1;
    PSL::SetSlot(player, slot, index);
    record = RosterData_GetSeasonStatRecord(index);
  }
  if (team) {
    if (!record->first_team) RosterData_SetPlayerStatFirstTeam(record, team);
    else if (record->first_team.get() != team) RosterData_SetPlayerStatLatestTeam(record, team);
  }
  RosterData_WritePlayerStatKind(record, kind, value);
  return 1;
}

void RosterData_AddPlayerSeasonStat(PLAYERDATA* player, TEAMDATA* team, int32_t kind, int32_t delta) {
  const int32_t current = RosterData_GetPlayerCurrentSeasonStat(player, kind);
  RosterData_SetPlayerSeasonStat(player, team, kind,
                                 static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(delta)));
}

int32_t RosterData_GetHistoricSeasonOffset(const PLAYERDATA* player) {
  if (!player || !PSL::IsHistoric(player)) return 0;
  for (int32_t slot = 0; slot < PLAYERSTAT_SLOT_COUNT; ++slot) {
    const PLAYERSTATDATA* record = RosterData_GetPlayerStatSlotRecord(player, slot);
    if (!record) continue;
    const int32_t year = RosterRecord_ReadField(record, PLAYERSTATDATA_YEAR);
    if (year) return 111 - year;
  }
  return RosterData_GetPlayerStatSlotRecord(player, PLAYERSTAT_PLAYOFF_SLOT) ? 111 : 0;
}

int32_t RosterData_TakeTeamStatRecord(TEAMDATA* team, int32_t season) {
  if (!team) return -1;
  const int32_t players = team->player_count < 20 ? team->player_count : 20;
  for (int32_t i = 0; i < players; ++i) {
    PLAYERDATA* player = team->players[i].get();
    const int32_t index = PSL::SlotIndex(player, season);
    if (index < 0 || !RosterRecord_IsWritable(player)) continue;
    PSL::SetSlot(player, season, -1);
    std::memset(RosterData_GetSeasonStatRecord(index), 0, sizeof(PLAYERSTATDATA));
    return index;
  }
  return -1;
}

int32_t RosterData_AllocPlayerStatRecord() {
  // The list cannot be updated under the write lock, so nothing is handed out.
  if (RosterData_IsWriteLocked()) return -1;
  const int32_t count = GameMode_GetFreePlayerStatCount();
  if (count > 0) {
    const int32_t n = count - 1;
    const int32_t index = GameMode_GetFreePlayerStatEntry(n);
    GameMode_SetFreePlayerStatCount(n);
    GameMode_SetFreePlayerStatEntry(n, 0xFFFF);
    if (n < GameMode_GetFreePlayerStatLowWater()) GameMode_SetFreePlayerStatLowWater(n);
    PLAYERSTATDATA* record = RosterData_GetSeasonStatRecord(index);
    // An entry outside the table (a damaged list) is dropped.
    if (!record) return -1;
    std::memset(record, 0, sizeof(PLAYERSTATDATA));
    return index;
  }
  const int32_t slots = GameMode_GetLeagueSize();
  for (int32_t user = 0; user <= 1; ++user)
    for (int32_t season = PSL::state.steal_start; season >= 0; --season)
      for (int32_t slot = 0; slot < slots; ++slot) {
        TEAMDATA* team = GameMode_GetTeamBySlot(slot);
        if (!team || (GameMode_IsUserTeam(team) ? 1 : 0) != user) continue;
        const int32_t index = RosterData_TakeTeamStatRecord(team, season);
        if (index >= 0) return index;
      }
  return -1;
}

int32_t RosterData_ClonePlayerStatRecord(int32_t index) {
  if ((index & 0x8000) || index >= PSL::RecordCount() || index < 0) return -1;
  const int32_t copy = RosterData_AllocPlayerStatRecord();
  if (copy >= 0) std::memcpy(RosterData_GetSeasonStatRecord(copy), RosterData_GetSeasonStatRecord(index), sizeof(PLAYERSTATDATA));
  return copy;
}

void RosterData_ReleasePlayerSeasonSlot(PLAYERDATA* player, int32_t slot) {
  if (!player) return;
  if (slot < PLAYERSTAT_SEASON_SLOTS && PSL::IsHistoric(player) && slot > GameMode_GetSeasonIndex())
    slot -= RosterData_GetHistoricSeasonOffset(player);
  if (slot < 0) return;
  PSL::Release(player, slot);
}

void RosterData_ReleasePlayerPlayoffSlot(PLAYERDATA* player) { PSL::Release(player, PLAYERSTAT_PLAYOFF_SLOT); }

void RosterData_ClearPlayerSeasonGroupA(PLAYERDATA* player) {
  if (!player) return;
  for (const RECORD_FIELD& f : PSL::kGroupA) RosterRecord_StorePlayerField(player, f, 0);
}

void RosterData_ClearPlayerSeasonGroupB(PLAYERDATA* player) {
  if (!player) return;
  for (const RECORD_FIELD& f : PSL::kGroupB) RosterRecord_StorePlayerField(player, f, 0);
}

void RosterData_ClearSeasonAwards() {
  for (int32_t kind : PSL::kAwardOrder) GameMode_SetSeasonAward(kind, -1, nullptr, -1);
}

void RosterData_ReleasePlayerSeasonStats(PLAYERDATA* player) {
  if (!player) return;
  RosterData_ClearPlayerSeasonGroupA(player);
  RosterData_ClearSeasonAwards();
  if (PSL::state.selector == 1) {
    RosterData_ReleasePlayerPlayoffSlot(player);
    return;
  }
  RosterData_ClearPlayerSeasonGroupB(player);
  for (int32_t slot = 0; slot < PLAYERSTAT_SEASON_SLOTS; ++slot) RosterData_ReleasePlayerSeasonSlot(player, slot);
}

void RosterData_AdvancePlayerStatSeasons() {
  RosterData_ClearSeasonAwards();
  const int32_t players = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  for (int32_t i = 0; i < players; ++i) {
    PLAYERDATA* player = static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (!PSL::IsActive(player)) continue;
    RosterData_ClearPlayerSeasonGroupA(player);
    int32_t oldest = PLAYERSTAT_SEASON_SLOTS - 1;
    if (PSL::IsHistoric(player) && GameMode_GetSeasonIndex() < 21) oldest = 21 - RosterData_GetHistoricSeasonOffset(player);
    if (oldest >= 0) PSL::Release(player, oldest);
    for (int32_t slot = PLAYERSTAT_SEASON_SLOTS - 1; slot >= 1; --slot) PSL::SetSlot(player, slot, player->stat_slots[slot - 1]);
    PSL::SetSlot(player, 0, -1);
    PSL::Release(player, PLAYERSTAT_PLAYOFF_SLOT);
    PSL::Release(player, PLAYERSTAT_ALTERNATE_SLOT);
  }
  PSL::state.steal_start = 21;
}

void RosterData_RebuildPlayerStatFreeList() {
  PSL::state = PSL::STATE{};
  const int32_t rows = PSL::RecordCount();
  int32_t count = 0;
  GameMode_SetFreePlayerStatCount(0);
  for (int32_t i = 0; i < GAMEMODE_PLAYER_STAT_FREE_ENTRIES; ++i) {
    if (i < rows) {
      GameMode_SetFreePlayerStatEntry(i, static_cast<uint16_t>(i));
      count = i + 1;
    } else {
      GameMode_SetFreePlayerStatEntry(i, 0xFFFF);
    }
  }
  GameMode_SetFreePlayerStatCount(count);
  GameMode_SetFreePlayerStatLowWater(count);
  const int32_t players = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  for (int32_t i = 0; i < players; ++i) {
    PLAYERDATA* player = static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    const int32_t kept = PSL::IsActive(player) || PSL::IsHistoric(player);
    for (int32_t slot = 0; slot < PLAYERSTAT_SLOT_COUNT; ++slot) {
      if (kept) {
        const int32_t index = PSL::SlotIndex(player, slot);
        if (index >= 0 && index < GAMEMODE_PLAYER_STAT_FREE_ENTRIES) GameMode_SetFreePlayerStatEntry(index, 0xFFFF);
      } else if (player->stat_slots[slot] != -1) {
        PSL::SetSlot(player, slot, -1);
      }
    }
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t entry = GameMode_GetFreePlayerStatEntry(i);
    if (entry == 0xFFFF) continue;
    GameMode_SetFreePlayerStatEntry(i, 0xFFFF);
    GameMode_SetFreePlayerStatEntry(kept++, entry);
  }
  GameMode_SetFreePlayerStatCount(kept);
}

void RosterData_SavePlayerStatFreeList(void* record) {
  if (!record) return;
  uint8_t* out = static_cast<uint8_t*>(record);
  const int32_t count = GameMode_GetFreePlayerStatCount();
  std::memcpy(out, &count, 4);
  for (int32_t i = 0; i < GAMEMODE_PLAYER_STAT_FREE_ENTRIES; ++i) {
    const uint16_t entry = i < count ? GameMode_GetFreePlayerStatEntry(i) : 0xFFFF;
    std::memcpy(out + 4 + 2 * i, &entry, 2);
  }
}

int32_t RosterData_RestorePlayerStatFreeList(const void* record) {
  if (!record || RosterData_IsWriteLocked()) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(record);
  int32_t count;
  std::memcpy(&count, in, 4);
  if (count < 0 || count > GAMEMODE_PLAYER_STAT_FREE_ENTRIES) return 0;
  const int32_t rows = PSL::RecordCount();
  for (int32_t i = 0; i < count; ++i) {
    uint16_t entry;
    std::memcpy(&entry, in + 4 + 2 * i, 2);
    if (entry >= rows) return 0;
  }
  for (int32_t i = 0; i < GAMEMODE_PLAYER_STAT_FREE_ENTRIES; ++i) {
    uint16_t entry = 0xFFFF;
    if (i < count) std::memcpy(&entry, in + 4 + 2 * i, 2);
    GameMode_SetFreePlayerStatEntry(i, entry);
  }
  GameMode_SetFreePlayerStatCount(count);
  PSL::state.steal_start = 21;
  return 1;
}

uint32_t RosterData_GetPlayerStatFreeListSaveSize() { return PLAYERSTAT_FREE_LIST_SAVE_SIZE; }
int32_t RosterData_GetPlayerStatStealStart() { return PSL::state.steal_start; }

int32_t RosterData_GetSeasonStatPart() { return PSL::state.selector; }
void RosterData_SetSeasonStatPart(int32_t value) { PSL::state.selector = value; }
void RosterData_PushRegularSeasonPart() {
  PSL::state.saved_selector = PSL::state.selector;
  PSL::state.selector = 0;
}
void RosterData_PushPlayoffPart() {
  PSL::state.saved_selector = PSL::state.selector;
  PSL::state.selector = 1;
}
void RosterData_RestoreSeasonStatPart() { PSL::state.selector = PSL::state.saved_selector; }

void RosterData_SelectSeasonStatPartForMode() {
  PSL::state.saved_selector = PSL::state.selector;
  const int32_t mode = GameMode_GetLeagueMode();
  const int32_t phase = GameMode_GetSeasonPhase();
  PSL::state.selector = mode == 2 || ((mode == 1 || mode == 3) && (phase == 12 || phase == 14)) ? 1 : 0;
}

void RosterData_SelectDefaultSeasonStatPart() {
  PSL::state.saved_selector = PSL::state.selector;
  PSL::state.selector = GameMode_GetLeagueMode() == 1 && GameMode_GetSeasonPhase() == 12 ? 1 : 0;
}

void RosterData_SetAlternateSeasonSlot(int32_t value) { PSL::state.alternate = value; }
void RosterData_EnableAlternateSeasonSlot() { PSL::state.alternate = 1; }
void RosterData_DisableAlternateSeasonSlot() { PSL::state.alternate = 0; }
int32_t RosterData_IsAlternateSeasonSlot() { return PSL::state.alternate; }

int32_t RosterData_CopyPlayerStatRecord(PLAYERSTATDATA* destination, const PLAYERSTATDATA* source,
                                        const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RosterData_SetPlayerStatFirstTeam(
      destination, static_cast<TEAMDATA*>(RosterData_TranslateThroughMap(source->first_team.get(), map, destination_blob)));
  RosterData_SetPlayerStatLatestTeam(
      destination, static_cast<TEAMDATA*>(RosterData_TranslateThroughMap(source->latest_team.get(), map, destination_blob)));
  // Record order: +8, +12, +16, +20, +24, +28 fields, the two words, then +36.
  static constexpr RECORD_FIELD kOrder[] = {
      {8, 0, 7, 0},   {8, 7, 7, 0},   {8, 14, 13, 0}, {8, 27, 1, 0},  {8, 28, 1, 0},  {8, 29, 1, 0},
      {8, 30, 1, 0},  {8, 31, 1, 0},  {12, 0, 12, 0}, {12, 12, 13, 0}, PLAYERSTATDATA_LEVEL_A,
      PLAYERSTATDATA_LEVEL_B, PLAYERSTATDATA_LEVEL_C, {12, 31, 1, 0}, {16, 0, 11, 0}, {16, 11, 11, 0},
      {16, 22, 10, 0}, {20, 0, 11, 0}, {20, 11, 11, 0}, {20, 22, 10, 0}, {24, 0, 11, 0}, {24, 11, 11, 0},
      {24, 22, 10, 0}, {28, 0, 16, 0}, {28, 16, 15, 0}, {28, 31, 1, 0}, {32, 0, 16, 0}, {32, 16, 16, 1},
      {36, 0, 13, 0}, PLAYERSTATDATA_MODIFIED, PLAYERSTATDATA_YEAR,
  };
  for (const RECORD_FIELD& f : kOrder) RosterData_SetPlayerStatField(destination, f, RosterRecord_ReadField(source, f));
  return 1;
}
