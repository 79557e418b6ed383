#include "league/roster/index_map.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace index_map_local {

constexpr uint32_t kFileHash = "index_map.cpp"_kzhash;

bool ValidTable(int32_t table) { return table >= 0 && table < ROSTERDATA_TABLE_COUNT; }

// The row of a slot word: null for a row number not below the table's
// count (such a slot still takes a place).
const void* SlotRow(int32_t table, int32_t slot) {
  return slot < RosterData_GetTableCount(table) ? RosterData_GetTableRecord(table, slot) : nullptr;
}

void CollectSlots(ROSTER_INDEX_MAP* map, int32_t table, const int16_t* slots, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (slots[i] != -1) RosterData_MapCollect(map, table, SlotRow(table, slots[i]));
}

template <typename T>
void CollectReference(ROSTER_INDEX_MAP* map, int32_t table, const KZPTR32<T>& reference) {
  if (reference.get()) RosterData_MapCollect(map, table, reference.get());
}

// What a newly collected record reaches, depth first.
void CollectReached(ROSTER_INDEX_MAP* map, int32_t table, const void* record) {
  if (table == ROSTER_TABLE_TEAMS) {
    const auto* team = static_cast<const TEAMDATA*>(record);
    for (const auto& p : team->players) CollectReference(map, ROSTER_TABLE_PLAYERS, p);
    for (const auto& p : team->starters) CollectReference(map, ROSTER_TABLE_PLAYERS, p);
    for (const auto& s : team->staff) CollectReference(map, ROSTER_TABLE_STAFF, s);
    CollectSlots(map, ROSTER_TABLE_TEAM_STATS, team->stat_slots, 4);
    for (const auto& r : team->season_records) CollectReference(map, ROSTER_TABLE_RECORDS, r);
    for (const auto& r : team->playoff_records) CollectReference(map, ROSTER_TABLE_RECORDS, r);
  } else if (table == ROSTER_TABLE_PLAYERS) {
    const auto* player = static_cast<const PLAYERDATA*>(record);
    CollectReference(map, ROSTER_TABLE_TEAMS, player->team);
    CollectReference(map, ROSTER_TABLE_COLLEGES, player->college);
    CollectReference(map, ROSTER_TABLE_HEADS, player->head);
    CollectSlots(map, ROSTER_TABLE_PLAYER_STATS, player->stat_slots, 24);
  } else if (table == ROSTER_TABLE_STAFF) {
    CollectSlots(map, ROSTER_TABLE_STAFF_STATS, static_cast<const COACHDATA*>(record)->stat_slots, 40);
  }
}

}  // namespace index_map_local

namespace IML = index_map_local;

void RosterData_InitIndexMap(ROSTER_INDEX_MAP* map) {
  if (!map) return;
  for (int32_t k = 0; k < ROSTERDATA_TABLE_COUNT; ++k) {
    ROSTER_INDEX_MAP_ENTRY& e = map->entries[k];
    e = ROSTER_INDEX_MAP_ENTRY{};
    const int32_t count = RosterData_GetTableCount(k);
    if (count <= 0) continue;
    const uint32_t bytes = static_cast<uint32_t>(count) * sizeof(KZPTR32<uint8_t>);
    e.records = static_cast<KZPTR32<uint8_t>*>(Util_AllocMemory(bytes, 4, IML::kFileHash, __LINE__));
    if (!e.records) continue;  // out of memory: an entry that collects nothing
    std::memset(e.records, 0, bytes);
    e.capacity = count;
  }
}

void RosterData_FreeIndexMap(ROSTER_INDEX_MAP* map) {
  if (!map) return;
  for (ROSTER_INDEX_MAP_ENTRY& e : map->entries) {
    if (e.records) Main_GetMainHeap()->Free(e.records, IML::kFileHash, __LINE__);
    e = ROSTER_INDEX_MAP_ENTRY{};
  }
}

int32_t RosterData_MapCollect(ROSTER_INDEX_MAP* map, int32_t table, const void* record) {
  if (!map || !IML::ValidTable(table)) return -1;
  ROSTER_INDEX_MAP_ENTRY& e = map->entries[table];
  const uint32_t offset = Window_ToOffset(record);
  for (int32_t i = 0; i < e.used; ++i)
    if (e.records[i].offset == offset) return i;
  if (e.used >= e.capacity) return -1;
  const int32_t position = e.used++;
  e.records[position].offset = offset;
  if (record) IML::CollectReached(map, table, record);
  return position;
}

int32_t RosterData_MapAddTeam(ROSTER_INDEX_MAP* map, const TEAMDATA* team) {
  return RosterData_MapCollect(map, ROSTER_TABLE_TEAMS, team);
}
int32_t RosterData_MapAddPlayer(ROSTER_INDEX_MAP* map, const PLAYERDATA* player) {
  return RosterData_MapCollect(map, ROSTER_TABLE_PLAYERS, player);
}
int32_t RosterData_MapAddCollege(ROSTER_INDEX_MAP* map, const COLLEGEDATA* college) {
  return RosterData_MapCollect(map, ROSTER_TABLE_COLLEGES, college);
}
int32_t RosterData_MapAddHead(ROSTER_INDEX_MAP* map, const HEADDATA* head) {
  return RosterData_MapCollect(map, ROSTER_TABLE_HEADS, head);
}

void* RosterData_MapTranslate(const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* destination) {
  if (!source || !map || !destination) return nullptr;
  const uint32_t offset = Window_ToOffset(source);
  for (int32_t k = 0; k < ROSTERDATA_TABLE_COUNT; ++k) {
    const ROSTER_INDEX_MAP_ENTRY& e = map->entries[k];
    for (int32_t i = 0; i < e.used; ++i) {
      if (e.records[i].offset != offset) continue;
      uint8_t* table = destination->header.tables[k].records.get();
      if (!table) return nullptr;
      return table + static_cast<size_t>(e.base + i) * RosterData_GetTableInfo(k).record_bytes;
    }
  }
  return nullptr;
}

int32_t RosterData_MapIndexOf(const void* address, const ROSTER_INDEX_MAP* map, int32_t fallback) {
  if (!map) return fallback;
  const uint32_t offset = Window_ToOffset(address);
  for (const ROSTER_INDEX_MAP_ENTRY& e : map->entries)
    for (int32_t i = 0; i < e.used; ++i)
      if (e.records[i].offset == offset) return i;
  return fallback;
}
