/*
 * Turns a player or team into a statistics value, narrows that to a stat line of one scope, and
 * reads single stats from the line. Script values carry the state along this path: the first step
 * stores the subject, the scope field adds scope and extra word, the reference type's cast names
 * the line type, and a stat field queries the value. Stats_LineTypes ties the steps together, and
 * both the scope fields and the type lookup are built on it. Field rows are found by position, so
 * the order of the sets and tables is part of what compiled scripts rely on.
 */
#include "script/bind/stat_line_fields.h"

#include <array>
#include <cstddef>
#include <utility>

#include "script/bind/arena_types.h"
#include "script/bind/schedule_games.h"
#include "script/bind/script_types.h"
#include "script/bind/stat_queries.h"
#include "script/bind/stat_script_fields.h"
#include "script/bind/team_compare.h"
#include "script/bind/team_series.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

// The stat id is a template argument because an accessor receives just the line and the result;
// each id thus needs its own function. On a line with scope 13 and extra 3, the instance for stat
// 22 asks for stat 22 with 13 and 3.
template <int32_t N>
int32_t Stats_GetLineField(const SCRIPT_VALUE* line, SCRIPT_VALUE* result) {
  if (!line || !result) return 0;
  const STAT_LINE_PAYLOAD p = line->value.line;  // the result may be the line itself
  // Failing here or below returns 0 with the result untouched.
  if (p.scope < 0 || p.scope >= STATS_SCOPE_COUNT) return 0;
  // Like the payload, this has to be read before the result is written, since both may be the same
  // value.
  const int32_t extra = static_cast<int32_t>(line->extra);
  float v;
  // The player is tested first, so a line that held both subjects would be read as a player's.
  if (p.player)
    v = Stats_GetPlayerValue(p.player, N, p.scope, extra);
  else if (p.team)
    v = Stats_GetTeamValue(p.team, N, p.scope, extra);
  else
    return 0;
  return Script_SetFloatValue(result, 0, v);
}

int32_t Stats_GetLineSelectedField(const SCRIPT_VALUE* line, SCRIPT_VALUE* result) {
  return Stats_GetLineField<STATS_SCRIPT_ALIAS_ID>(line, result);
}

// The record is fetched before anything is written, so object and result may be the same value.
int32_t Stats_MakePlayerStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* player = object ? static_cast<const PLAYERDATA*>(Script_GetValueObject(object)) : nullptr;
  if (!result || !player) return 0;
  result->value.line = {nullptr, player, 0, 0};
  result->extra = 0;
  result->type = SCRIPT_PLAYER_STATS;
  return 1;
}

int32_t Stats_MakeTeamStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* team = object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
  if (!result || !team) return 0;
  // The third word is left as it was.
  result->value.line.team = team;
  // Needed because Stats_GetLineField looks at the player first: a pointer left over from an
  // earlier value would win over the team.
  result->value.line.player = nullptr;
  result->value.line.scope = 0;
  result->extra = 0;
  result->type = SCRIPT_TEAM_STATS;
  return 1;
}

// The subject is the one result already holds; object is tested for null but not read. The type is
// not set here either, as the field's row names the reference type.
template <int32_t SCOPE, int32_t EXTRA>
int32_t Stats_MakeStatLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  result->value.line.scope = SCOPE;
  result->extra = static_cast<uint32_t>(EXTRA);
  return 1;
}

