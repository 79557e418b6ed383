// Player season statistics: PLAYERSTATDATA rows (table 20, 40 bytes, bit
// fields) read and written by the 35 stat kinds, reached from a player's
// 24 signed 16-bit slots (+68): slots 0..21 the seasons n back, 22 the
// alternate current-season record, 23 the current playoff record. Rows come
// from a free list of up to 12,000 entries kept in the league state; when
// it is empty an old record of another player is taken (stolen). A record
// is referenced by exactly one slot or is on the free list: the rebuild
// makes it so after an install and every operation here keeps it.
//
// Kinds, slots and row numbers come from stored rows: a kind outside
// 0..34, a slot outside 0..23 or a row number not below the table's count
// reads 0 (null for a team) and stores nothing. A push into a full free
// list is dropped; the next rebuild finds the row again. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct PLAYERSTATDATA {
  KZPTR32<TEAMDATA> first_team;   // +0
  KZPTR32<TEAMDATA> latest_team;  // +4: the latest other team
  uint32_t word8;
  uint32_t word12;
  uint32_t word16;
  uint32_t word20;
  uint32_t word24;
  uint32_t word28;
  uint16_t kind17;  // +32
  int16_t kind18;   // +34
  uint32_t word36;  // kind 3, modified bit 13, year - 1900 bits 14-21
};
static_assert(sizeof(PLAYERSTATDATA) == 40, "player season record");
static_assert(offsetof(PLAYERSTATDATA, word36) == 36, "player season record's last word");

constexpr int32_t PLAYERSTAT_KIND_COUNT = 35;
constexpr int32_t PLAYERSTAT_SLOT_COUNT = 24;
constexpr int32_t PLAYERSTAT_SEASON_SLOTS = 22;
constexpr int32_t PLAYERSTAT_ALTERNATE_SLOT = 22;
constexpr int32_t PLAYERSTAT_PLAYOFF_SLOT = 23;
constexpr uint32_t PLAYERSTAT_FREE_LIST_SAVE_SIZE = 24004;

