#include "league/roster/extracts.h"

#include <cstring>
#include <initializer_list>

#include "league/records/player_data.h"
#include "league/records/record_copies.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_copy.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/history/hall_of_fame.h"
#include "league/roster/head_data.h"
#include "league/roster/index_map.h"
#include "league/roster/history/league_history.h"
#include "league/roster/matchups.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/tracked_store.h"
#include "league/roster/history/trade_history.h"
#include "league/roster/uniform_lookup.h"

namespace extracts_local {

using COPY = int32_t (*)(void* destination, const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* blob);

template <typename RECORD, int32_t (*F)(RECORD*, const RECORD*, const ROSTER_INDEX_MAP*, ROSTERDATA*)>
int32_t Copy(void* destination, const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* blob) {
  return F(static_cast<RECORD*>(destination), static_cast<const RECORD*>(source), map, blob);
}

int32_t CopyTeam(void* destination, const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* blob) {
  RosterRecord_CopyTeamToNewRoster(static_cast<TEAMDATA*>(destination), static_cast<const TEAMDATA*>(source), map,
                                   blob);
  return 1;
}
int32_t CopyInfo(void* destination, const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA*) {
  RosterData_CopyRosterInfo(destination, source, map);
  return 1;
}

constexpr COPY kPlayer = Copy<PLAYERDATA, RosterRecord_CopyPlayerFromRoster>;
constexpr COPY kSchedule = Copy<SCHEDULEDATA, RosterData_CopyScheduleRecord>;
constexpr COPY kName = Copy<NAMEDATA, RosterRecord_CopyNameFromRoster>;
constexpr COPY kRating = Copy<PLAYERRATINGDATA, RosterData_CopyRatingRecord>;

// Each table's cross-roster copy; table 0 is copied raw.
constexpr COPY kCopies[ROSTERDATA_TABLE_COUNT] = {
    nullptr,
    Copy<DIRTYSTRINGDATA, RosterData_CopyDirtyString>,
    kPlayer, kPlayer, kPlayer, kPlayer, kPlayer, kPlayer,
    Copy<FREEAGENTDATA, RosterData_CopyFreeAgentBlock>,
    Copy<STADIUMDATA, RosterData_CopyArenaRecord>,
    CopyTeam,
    Copy<COLLEGEDATA, RosterRecord_CopyCollegeFromRoster>,
    kSchedule, kSchedule, kSchedule, kSchedule, kSchedule,
    Copy<COACHDATA, RosterRecord_CopyStaffFromRoster>,
    Copy<COACHSTATDATA, RosterData_CopyCoachStatRecord>,
    Copy<PLAYBOOKDATA, RosterData_CopyPlaybookRecord>,
    Copy<PLAYERSTATDATA, RosterData_CopyPlayerStatRecord>,
    Copy<TEAMSTATDATA, RosterData_CopyTeamStatRow>,
    kName, kName,
    Copy<UNIFORMDATA, RosterRecord_CopyUniformRecord>,
    Copy<HEADDATA, RosterData_CopyHeadRecord>,
    Copy<SPECIALTEAMDATA, RosterRecord_CopyLineupRow>,
    kRating, kRating, kRating, kRating, kRating,
    Copy<RECORDDATA, RosterData_CopyRecordEntry>,
    Copy<LEAGUEHISTORYDATA, RosterData_CopyLeagueHistoryEntry>,
    Copy<DRAFTDATA, RosterRecord_CopyDraftFromRoster>,
    Copy<TRADEHISTORYDATA, RosterData_CopyTradeRecord>,
    CopyInfo,
    Copy<MATCHUPDATA, RosterData_CopyMatchup>,
    Copy<HALLOFFAMEDATA, RosterData_CopyHallOfFameEntry>,
    Copy<ONLINETEAMUPDATA, RosterRecord_CopyOnlineTeamUpdateFromRoster>,
};

int32_t Used(const ROSTER_INDEX_MAP* map, int32_t k) { return map ? map->entries[k].used : 0; }

// Tables start on a 4-byte boundary: only the 17-byte checksum records
// can leave the cursor unaligned, and every other record has 32-bit fields.
uint64_t Align(uint64_t n) { return (n + 3u) & ~uint64_t{3}; }

// The groups whose teams take part in the online league.
bool IsSyncGroup(int32_t group) { return group == 0 || group == 6 || group == 7 || group == 16 || group == 17; }

void CollectTable(ROSTER_INDEX_MAP* map, int32_t table) {
  const int32_t count = RosterData_GetTableCount(table);
  for (int32_t i = 0; i < count; ++i) RosterData_MapCollect(map, table, RosterData_GetTableRecord(table, i));
}

// The team's first uniform of the side with number 0.
const UNIFORMDATA* DefaultUniform(const TEAMDATA* team, int32_t side) {
  for (int32_t n = 0;; ++n) {
    const UNIFORMDATA* u = RosterData_GetTeamUniformAt(team, n);
    if (!u) return nullptr;
    if (RosterRecord_ReadField(u, UNIFORMDATA_SIDE) == side && RosterRecord_ReadField(u, UNIFORMDATA_NUMBER) == 0)
      return u;
  }
}

// A name whose text did not fit the extract's pool sorts as empty.
const char16_t* NameText(const NAMEDATA& row) { return row.name.get() ? row.name.get() : u""; }

// Name order over whole 16-byte records, by insertion: the table is small.
void SortNames(NAMEDATA* rows, int32_t count) {
  for (int32_t i = 1; i < count; ++i) {
    NAMEDATA moving;
    std::memcpy(&moving, &rows[i], sizeof(NAMEDATA));
    int32_t j = i;
    while (j > 0 && RosterRecord_NameBefore(NameText(moving), NameText(rows[j - 1]))) {
      std::memcpy(&rows[j], &rows[j - 1], sizeof(NAMEDATA));
      --j;
    }
    std::memcpy(&rows[j], &moving, sizeof(NAMEDATA));
  }
}

}  // namespace extracts_local