// Columns follow STAT_LINE_TYPE. Taking {133, 11, 211, 193, 13, 3, S}: field 11 of type 133 yields
// reference type 211 with scope 13 and extra 3, and the cast of 211 yields line type 193 with the
// fields of layout S.
const STAT_LINE_TYPE Stats_LineTypes[STAT_LINE_TYPE_COUNT] = {
    {133, 6, 206, 188, 0, 0, STAT_LAYOUT_P},   {133, 7, 207, 189, 19, 0, STAT_LAYOUT_F},
    {133, 8, 208, 190, 21, 0, STAT_LAYOUT_F},  {133, 9, 209, 191, 24, 0, STAT_LAYOUT_F},
    {133, 10, 210, 192, 12, 0, STAT_LAYOUT_S}, {133, 11, 211, 193, 13, 3, STAT_LAYOUT_S},
    {133, 12, 212, 194, 14, 0, STAT_LAYOUT_S}, {133, 13, 213, 195, 1, 0, STAT_LAYOUT_P},
    {133, 14, 214, 196, 2, 0, STAT_LAYOUT_P},  {133, 15, 215, 197, 3, 0, STAT_LAYOUT_P},
    {133, 16, 216, 198, 4, 0, STAT_LAYOUT_P},  {133, 17, 217, 199, 5, 0, STAT_LAYOUT_P},
    {133, 18, 218, 200, 6, 0, STAT_LAYOUT_P},  {133, 19, 219, 201, 7, 0, STAT_LAYOUT_P},
    {133, 20, 220, 202, 8, 0, STAT_LAYOUT_P},  {133, 21, 221, 203, 9, 0, STAT_LAYOUT_P},
    {133, 22, 222, 204, 10, 0, STAT_LAYOUT_P}, {133, 23, 223, 205, 11, 0, STAT_LAYOUT_P},
    {134, 3, 242, 224, 0, 0, STAT_LAYOUT_T},   {134, 4, 243, 225, 19, 0, STAT_LAYOUT_F},
    {134, 5, 244, 226, 21, 0, STAT_LAYOUT_F},  {134, 6, 245, 227, 24, 0, STAT_LAYOUT_M},
    {134, 7, 246, 228, 12, 0, STAT_LAYOUT_S},  {134, 8, 247, 229, 13, 3, STAT_LAYOUT_S},
    {134, 9, 248, 230, 14, 0, STAT_LAYOUT_S},  {134, 10, 249, 231, 1, 0, STAT_LAYOUT_T},
    {134, 11, 250, 232, 2, 0, STAT_LAYOUT_T},  {134, 12, 251, 233, 3, 0, STAT_LAYOUT_T},
    {134, 13, 252, 234, 4, 0, STAT_LAYOUT_T},  {134, 14, 253, 235, 5, 0, STAT_LAYOUT_T},
    {134, 15, 254, 236, 6, 0, STAT_LAYOUT_T},  {134, 16, 255, 237, 7, 0, STAT_LAYOUT_T},
    {134, 17, 256, 238, 8, 0, STAT_LAYOUT_T},  {134, 18, 257, 239, 9, 0, STAT_LAYOUT_T},
    {134, 19, 258, 240, 10, 0, STAT_LAYOUT_T}, {134, 20, 259, 241, 11, 0, STAT_LAYOUT_T},
};

namespace stat_line_fields_local {

constexpr size_t kSetCount = STAT_LINE_SET_COUNT;
// Each layout takes its rows in this order, so an id inserted in the middle moves the later field
// numbers of the layouts that include it. An entry too few would still compile and leave a second
// 0 at the end.
constexpr std::array<int16_t, kSetCount> kSet = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,
    22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,
    42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  59,  60,  61,  62,  63,  64,
    65,  66,  67,  69,  70,  71,  74,  75,  93,  99,  100, 101, 102, 108, 109, 110, 111, 112, 114, 115,
    117, 121, 122, 125, 130, 131, 143, 148, 156, 157, 158, 159, 160, 161, 162, 163, 164, 170, 171, 172,
    173, 174, 183, 184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195,
};

// Expands to one accessor per place in kSet, keeping the two arrays parallel: kSet[20] is 22, so
// kAccessors[20] reads stat 22.
template <size_t... I>
constexpr std::array<SCRIPT_ACCESSOR, kSetCount> MakeAccessors(std::index_sequence<I...>) {
  return {&Stats_GetLineField<kSet[I]>...};
}
constexpr std::array<SCRIPT_ACCESSOR, kSetCount> kAccessors = MakeAccessors(std::make_index_sequence<kSetCount>{});

