#include "script/bind/stat_queries.h"

#include <cstddef>
#include <utility>

#include "script/bind/stat_script_fields.h"
#include "stats/context/stat_context.h"

static_assert(offsetof(StatContext, kind) == 0 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, stat_id) == 2 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, start_date) == 4 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, fixed_game) == 6 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, filters) == 7 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, combine) == 16 * sizeof(SCRIPT_WORD) &&
                  offsetof(StatContext, window_count) == 19 * sizeof(SCRIPT_WORD) &&
                  sizeof(StatContext) == sizeof(SCRIPT_PAYLOAD),
              "a query's record word k is value word k");

namespace stat_queries_local {

StatContext& QueryOf(SCRIPT_VALUE* value) { return value->value.context; }

// The link's copy of the query; false for a null value.
bool Copy(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) { return Script_CopyValueWithType(result, object, 0) != 0; }

}  // namespace stat_queries_local
namespace SQY = stat_queries_local;

uint32_t ScriptBind_GetQueryReferenceDate(const SCRIPT_VALUE* query, int32_t r) {
  const auto team_of = Script_GetGameServices().Overlay_GetQueryTeam;
  const TEAMDATA* team = query && team_of ? team_of(&query->value.context) : nullptr;
  return team ? Stats_GetRangeDate(team, r) : 0;
}

template <int32_t MODE>
int32_t ScriptBind_SetStatRange(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  SQY::QueryOf(result).selection = MODE;
  return 1;
}

template <int32_t K>
int32_t ScriptBind_SetStatFilter(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  static_assert(K >= 0 && K < STATS_CONTEXT_FILTER_COUNT);
  if (!SQY::Copy(object, result)) return 0;
  SQY::QueryOf(result).filters[K] = 1;
  return 1;
}

template <int32_t R>
int32_t ScriptBind_SetStatWindowStart(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  const uint32_t date = ScriptBind_GetQueryReferenceDate(result, R);
  SQY::QueryOf(result).start_date = date;
  return date != 0 ? 1 : 0;
}

template <int32_t R>
int32_t ScriptBind_SetStatWindowEnd(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  const uint32_t date = ScriptBind_GetQueryReferenceDate(result, R);
  SQY::QueryOf(result).end_date = date;
  return date != 0 ? 1 : 0;
}

template <int32_t COUNT>
int32_t ScriptBind_SetStatLookback(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  SQY::QueryOf(result).window_count = COUNT;
  return 1;
}

template <int32_t STAT>
int32_t ScriptBind_SelectStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  SQY::QueryOf(result).stat_id = STAT;
  return 1;
}

template <int32_t STAT>
int32_t ScriptBind_EvaluateStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SQY::Copy(object, result)) return 0;
  SQY::QueryOf(result).stat_id = STAT;
  return Stats_EvaluateQuery<1>(result, result);
}