namespace EXL = extracts_local;

int32_t RosterData_BuildExtract(uint8_t* buffer, ROSTER_INDEX_MAP* first, ROSTER_INDEX_MAP* second) {
  if (!buffer || !first) return 0;
  // Lay the tables out before anything is written: a build whose records
  // would pass the buffer is refused whole.
  uint64_t cursor = ROSTERDATA_HEADER_SIZE;
  for (int32_t k = 0; k < ROSTERDATA_TABLE_COUNT; ++k) {
    const uint64_t count = static_cast<uint64_t>(EXL::Used(first, k)) + EXL::Used(second, k);
    if (count) cursor = EXL::Align(cursor) + count * RosterData_GetTableInfo(k).record_bytes;
  }
  if (cursor > ROSTERDATA_WORK_SIZE) return 0;

  std::memset(buffer, 0, ROSTERDATA_WORK_SIZE);
  auto* blob = reinterpret_cast<ROSTERDATA*>(buffer);
  cursor = ROSTERDATA_HEADER_SIZE;
  for (int32_t k = 0; k < ROSTERDATA_TABLE_COUNT; ++k) {
    const int32_t used = EXL::Used(first, k);
    const int32_t count = used + EXL::Used(second, k);
    if (count <= 0) continue;
    cursor = EXL::Align(cursor);
    blob->header.tables[k].records = buffer + cursor;
    blob->header.tables[k].count = count;
    first->entries[k].base = 0;
    if (second) second->entries[k].base = used;
    cursor += static_cast<uint64_t>(count) * RosterData_GetTableInfo(k).record_bytes;
  }
  cursor = EXL::Align(cursor);
  blob->header.pool_next = reinterpret_cast<char16_t*>(buffer + cursor);
  blob->header.pool_start = reinterpret_cast<char16_t*>(buffer + cursor);
  blob->header.pool_end = reinterpret_cast<char16_t*>(buffer + ROSTERDATA_WORK_SIZE);

  // The copies translate through the maps while this build runs.
  const ROSTERDATA_COPY_SERVICES previous = RosterData_GetCopyServices();
  const ROSTERDATA_COPY_SERVICES services = {RosterData_MapTranslate, RosterData_MapIndexOf};
  RosterData_SetCopyServices(&services);
  for (int32_t k = 0; k < ROSTERDATA_TABLE_COUNT; ++k) {
    const uint32_t size = RosterData_GetTableInfo(k).record_bytes;
    for (ROSTER_INDEX_MAP* map : {first, second}) {
      if (!map) continue;
      const ROSTER_INDEX_MAP_ENTRY& e = map->entries[k];
      for (int32_t i = 0; i < e.used; ++i) {
        const void* source = e.records[i].get();
        if (!source) continue;  // a null entry leaves an all-zero record
        uint8_t* destination = blob->header.tables[k].records.get() + static_cast<size_t>(e.base + i) * size;
        if (EXL::kCopies[k]) EXL::kCopies[k](destination, source, map, blob);
        else std::memcpy(destination, source, size);
      }
    }
  }
  RosterData_SetCopyServices(&previous);
  return 1;
}