constexpr bool Contains(const int16_t* ids, size_t count, int16_t id) {
  for (size_t i = 0; i < count; ++i)
    if (ids[i] == id) return true;
  return false;
}

// The layout's rows: the set's ids that pass, ascending, then the selected
// stat and the end row. KEEP says whether the list names the ids kept or
// the ids dropped.
template <size_t FIELDS, size_t N>
constexpr std::array<SCRIPT_FIELD_ROW, FIELDS + 1> Rows(const int16_t (&list)[N], bool keep) {
  // FIELDS counts the selected stat but not the end row, which is the extra element left zeroed
  // here.
  std::array<SCRIPT_FIELD_ROW, FIELDS + 1> rows = {};
  size_t k = 0;
  for (size_t i = 0; i < kSetCount; ++i)
    if (Contains(list, N, kSet[i]) == keep) rows[k++] = Script_ObjectRow(0, kAccessors[i]);
  rows[k++] = Script_ObjectRow(0, &Stats_GetLineSelectedField);
  return rows;
}

// No stat has id -1, so dropping this list drops nothing; an array cannot have zero length.
constexpr int16_t kNone[] = {-1};
// The kNotIn lists name ids to drop and the kIn lists ids to keep, so each must go with the
// matching flag in the Rows calls below.
constexpr int16_t kNotInP[] = {69, 71, 74, 75, 93, 99, 100, 115, 148};
constexpr int16_t kNotInT[] = {71, 74, 75, 148};
constexpr int16_t kInS[] = {0,   1,   2,   3,   4,   7,   8,   13,  14,  15,  16,  17,  18,  19,  55,  69,  70,  71,
                            108, 109, 110, 112, 114, 115, 117, 121, 122, 125, 131, 143, 156, 157, 158, 159, 160, 161,
                            164, 170, 171, 174, 183, 184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195};
constexpr int16_t kInM[] = {0, 183, 184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195};

constexpr auto kF = Rows<115>(kNone, false);
// 114 ids less the 9 dropped, plus the selected stat, make 106 fields.
constexpr auto kP = Rows<106>(kNotInP, false);
constexpr auto kT = Rows<111>(kNotInT, false);
constexpr auto kS = Rows<53>(kInS, true);
constexpr auto kM = Rows<14>(kInM, true);
// Guards the counts against edits of the lists: dropping one more id from layout P would move the
// selected stat from place 105 to 104 and stop the build.
static_assert(kF[114].accessor.object == &Stats_GetLineSelectedField &&
                  kP[105].accessor.object == &Stats_GetLineSelectedField &&
                  kT[110].accessor.object == &Stats_GetLineSelectedField &&
                  kS[52].accessor.object == &Stats_GetLineSelectedField &&
                  kM[13].accessor.object == &Stats_GetLineSelectedField,
              "each layout ends with the selected stat");

// Indexed by STAT_LINE_LAYOUT, so the order must stay F, P, T, S, M.
const STAT_LINE_FIELDS kLayouts[STAT_LINE_LAYOUT_COUNT] = {
    {kF.data(), 115}, {kP.data(), 106}, {kT.data(), 111}, {kS.data(), 53}, {kM.data(), 14}};

