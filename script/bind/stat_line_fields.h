// The stat lines of the rule databases: a player or team value becomes a
// player- or team-statistics value, a scope field turns that into a stat
// line of one scope (through its reference type's cast), and a stat field
// of the line reads one stat for the line's player or team in that scope,
// with the line's extra word. Field numbers are stored in compiled rule
// databases, so every table's order is binding. Both type registries carry
// the same tables; registry V2 numbers the stat-line and reference types 8
// higher (the registries' index map). Main thread only (the scope contexts are process-wide).
#pragma once
#include <array>
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_TEAM = 106;
constexpr uint32_t SCRIPT_TYPE_PLAYER = 138;
constexpr uint32_t SCRIPT_PLAYER_STATS = 133;
constexpr uint32_t SCRIPT_TEAM_STATS = 134;
constexpr int32_t SCRIPT_PLAYER_STATS_FIELD = 33;  // of the player type
constexpr int32_t SCRIPT_TEAM_STATS_FIELD = 22;    // of the team type

// The 114 stats with a line field, ascending.
constexpr int32_t STAT_LINE_SET_COUNT = 114;
extern const std::array<int16_t, STAT_LINE_SET_COUNT> Stats_LineStatSet;

// One field per stat of the line's layout, then the selected stat, then the
// all-zero end row.
enum STAT_LINE_LAYOUT : uint8_t { STAT_LAYOUT_F, STAT_LAYOUT_P, STAT_LAYOUT_T, STAT_LAYOUT_S, STAT_LAYOUT_M };
constexpr int32_t STAT_LINE_LAYOUT_COUNT = 5;
struct STAT_LINE_FIELDS {
  const SCRIPT_FIELD_ROW* rows;
  int32_t count;  // fields, without the end row
};
const STAT_LINE_FIELDS& Stats_GetLayoutFields(STAT_LINE_LAYOUT layout);

// A stat-line type (registry A numbers) and the scope field that makes it.
struct STAT_LINE_TYPE {
  uint32_t maker_type;  // 133 player statistics, 134 team statistics
  int32_t maker_field;
  uint32_t reference_type;
  uint32_t line_type;
  int32_t scope;
  int32_t extra;
  STAT_LINE_LAYOUT layout;
};
constexpr int32_t STAT_LINE_TYPE_COUNT = 36;
extern const STAT_LINE_TYPE Stats_LineTypes[STAT_LINE_TYPE_COUNT];

// The field rows of a type of registry 0 (V1) or 1 (V2): a stat-line type's
// stat fields, a reference type's one cast row, or the scope fields of the
// player- and team-statistics types (fields from 0; the rows before the
// first scope field belong to other families and are unfilled here). The V1
// rows are these types' declarations; the V2 rows are the registry's
// derived rows. Null for any other type or registry.
const SCRIPT_FIELD_ROW* Stats_FindTypeFields(int32_t registry, uint32_t type, int32_t* count);

// The line's stat N (an id of the stat-line set) as a number: false for a
// null line or result, a scope outside 0..38 or a line without a subject.
template <int32_t N>
int32_t Stats_GetLineField(const SCRIPT_VALUE* line, SCRIPT_VALUE* result);
// The instance of an id of the stat-line set; null for any other id.
SCRIPT_ACCESSOR Stats_GetLineFieldOf(int32_t stat_id);
// The same for the stat the presentation's scripts selected (alias 218).
int32_t Stats_GetLineSelectedField(const SCRIPT_VALUE* line, SCRIPT_VALUE* result);

// Field 33 of the player type and 22 of the team type: the record of
// payload word 0 becomes the statistics value's player (word 1) or team
// (word 0), scope and extra 0; false for a null result or record.
int32_t Stats_MakePlayerStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Stats_MakeTeamStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// A scope field: writes the scope and the extra word, keeps the subject.
template <int32_t SCOPE, int32_t EXTRA>
int32_t Stats_MakeStatLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