int32_t RosterData_BuildSyncExtract(const TEAMDATA* team) {
  (void)team;
  ROSTER_INDEX_MAP a, b;
  RosterData_InitIndexMap(&a);
  RosterData_InitIndexMap(&b);
  const int32_t teams = RosterData_GetTableCount(ROSTER_TABLE_TEAMS);
  for (int32_t t = 0; t < teams; ++t) {
    const auto* each = static_cast<const TEAMDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_TEAMS, t));
    if (!each || !EXL::IsSyncGroup(RosterRecord_ReadField(each, TEAMDATA_GROUP))) continue;
    RosterData_MapAddTeam(&a, each);
    const int32_t players = each->player_count < 20 ? each->player_count : 20;
    for (int32_t i = 0; i < players; ++i) {
      const NAMEDATA* name = RosterRecord_FindSortedName(RosterData_GetLocalizedName(each->players[i].get()));
      if (name) RosterData_MapCollect(&a, ROSTER_TABLE_LAST_NAMES, name);
    }
    RosterData_MapCollect(&a, ROSTER_TABLE_STADIUMS, each->arena.get());
    for (int32_t side = 0; side < 2; ++side)
      if (const UNIFORMDATA* u = EXL::DefaultUniform(each, side)) RosterData_MapCollect(&a, ROSTER_TABLE_UNIFORMS, u);
  }
  for (int32_t k = ROSTER_TABLE_RATINGS; k < ROSTER_TABLE_RATINGS + 5; ++k) EXL::CollectTable(&a, k);
  EXL::CollectTable(&a, ROSTER_TABLE_PLAYBOOKS);
  EXL::CollectTable(&a, ROSTER_TABLE_ONLINE_TEAM_UPDATES);
  uint8_t* buffer = RosterData_GetWorkBuffer();
  const int32_t built = RosterData_BuildExtract(buffer, &a, &b);
  if (built) {
    ROSTERDATA_TABLE& names = reinterpret_cast<ROSTERDATA*>(buffer)->header.tables[ROSTER_TABLE_LAST_NAMES];
    EXL::SortNames(reinterpret_cast<NAMEDATA*>(names.records.get()), names.count);
  }
  RosterData_FreeIndexMap(&a);
  RosterData_FreeIndexMap(&b);
  return built;
}

int32_t RosterData_CopyFreeAgentBlock(FREEAGENTDATA* destination, const FREEAGENTDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  for (uint16_t i = 0; i < FREEAGENTDATA_SLOTS; ++i) {
    void* player = RosterData_TranslateThroughMap(source->players[i].get(), map, destination_blob);
    RosterData_TrackedStore(TRACKED_FREE_AGENTS, destination, RECORD_FIELD{static_cast<uint16_t>(4 * i), 0, 32, 0},
                            static_cast<int32_t>(Window_ToOffset(player)));
  }
  RosterData_TrackedStore(TRACKED_FREE_AGENTS, destination, RECORD_FIELD{4000, 0, 16, 0}, source->count);
  return 1;
}