namespace stat_queries_local {

template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 2> RangeRows(std::index_sequence<I...>) {
  constexpr uint32_t kNext[9] = {0,
                                 STAT_QUERY_GAME_START,
                                 STAT_QUERY_WINDOW_START,
                                 STAT_QUERY_WINDOW_START,
                                 STAT_QUERY_WINDOW_END,
                                 STAT_QUERY_STAT,
                                 STAT_QUERY_STAT,
                                 STAT_QUERY_STAT,
                                 STAT_QUERY_STAT};
  return {Script_CastRow(STAT_QUERY_FILTER),
          Script_ObjectRow(kNext[I + 1], &ScriptBind_SetStatRange<static_cast<int32_t>(I + 1)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> FilterRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(STAT_QUERY_RANGE, &ScriptBind_SetStatFilter<static_cast<int32_t>(K)>)...,
          SCRIPT_FIELD_ROW{}};
}
// LEAD look-back unit rows (units 1..LEAD) and then the nine start dates.
template <size_t LEAD, size_t... R>
constexpr std::array<SCRIPT_FIELD_ROW, LEAD + sizeof...(R) + 1> StartRows(std::index_sequence<R...>) {
  std::array<SCRIPT_FIELD_ROW, LEAD + sizeof...(R) + 1> rows = {};
  constexpr SCRIPT_ACCESSOR kUnits[3] = {&Stats_ScriptContextInGames, &Stats_ScriptContextInDays,
                                         &Stats_ScriptContextInWeeks};
  for (size_t u = 0; u < LEAD; ++u) rows[u] = Script_ObjectRow(STAT_QUERY_LOOKBACK, kUnits[u]);
  const SCRIPT_FIELD_ROW dates[] = {
      Script_ObjectRow(STAT_QUERY_STAT, &ScriptBind_SetStatWindowStart<static_cast<int32_t>(R)>)...};
  for (size_t r = 0; r < sizeof...(R); ++r) rows[LEAD + r] = dates[r];
  return rows;
}
template <size_t... R>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(R) + 1> EndRows(std::index_sequence<R...>) {
  return {Script_ObjectRow(STAT_QUERY_START_DATE, &ScriptBind_SetStatWindowEnd<static_cast<int32_t>(R)>)...,
          SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> LookbackRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(STAT_QUERY_STAT, &ScriptBind_SetStatLookback<static_cast<int32_t>(K + 1)>)...,
          SCRIPT_FIELD_ROW{}};
}

// The row of stat I of the table: evaluating (a number typed 1) or
// selecting (on to MODE_TYPE).
template <size_t I>
constexpr SCRIPT_FIELD_ROW StatRow(uint32_t mode_type) {
  constexpr STAT_QUERY_STAT_ROW s = StatQuery_Stats[I];
  return s.evaluates ? Script_ObjectRow(1, &ScriptBind_EvaluateStat<s.stat_id>)
                     : Script_ObjectRow(mode_type, &ScriptBind_SelectStat<s.stat_id>);
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> StatRows(std::index_sequence<I...>) {
  return {StatRow<I>(STAT_QUERY_MODE)..., SCRIPT_FIELD_ROW{}};
}
// The one-game stat type: the stats with a game field, in that field's order.
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, STAT_QUERY_GAME_STAT_COUNT + 1> GameStatRows(std::index_sequence<I...>) {
  std::array<SCRIPT_FIELD_ROW, STAT_QUERY_GAME_STAT_COUNT + 1> rows = {};
  const SCRIPT_FIELD_ROW all[] = {StatRow<I>(STAT_QUERY_GAME_MODE)...};
  for (size_t i = 0; i < sizeof...(I); ++i)
    if (StatQuery_Stats[i].game_field >= 0) rows[static_cast<size_t>(StatQuery_Stats[i].game_field)] = all[i];
  return rows;
}

const auto kRange = RangeRows(std::make_index_sequence<8>());
const auto kFilter = FilterRows(std::make_index_sequence<STATS_CONTEXT_FILTER_COUNT>());
const auto kGameStart = StartRows<1>(std::make_index_sequence<9>());
const auto kWindowStart = StartRows<3>(std::make_index_sequence<9>());
const auto kWindowEnd = EndRows(std::make_index_sequence<9>());
const auto kStartDate = StartRows<0>(std::make_index_sequence<9>());
const auto kLookback = LookbackRows(std::make_index_sequence<20>());
const auto kGameStat = GameStatRows(std::make_index_sequence<STAT_QUERY_STAT_COUNT>());
const auto kStat = StatRows(std::make_index_sequence<STAT_QUERY_STAT_COUNT>());
const std::array<SCRIPT_FIELD_ROW, 3> kGameMode = {Script_ObjectRow(0, &Stats_EvaluateQuery<1>),
                                                   Script_ObjectRow(0, &Stats_EvaluateQuery<2>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 5> kMode = {
    Script_ObjectRow(0, &Stats_EvaluateQuery<1>), Script_ObjectRow(0, &Stats_EvaluateQuery<2>),
    Script_ObjectRow(0, &Stats_EvaluateQuery<3>), Script_ObjectRow(0, &Stats_EvaluateQuery<4>), SCRIPT_FIELD_ROW{}};

}  // namespace stat_queries_local

const SCRIPT_FIELD_ROW* ScriptBind_FindStatQueryTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case STAT_QUERY_RANGE: return Script_TableRows(SQY::kRange, count);
    case STAT_QUERY_FILTER: return Script_TableRows(SQY::kFilter, count);
    case STAT_QUERY_GAME_START: return Script_TableRows(SQY::kGameStart, count);
    case STAT_QUERY_WINDOW_START: return Script_TableRows(SQY::kWindowStart, count);
    case STAT_QUERY_WINDOW_END: return Script_TableRows(SQY::kWindowEnd, count);
    case STAT_QUERY_START_DATE: return Script_TableRows(SQY::kStartDate, count);
    case STAT_QUERY_LOOKBACK: return Script_TableRows(SQY::kLookback, count);
    case STAT_QUERY_GAME_STAT: return Script_TableRows(SQY::kGameStat, count);
    case STAT_QUERY_STAT: return Script_TableRows(SQY::kStat, count);
    case STAT_QUERY_GAME_MODE: return Script_TableRows(SQY::kGameMode, count);
    case STAT_QUERY_MODE: return Script_TableRows(SQY::kMode, count);
    default: return nullptr;
  }
}