// The scope fields of the statistics types, per registry: the result is
// the line's reference type.
template <int32_t SCOPE, int32_t EXTRA>
constexpr SCRIPT_ACCESSOR kMaker = &Stats_MakeStatLine<SCOPE, EXTRA>;
// Maps a run-time scope to a compiled instance. A scope new to Stats_LineTypes needs a case here
// too, or its field gets a null accessor.
constexpr SCRIPT_ACCESSOR MakerOf(int32_t scope) {
  switch (scope) {
    case 0: return kMaker<0, 0>;
    case 1: return kMaker<1, 0>;
    case 2: return kMaker<2, 0>;
    case 3: return kMaker<3, 0>;
    case 4: return kMaker<4, 0>;
    case 5: return kMaker<5, 0>;
    case 6: return kMaker<6, 0>;
    case 7: return kMaker<7, 0>;
    case 8: return kMaker<8, 0>;
    case 9: return kMaker<9, 0>;
    case 10: return kMaker<10, 0>;
    case 11: return kMaker<11, 0>;
    case 12: return kMaker<12, 0>;
    // The extra word that gets written is the one given here; the extra column of Stats_LineTypes
    // is not consulted when the rows are built, so the two must agree.
    case 13: return kMaker<13, 3>;
    case 14: return kMaker<14, 0>;
    case 19: return kMaker<19, 0>;
    case 21: return kMaker<21, 0>;
    case 24: return kMaker<24, 0>;
    default: return nullptr;
  }
}

// 133 has fields 0..24 (25 rows and the end row), 134 fields 0..23; 133's
// last and 134's 21 start a stat query, 134's last two count streaks.
template <uint32_t TYPE, size_t ROWS>
constexpr std::array<SCRIPT_FIELD_ROW, ROWS + 1> MakerRows() {
  std::array<SCRIPT_FIELD_ROW, ROWS + 1> rows = {};
  // Marks a field without a source as unfilled, since a zeroed row would look like the end row. At
  // present the steps below fill every place: 0..24 for type 133 and 0..23 for 134.
  for (size_t i = 0; i < ROWS; ++i) rows[i] = Script_UnfilledRow();
  // Field 6 of type 133, for example, becomes a row of reference type 206 whose accessor writes
  // scope 0. A maker_field must stay below ROWS, or it would overwrite the end row or run past the
  // array.
  for (const STAT_LINE_TYPE& t : Stats_LineTypes)
    if (t.maker_type == TYPE)
      rows[static_cast<size_t>(t.maker_field)] = Script_ObjectRow(t.reference_type, MakerOf(t.scope));
  // The fields before the scopes that the runtime's own rows give.
  if (TYPE == SCRIPT_PLAYER_STATS) {
    rows[0] = Script_CastRow(117);
    rows[1] = Script_ArgumentRow(65, &ScriptBind_PlayerStatsSeasonHighs);
    rows[2] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_PACKED_FIELDS, &ScriptBind_PlayerStatsPackedFields);
    rows[3] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_STATS_PLAYER, &ScriptBind_PlayerStatsPlayerType);
    rows[4] = Script_CastRow(132);
    rows[5] = Script_ArgumentRow(119, &ScriptBind_PlayerStatsMatchups);
    rows[24] = Script_ObjectRow(STAT_QUERY_RANGE, &Stats_ScriptContextOfPlayer);
  } else {
    // Any TYPE other than the player statistics lands here, so the template fits just types 133
    // and 134.
    rows[0] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_STAT_COMPARE, &ScriptBind_TeamStatsCompare);
    rows[1] = Script_ArgumentRow(SCRIPT_TYPE_TEAM_PLAYOFFS, &ScriptBind_TeamStatsPlayoffs);
    rows[2] = Script_ArgumentRow(66, &ScriptBind_TeamStatsSeasonHighs);
    rows[21] = Script_ObjectRow(STAT_QUERY_RANGE, &Stats_ScriptContextOfTeam);
    rows[22] = Script_ObjectRow(1, &ScriptBind_TeamStreakUntilLoss);
    rows[23] = Script_ObjectRow(1, &ScriptBind_TeamStreakUntilWin);
  }
  return rows;
}

// Every reference type has one field: the cast to its stat-line type.
struct CAST_ROWS {
  SCRIPT_FIELD_ROW rows[2];
};
// Entry i belongs to entry i of Stats_LineTypes: number 5 casts reference type 211 to line type
// 193. The second row of each pair stays zero as its end row.
std::array<CAST_ROWS, STAT_LINE_TYPE_COUNT> CastRows() {
  std::array<CAST_ROWS, STAT_LINE_TYPE_COUNT> all = {};
  for (int32_t i = 0; i < STAT_LINE_TYPE_COUNT; ++i)
    all[static_cast<size_t>(i)].rows[0] = Script_CastRow(Stats_LineTypes[i].line_type);
  return all;
}

