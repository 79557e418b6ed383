// Stat queries as the rules build them: a chain of member-field reads, each
// link copying the query it is given (a StatContext carried in the value,
// record word k in value word k), recording one choice and handing the copy
// on under the type of the next choice: filters, the range mode, a game or
// window start (a look-back or a reference date), an end date, the stat,
// and last the aggregate mode, which evaluates. Nothing is allocated, so
// two chains sharing a prefix never meet. V2 numbers every type 9 higher
// (the registries' index map). Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t STAT_QUERY_RANGE = 569;
constexpr uint32_t STAT_QUERY_FILTER = 570;
constexpr uint32_t STAT_QUERY_GAME_START = 571;
constexpr uint32_t STAT_QUERY_WINDOW_START = 572;
constexpr uint32_t STAT_QUERY_WINDOW_END = 573;
constexpr uint32_t STAT_QUERY_START_DATE = 574;
constexpr uint32_t STAT_QUERY_LOOKBACK = 575;
constexpr uint32_t STAT_QUERY_GAME_STAT = 576;
constexpr uint32_t STAT_QUERY_STAT = 577;
constexpr uint32_t STAT_QUERY_GAME_MODE = 578;
constexpr uint32_t STAT_QUERY_MODE = 579;

// The stats a query offers, in the stat type's field order, with the field
// of the one-game stat type (-1: not offered there) and whether the field
// evaluates at once (aggregate mode 1) or selects, leading to a mode type.
struct STAT_QUERY_STAT_ROW {
  int16_t stat_id;
  int8_t game_field;
  bool evaluates;
};
constexpr int32_t STAT_QUERY_STAT_COUNT = 27;
constexpr int32_t STAT_QUERY_GAME_STAT_COUNT = 23;
inline constexpr std::array<STAT_QUERY_STAT_ROW, STAT_QUERY_STAT_COUNT> StatQuery_Stats = {{
    {70, -1, true},  {74, 0, true},   {75, 1, true},   {148, -1, true}, {71, 2, false},  {174, 3, false},
    {97, 4, false},  {3, 5, false},   {4, 6, false},   {7, 7, false},   {8, 8, false},   {18, 9, false},
    {1, 10, false},  {2, 11, false},  {15, 12, false}, {16, 13, false}, {14, 14, false}, {13, 15, false},
    {17, 16, false}, {19, 17, false}, {55, 18, false}, {69, 19, false}, {108, 20, false}, {76, 21, true},
    {114, -1, true}, {116, -1, true}, {143, 22, true},
}};

// The links. Each copies the whole object value into the result and
// writes one record word: the range mode (1..8), filter flag K+1, the
// window start or end at reference date R (0..8) of the query's team, the
// look-back count. The reference-date links answer whether the date is
// non-zero, the copy holding the zero date either way; the others 1 (0
// for a null value).
template <int32_t MODE>
int32_t ScriptBind_SetStatRange(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t K>
int32_t ScriptBind_SetStatFilter(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t R>
int32_t ScriptBind_SetStatWindowStart(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t R>
int32_t ScriptBind_SetStatWindowEnd(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t COUNT>
int32_t ScriptBind_SetStatLookback(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// The stat: a selecting field stores the id; an evaluating field stores it
// and evaluates with aggregate mode 1, the number typed by its row.
template <int32_t STAT>
int32_t ScriptBind_SelectStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
template <int32_t STAT>
int32_t ScriptBind_EvaluateStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The reference date R of the query's team (0 when there is none, or no
// team): the team as the presentation names it for the query's subject.
uint32_t ScriptBind_GetQueryReferenceDate(const SCRIPT_VALUE* query, int32_t r);

// The rows of 569-579 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindStatQueryTypeRows(uint32_t v1_type, int32_t* count);
