// Stat and scope names: the constant table from a stat's upper-case name
// hash to its id, each stat's six localized text forms and each scope's two,
// the scope-name writers, and two per-stat reads screens use (the value type
// and a player's stat from his season records). Constant data; the writers
// run on the main thread like every text.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct PLAYERDATA;

constexpr int32_t STATS_NAME_COUNT = 212;
constexpr int32_t STATS_TEXT_ROW_COUNT = 54;
constexpr int32_t STATS_TEXT_FORMS = 6;
// The second style of scope texts (its name is not among the program's texts).
constexpr uint32_t STATS_SCOPE_STYLE_SECOND = 0xc2f8a29du;

struct STAT_NAME_PAIR {
  uint32_t name_hash;
  int32_t stat_id;
};
extern const STAT_NAME_PAIR Stats_NameTable[STATS_NAME_COUNT];

// A stat's row: its id, then texts 1..6 (0 where the row has no such form).
struct STAT_TEXT_ROW {
  int32_t stat_id;
  uint32_t text[STATS_TEXT_FORMS];
};
extern const STAT_TEXT_ROW Stats_StatTextTable[STATS_TEXT_ROW_COUNT];

struct STAT_SCOPE_TEXT_ROW {
  int32_t scope;
  uint32_t first, second;
};

// The id of an upper-case stat name hash, 0 for any other hash.
int32_t Stats_FindStatByNameHash(uint32_t name_hash);
// The row of the stat (alias resolved), null when it has none; stat 0 finds
// the empty first row.
const STAT_TEXT_ROW* Stats_FindStatTextRow(int32_t stat_id);
// The first row of the scope, null when it has none.
const STAT_SCOPE_TEXT_ROW* Stats_FindScopeTextRow(int32_t scope);
// Writes the scope's first text (style 0 or "NAME") or second text
// (STATS_SCOPE_STYLE_SECOND) with no arguments; 1 when a text was handed to
// the formatter, 0 when the scope or the style has none.
int32_t Stats_WriteScopeText(KZSTRINGBUFFER* pipe, int32_t scope, uint32_t style);
// The style is the token's next name after any number of "TIME" names;
// nothing without a cursor.
int32_t Stats_WriteScopeTextToken(KZSTRINGBUFFER* pipe, int32_t scope, const char16_t** cursor);

// (The value type of a stat is Stats_GetValueType, stats/ids/stat_ids.h.)

// A player's stat from his season records: ids 0..211 through the season
// reader, 212 the share of 205 in 205 + 206, 0 from 213 on or for no player.
float Stats_GetPlayerSeasonRecordStat(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
// The season-record reader: scope 21 last season, 23 the season extra names,
// 24 the career totals, any other this season; 0 for a null player or a stat
// the season records do not keep.
float Stats_GetPlayerSeasonStatByScope(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
// 205 / (205 + 206) of the season records; 0 for a null player or a zero sum.
float Stats_GetPlayerSeasonShare(const PLAYERDATA* player, int32_t scope, int32_t extra);
