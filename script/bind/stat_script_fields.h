// The statistics' own script fields: builders of stat contexts (a player's,
// a team's, a team's game) and their window units, builders of the stat
// selector with its scope setters, and one league-average getter per team
// stat. Each is an accessor of a script type's field rows; every one
// answers 1 on success and 0 on failure. Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "script/runtime/script_registry.h"

// Stat contexts: a zeroed context of kind 1 with the source's player (word
// 1), of kind 2 with the source's team (word 0), or of kind 2 with the
// source's team (word 1) for the source's game (word 0), summed over that
// one game. They fail when the subject is null, the result written all the
// same.
int32_t Stats_ScriptContextOfPlayer(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptContextOfTeam(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptContextOfTeamGame(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
// The source context copied, its window counted in games, days or weeks.
int32_t Stats_ScriptContextInGames(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptContextInDays(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptContextInWeeks(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);

// The evaluation of a query (the rows of the aggregate-mode types): the
// source copied (type 0) with aggregate mode MODE (1..4), evaluated by the
// statistics engine over the copy; on success the value as a number, else
// 0 with the copied query left in the result.
template <int32_t MODE>
int32_t Stats_EvaluateQuery(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!Script_CopyValueWithType(result, source, 0)) return 0;
  result->value.context.combine = MODE;
  float value = 0.0f;
  if (!Stats_GetContextValue(&result->value.context, &value)) return 0;
  return Script_SetFloatValue(result, 0, value);
}

// Selectors: the source's object (or number, for the index) into one word,
// the other subject, the scope and the extra cleared (the index kept by the
// subject builders). They fail, writing nothing, for a null result or a
// null source word.
int32_t Stats_ScriptSelectPlayer(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptSelectTeam(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);
int32_t Stats_ScriptSelectIndex(const SCRIPT_VALUE* source, SCRIPT_VALUE* result);

// A scope setter writes a constant scope and extra into the selector.
template <int32_t SCOPE, int32_t EXTRA>
int32_t Stats_ScriptSetScope(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!source || !result) return 0;
  result->value.selector.scope = SCOPE;
  result->value.selector.extra = EXTRA;
  return 1;
}
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeGame = &Stats_ScriptSetScope<0, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeQuarter1 = &Stats_ScriptSetScope<1, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeQuarter2 = &Stats_ScriptSetScope<2, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeQuarter3 = &Stats_ScriptSetScope<3, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeQuarter4 = &Stats_ScriptSetScope<4, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive5 = &Stats_ScriptSetScope<5, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive6 = &Stats_ScriptSetScope<6, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive7 = &Stats_ScriptSetScope<7, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive8 = &Stats_ScriptSetScope<8, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive9 = &Stats_ScriptSetScope<9, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive10 = &Stats_ScriptSetScope<10, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScopeLive11 = &Stats_ScriptSetScope<11, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope12 = &Stats_ScriptSetScope<12, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope13 = &Stats_ScriptSetScope<13, 3>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope14 = &Stats_ScriptSetScope<14, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope19 = &Stats_ScriptSetScope<19, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope21 = &Stats_ScriptSetScope<21, 0>;
inline constexpr SCRIPT_ACCESSOR Stats_ScriptScope24 = &Stats_ScriptSetScope<24, 0>;
// In the script types' order: 0, 19, 21, 24, 12, 13, 14, then 1 to 11.
constexpr int32_t STATS_SCRIPT_SCOPE_SETTERS = 18;
extern const SCRIPT_ACCESSOR Stats_ScriptScopeSetters[STATS_SCRIPT_SCOPE_SETTERS];

// League averages: each stores, as a number, the league average of its team
// stat in scope 20 (the current season), extra 0; it fails only for a null
// result. In the script types' order; rows of call kind 4 (no object).
template <int32_t N>
int32_t Stats_ScriptLeagueAverage(SCRIPT_VALUE* result, uint32_t field);
constexpr int32_t STATS_SCRIPT_LEAGUE_AVERAGES = 114;
extern const std::array<int16_t, STATS_SCRIPT_LEAGUE_AVERAGES> Stats_ScriptLeagueAverageOrder;
extern const std::array<SCRIPT_INDEXED_ACCESSOR, STATS_SCRIPT_LEAGUE_AVERAGES> Stats_ScriptLeagueAverages;