// The V1 declarations.
const std::array<SCRIPT_FIELD_ROW, 26> kPlayerStats = MakerRows<SCRIPT_PLAYER_STATS, 25>();
const std::array<SCRIPT_FIELD_ROW, 25> kTeamStats = MakerRows<SCRIPT_TEAM_STATS, 24>();
// The tables built at start-up read Stats_LineTypes, so they have to stay below it in this file.
const std::array<CAST_ROWS, STAT_LINE_TYPE_COUNT> kCasts = CastRows();

// The count may be null, and it is left alone when no type matches; Stats_FindTypeFields clears it
// beforehand.
const SCRIPT_FIELD_ROW* FindV1(uint32_t type, int32_t* count) {
  auto answer = [count](const SCRIPT_FIELD_ROW* r, int32_t n) {
    if (count) *count = n;
    return r;
  };
  if (type == SCRIPT_PLAYER_STATS) return answer(kPlayerStats.data(), 25);
  if (type == SCRIPT_TEAM_STATS) return answer(kTeamStats.data(), 24);
  for (int32_t i = 0; i < STAT_LINE_TYPE_COUNT; ++i) {
    const STAT_LINE_TYPE& t = Stats_LineTypes[i];
    if (type == t.line_type) {
      // Line types with the same layout share one set of rows: 192 and 194 both get layout S and
      // differ by the scope stored in the line.
      const STAT_LINE_FIELDS& f = kLayouts[t.layout];
      return answer(f.rows, f.count);
    }
    if (type == t.reference_type) return answer(kCasts[static_cast<size_t>(i)].rows, 1);
  }
  return nullptr;
}

}  // namespace stat_line_fields_local
namespace SLF = stat_line_fields_local;

const std::array<int16_t, STAT_LINE_SET_COUNT> Stats_LineStatSet = SLF::kSet;

// Ids missing from the set give null, as 20 and 21 do; they are not rounded to a neighbour.
SCRIPT_ACCESSOR Stats_GetLineFieldOf(int32_t stat_id) {
  for (size_t i = 0; i < SLF::kSetCount; ++i)
    if (SLF::kSet[i] == stat_id) return SLF::kAccessors[i];
  return nullptr;
}

// The layout is used as an index without a check, so it must be one of the five enumerators.
const STAT_LINE_FIELDS& Stats_GetLayoutFields(STAT_LINE_LAYOUT layout) { return SLF::kLayouts[layout]; }

const SCRIPT_FIELD_ROW* Stats_FindTypeFields(int32_t registry, uint32_t type, int32_t* count) {
  // Cleared first so that each null return below leaves a count of 0.
  if (count) *count = 0;
  if (registry == SCRIPT_REGISTRY_V1) return SLF::FindV1(type, count);
  if (registry != SCRIPT_REGISTRY_V2) return nullptr;
  // The V1 twin of the type: a stats type keeps its place in V2 only through
  // the index map, so a V2-only type has none.
  uint32_t v1 = type;
  // V2 type 201 becomes 193 and 549 becomes 540. Types 188..195 and 548 have no V1 twin, and those
  // below 188 keep their number.
  if (type >= 196 && type < 548)
    v1 = type - 8;
  else if (type >= 549)
    v1 = type - 9;
  else if (type >= 188)
    return nullptr;
  // The V1 number serves just to test whether the type belongs to this family; its rows are not
  // returned for V2.
  if (!SLF::FindV1(v1, nullptr)) return nullptr;
  // Looked up with the V2 number the caller gave, not with the mapped one.
  const SCRIPT_TYPE_TABLE* table = Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V2), type);
  if (!table) return nullptr;
  if (count) *count = static_cast<int32_t>(table->count);
  return table->rows;
}
