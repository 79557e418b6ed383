// The record book: the best single-game, single-season and career marks as
// RECORDDATA rows (table 32, 16 bytes): the holder's two name texts, the
// value, the date it was set and what it measures (record scope, stat row,
// whether lower is better, the default mark set by a clear). Every team has
// 10 single-game rows of the regular season (TEAMDATA +384) and 10 of the
// playoffs (+424); the league has rows 0..9 and 10..19 (single game), 20..40
// (season) and 41..61 (career). The match code offers a game's values and,
// at the right moments, the season and career totals; a record that falls
// is overwritten, may be announced and in a career is logged.
//
// The descriptor tables (stat ids, labels, minima, thresholds) are constant
// data of 21 rows; the record's stat row is a 5-bit field, so a row of 21
// or more (bad data) never qualifies and is never announced. Every store is
// a tracked store with the lock guard (never suspended).
//
// A player's stat values come from the statistics engine and career events
// go to the career code, both handed down; without them every value is 0
// and no event is logged. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct RECORDDATA {
  KZPTR32<char16_t> first_text;   // +0
  KZPTR32<char16_t> second_text;  // +4
  float value;                    // +8
  uint32_t word12;                // date, scope, stat row, flags, mark
};
static_assert(sizeof(RECORDDATA) == 16, "record-book record");
static_assert(offsetof(RECORDDATA, word12) == 12, "record-book bit fields");

constexpr int32_t RECORDBOOK_SCOPE_COUNT = 6;
constexpr int32_t RECORDBOOK_GAME_ENTRIES = 10;
constexpr int32_t RECORDBOOK_ROW_COUNT = 21;
constexpr int32_t RECORDBOOK_TEAM_SLOTS = 30;

enum RECORDBOOK_FIELD : int32_t {
  RECORDBOOK_FIRST_TEXT,   // window offset of a text
  RECORDBOOK_SECOND_TEXT,
  RECORDBOOK_VALUE,        // the float's bits
  RECORDBOOK_DAY,          // 1..31
  RECORDBOOK_MONTH,        // 1..12
  RECORDBOOK_YEAR,         // full year
  RECORDBOOK_SCOPE,        // 0..5
  RECORDBOOK_STAT_ROW,     // 0..31 (rows past 20 describe nothing)
  RECORDBOOK_LOWER_IS_BETTER,
  RECORDBOOK_DEFAULT,
  RECORDBOOK_MARK,
  RECORDBOOK_FIELD_COUNT,
};
RECORD_FIELD RosterData_GetRecordFieldInfo(int32_t field);
int32_t RosterData_GetRecordField(const RECORDDATA* record, int32_t field);
// Nothing for a null record or a field out of range; the mark's store sets
// the mark again afterwards.
void RosterData_SetRecordField(RECORDDATA* record, int32_t field, int32_t value);
void RosterData_SetRecordText(RECORDDATA* record, int32_t text, const char16_t* value);  // 0 or 1
void RosterData_SetRecordValue(RECORDDATA* record, float value);

// The descriptor tables by entry index (0..20; 0 outside).
int32_t RosterData_GetRecordStatId(int32_t entry);
uint32_t RosterData_GetRecordKindNameText(int32_t entry);
uint32_t RosterData_GetRecordKindValueText(int32_t entry);
// The row's minimum for scope 4 or 5 and its always-offered flag.
float RosterData_GetRecordMinimum(int32_t row, int32_t scope);
int32_t RosterData_IsRecordAlwaysOffered(int32_t row);
// The stat scope of computed values per record scope: 0, 0, 0, 0, 19, 24.
int32_t RosterData_GetRecordStatScope(int32_t scope);

// The row of entry in a scope (0..9 for 0..3, 0..20 for 4 and 5); null
// for team scopes without a team and for anything out of range.
RECORDDATA* RosterData_GetRecordEntry(const TEAMDATA* team, int32_t scope, int32_t entry);

// The offer of value x to entry in scope: 1 when the record was taken. A
// value of 0 in scopes 4 and 5 is computed from the player's stats. The
// value must beat the record (an empty lower-is-better record takes any
// value) and the player must qualify; the record is then announced when it
// passes the announcement test, a career milestone is noted for the career
// player, and value, holder and date are stored (an event is logged in a
// career). Without a player nothing is taken.
int32_t RosterData_TryRecordEntry(int32_t scope, const PLAYERDATA* player, int32_t entry, const TEAMDATA* team,
                                  uint32_t date, float value);
void RosterData_OfferGameRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t playoffs,
                                 const float values[RECORDBOOK_GAME_ENTRIES], uint32_t date);
void RosterData_OfferSeasonRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t all_rows, uint32_t date);
void RosterData_OfferCareerRecords(const PLAYERDATA* player, const TEAMDATA* team, int32_t all_rows, uint32_t date);

// Scopes 0..3 always qualify; 4 and 5 need the row's qualifying stat at
// the row's minimum. 0 for a row past the tables or a scope past 5.
int32_t RosterData_MeetsRecordMinimum(const RECORDDATA* record, const PLAYERDATA* player);
// 1 at once without the default mark; with it, never for scopes 4 and 5,
// and for 0..3 only when the player's qualifying stat of the match reaches
// the row's threshold (at most it, when lower is better).
int32_t RosterData_PassesAnnounceThreshold(const RECORDDATA* record, const PLAYERDATA* player);

// Value, date and names cleared (names to the pool's empty text); unless
// the roster is write-locked, the default mark is set.
void RosterData_ClearRecordEntry(RECORDDATA* record);
// Team scopes take a league slot, or -1 for slots 0..29.
void RosterData_ResetRecordEntry(int32_t scope, int32_t entry, int32_t team_slot);
void RosterData_ResetRecordScope(int32_t scope, int32_t team_slot);
void RosterData_ResetLeagueRecords();
void RosterData_ResetTeamRecords(int32_t team_slot);

// The cross-roster copy of the roster extracts: the two texts appended to
// the destination blob's pool, then every field in record order. 0 without
// destination, source or map.
int32_t RosterData_CopyRecordEntry(RECORDDATA* destination, const RECORDDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA* destination_blob);

// ------------------------------------------------- handed-down services

struct RECORDBOOK_SERVICES {
  // The statistics engine's value of a player's stat in a scope.
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  // Appends a career event {date, code (31 a team record, 32 a league
  // record), record scope, stat row, league slot of the player's team}.
  void (*log_career_event)(uint32_t date, int32_t code, int32_t scope, int32_t stat_row, int32_t team_slot,
                           uint32_t logged_date);
};
// Null clears the table.
void RosterData_SetRecordBookServices(const RECORDBOOK_SERVICES* services);
const RECORDBOOK_SERVICES& RosterData_GetRecordBookServices();