inline constexpr RECORD_FIELD PLAYERSTATDATA_FIRST_TEAM = {0, 0, 32, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_LATEST_TEAM = {4, 0, 32, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_LEVEL_A = {12, 25, 2, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_LEVEL_B = {12, 27, 2, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_LEVEL_C = {12, 29, 2, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_MODIFIED = {36, 13, 1, 0};
inline constexpr RECORD_FIELD PLAYERSTATDATA_YEAR = {36, 14, 8, 0};
inline constexpr RECORD_FIELD PLAYERDATA_HISTORIC = {176, 12, 1, 0};

// How a kind reads and writes its field.
enum PLAYERSTAT_KIND_RULE : uint8_t {
  PLAYERSTAT_COUNTER,  // the field; stores clamped to its width
  PLAYERSTAT_WORD,     // a 16-bit word: the low 16 bits, unclamped
  PLAYERSTAT_FLAG,     // one bit: 1 for a non-zero value
  PLAYERSTAT_LEVEL,    // reads 1 when the level equals level; stores level or 0
  PLAYERSTAT_ZERO,     // kind 33: reads 0, stores nothing
  PLAYERSTAT_MINUS_ONE,  // kind 34: reads -1 for a record, stores nothing
};
struct PLAYERSTAT_KIND {
  uint8_t rule;
  uint8_t level;
  RECORD_FIELD field;
};
// The table of the 35 kinds; null outside 0..34.
const PLAYERSTAT_KIND* RosterData_GetPlayerStatKind(int32_t kind);
// The kind's read and write rules on one record (no slot, no selector).
int32_t RosterData_ReadPlayerStatKind(const PLAYERSTATDATA* record, int32_t kind);
void RosterData_WritePlayerStatKind(PLAYERSTATDATA* record, int32_t kind, int32_t value);

// Tracked field setters: no lock guard, bit fields clamped (Part of the
// tracked-store protocol). The generic one serves every field; the named
// ones are its fields.
void RosterData_SetPlayerStatField(PLAYERSTATDATA* record, RECORD_FIELD field, int32_t value);
void RosterData_SetPlayerStatFirstTeam(PLAYERSTATDATA* record, TEAMDATA* team);
void RosterData_SetPlayerStatLatestTeam(PLAYERSTATDATA* record, TEAMDATA* team);
void RosterData_SetPlayerStatCounter(PLAYERSTATDATA* record, int32_t kind, int32_t value);  // kinds 0..18
void RosterData_SetPlayerStatFlag(PLAYERSTATDATA* record, int32_t kind, int32_t value);     // 19..23, 31, 32
void RosterData_SetPlayerStatLevelA(PLAYERSTATDATA* record, int32_t value);
void RosterData_SetPlayerStatLevelB(PLAYERSTATDATA* record, int32_t value);
void RosterData_SetPlayerStatLevelC(PLAYERSTATDATA* record, int32_t value);
void RosterData_SetPlayerStatMark(PLAYERSTATDATA* record, int32_t value);
void RosterData_SetPlayerStatYear(PLAYERSTATDATA* record, int32_t value);

// The record of a player's slot, null when the slot is empty or invalid.
PLAYERSTATDATA* RosterData_GetPlayerStatSlotRecord(const PLAYERDATA* player, int32_t slot);
// The roster's season-stat records: their count (0 without a roster) and
// the record at an index (null for a negative index or one not below the
// count).
int32_t RosterData_GetSeasonStatRecordCount();
PLAYERSTATDATA* RosterData_GetSeasonStatRecord(int32_t index);

int32_t RosterData_ReadPlayerStatSlot(const PLAYERDATA* player, int32_t slot, int32_t kind);
int32_t RosterData_GetPlayerSeasonStat(const PLAYERDATA* player, int32_t kind);  // career: slots 0..21
int32_t RosterData_GetPlayerSeasonStatAt(const PLAYERDATA* player, int32_t kind, int32_t seasons_back);
int32_t RosterData_GetPlayerCurrentSeasonStat(const PLAYERDATA* player, int32_t kind);
TEAMDATA* RosterData_GetPlayerSeasonTeam(const PLAYERDATA* player, int32_t second, int32_t scope, int32_t n);
// 1, also when no record could be had (the value is dropped); 0 for a null
// player or a kind outside 0..34.
int32_t RosterData_SetPlayerSeasonStat(PLAYERDATA* player, TEAMDATA* team, int32_t kind, int32_t value);
void RosterData_AddPlayerSeasonStat(PLAYERDATA* player, TEAMDATA* team, int32_t kind, int32_t delta);
int32_t RosterData_GetHistoricSeasonOffset(const PLAYERDATA* player);

int32_t RosterData_AllocPlayerStatRecord();
int32_t RosterData_ClonePlayerStatRecord(int32_t index);
// The first writable player of the team (list order) with a record in
// slot s gives it up: the slot is emptied and the record zeroed. -1 when
// none.
int32_t RosterData_TakeTeamStatRecord(TEAMDATA* team, int32_t season);
void RosterData_ReleasePlayerSeasonSlot(PLAYERDATA* player, int32_t slot);
void RosterData_ReleasePlayerPlayoffSlot(PLAYERDATA* player);
void RosterData_ReleasePlayerSeasonStats(PLAYERDATA* player);
void RosterData_AdvancePlayerStatSeasons();
void RosterData_ClearPlayerSeasonGroupA(PLAYERDATA* player);
void RosterData_ClearPlayerSeasonGroupB(PLAYERDATA* player);
void RosterData_ClearSeasonAwards();

void RosterData_RebuildPlayerStatFreeList();
// The save form: int32 count, then 12,000 16-bit entries (unused ones
// 0xFFFF). The restore refuses (0, list kept) a count above 12,000 or an
// entry not below the table's row count.
void RosterData_SavePlayerStatFreeList(void* record);
int32_t RosterData_RestorePlayerStatFreeList(const void* record);
uint32_t RosterData_GetPlayerStatFreeListSaveSize();
int32_t RosterData_GetPlayerStatStealStart();

int32_t RosterData_GetSeasonStatPart();
void RosterData_SetSeasonStatPart(int32_t value);
void RosterData_PushRegularSeasonPart();
void RosterData_PushPlayoffPart();
void RosterData_RestoreSeasonStatPart();
void RosterData_SelectSeasonStatPartForMode();
void RosterData_SelectDefaultSeasonStatPart();
void RosterData_SetAlternateSeasonSlot(int32_t value);
void RosterData_EnableAlternateSeasonSlot();
void RosterData_DisableAlternateSeasonSlot();
int32_t RosterData_IsAlternateSeasonSlot();

// The cross-roster copy of the roster extracts: 0 without destination,
// source or map; else 1.
int32_t RosterData_CopyPlayerStatRecord(PLAYERSTATDATA* destination, const PLAYERSTATDATA* source,
                                        const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
