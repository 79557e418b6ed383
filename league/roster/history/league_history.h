// League history: one LEAGUEHISTORYDATA row (table 33, 36 bytes) per
// season and honour category: the teams and the person honoured, with
// their texts, and two values. The league and franchise code adds the
// entries when a season's honours are decided; the history screens walk
// one category and clamp their season selector to the summary's range;
// the hall of fame counts a player's category-0 entries.
//
// A row whose season is 0 is free. Every field store is a tracked store
// with the lock guard (never suspended): while the installed roster is
// write-locked its rows refuse each store, one by one, so an entry added
// then stays partly filled. The summary (per category: count, highest
// and lowest season, first row) is module state, rebuilt whole by
// RosterData_RebuildHistorySummary, which the roster installation runs;
// a rebuild forgets the previous roster's seasons. Categories are 5-bit:
// 20..31 are neither counted nor walked. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct LEAGUEHISTORYDATA {
  KZPTR32<char16_t> first_team_name;   // +0: TEAMDATA +80
  KZPTR32<char16_t> first_team_text;   // +4: TEAMDATA +88
  KZPTR32<char16_t> second_team_name;  // +8
  KZPTR32<char16_t> second_team_text;  // +12
  KZPTR32<char16_t> person_text1;      // +16: PLAYERDATA +4
  KZPTR32<char16_t> person_text2;      // +20: PLAYERDATA +0
  uint8_t second_team_id;              // +24
  uint8_t first_team_id;               // +25
  int16_t player_id;                   // +26: 0 none, -1 removed
  float first_value;                   // +28
  uint32_t word32;                     // second value, category, season, mark
};
static_assert(sizeof(LEAGUEHISTORYDATA) == 36, "league history record");
static_assert(offsetof(LEAGUEHISTORYDATA, word32) == 32, "league history bit fields");

constexpr int32_t LEAGUEHISTORY_CATEGORY_COUNT = 20;
constexpr int32_t LEAGUEHISTORY_TEXT_COUNT = 6;

// The stored fields in record order; the setters take the window offset
// of a text for the six texts and the float's bits for the first value.
enum LEAGUEHISTORY_FIELD : int32_t {
  LEAGUEHISTORY_FIRST_TEAM_NAME,
  LEAGUEHISTORY_FIRST_TEAM_TEXT,
  LEAGUEHISTORY_SECOND_TEAM_NAME,
  LEAGUEHISTORY_SECOND_TEAM_TEXT,
  LEAGUEHISTORY_PERSON_TEXT1,
  LEAGUEHISTORY_PERSON_TEXT2,
  LEAGUEHISTORY_SECOND_TEAM_ID,
  LEAGUEHISTORY_FIRST_TEAM_ID,
  LEAGUEHISTORY_PLAYER_ID,
  LEAGUEHISTORY_FIRST_VALUE,
  LEAGUEHISTORY_SECOND_VALUE,  // signed 11-bit
  LEAGUEHISTORY_CATEGORY,
  LEAGUEHISTORY_SEASON,        // full year; 0 marks a free row
  LEAGUEHISTORY_MARK,
  LEAGUEHISTORY_FIELD_COUNT,
};
// The field's descriptor; the first field for an id out of range.
RECORD_FIELD RosterData_GetLeagueHistoryFieldInfo(int32_t field);
int32_t RosterData_GetLeagueHistoryField(const LEAGUEHISTORYDATA* record, int32_t field);
// The tracked store of one field; nothing for a null record or a field
// out of range. The mark's store sets the mark again afterwards.
void RosterData_SetLeagueHistoryField(LEAGUEHISTORYDATA* record, int32_t field, int32_t value);
void RosterData_SetLeagueHistoryText(LEAGUEHISTORYDATA* record, int32_t text, const char16_t* value);  // 0..5
void RosterData_SetLeagueHistoryFirstValue(LEAGUEHISTORYDATA* record, float value);
float RosterData_GetLeagueHistoryFirstValue(const LEAGUEHISTORYDATA* record);

// Stored form to window offsets and back for the six texts (0 stays 0).
void RosterData_FixLeagueHistoryPointers(LEAGUEHISTORYDATA* record);
void RosterData_UnfixLeagueHistoryPointers(LEAGUEHISTORYDATA* record);

// The first free row takes the entry; null (nothing written) when none is
// free. Missing teams and player give null texts and 0 ids. For categories
// 12..18 the first value becomes the position group of the player's
// primary position (1, 1, 2, 2, 3); without a player, or with a position
// outside 0..4, the value passed stays. The second value is truncated
// towards zero.
LEAGUEHISTORYDATA* RosterData_AddLeagueHistoryEntry(int32_t category, int32_t season, const TEAMDATA* first_team,
                                                    const TEAMDATA* second_team, float first_value, float second_value,
                                                    const PLAYERDATA* player);
// A person who is not a player: names[0] to +16, names[1] to +20 (null:
// null texts), no player id, no position rule.
LEAGUEHISTORYDATA* RosterData_AddLeagueHistoryPersonEntry(int32_t category, int32_t season, const TEAMDATA* first_team,
                                                          const TEAMDATA* second_team, float first_value,
                                                          float second_value, const KZPTR32<char16_t>* names);

// Ids are compared as 16-bit values: -1 names the removed player's rows.
void RosterData_ClearLeagueHistoryPlayer(int32_t player_id);
int32_t RosterData_CountLeagueHistoryOfPlayer(int32_t player_id, int32_t category);
int32_t RosterData_ListLeagueHistoryOfPlayer(int32_t player_id, LEAGUEHISTORYDATA** out, int32_t capacity);

// Counts, highest and lowest seasons and first rows start over (0, 0, 0,
// -1) and are taken from every used row of the installed roster.
void RosterData_RebuildHistorySummary();
int32_t RosterData_GetHistoryEntryCount(int32_t category);
int32_t RosterData_GetHistoryLastSeason(int32_t category);
int32_t RosterData_GetHistoryFirstSeason(int32_t category);
int32_t RosterData_GetHistoryFirstIndex(int32_t category);  // -1 when none
// The next used row of the category from the walk cursor (from row 0
// without the continue flag); null when the category has no entries or
// the table ends. Free rows are never returned.
LEAGUEHISTORYDATA* RosterData_NextLeagueHistoryEntry(int32_t category, int32_t continue_walk);
// A history screen's page p: categories p + 1 and p + 7.
int32_t RosterData_GetHistoryCategoryOfPage(int32_t page);
int32_t RosterData_GetHistorySelectionCategoryOfPage(int32_t page);

// The cross-roster copy of the roster extracts: the six texts appended to
// the destination blob's pool, then the ids, values, category, season and
// mark through their setters. 0 without destination, source or map.
int32_t RosterData_CopyLeagueHistoryEntry(LEAGUEHISTORYDATA* destination, const LEAGUEHISTORYDATA* source,
                                          const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob);
