#include "script/bind/stat_script_fields.h"

#include <cstddef>
#include <utility>

#include "stats/context/stat_context.h"

#include "stats/ids/stat_ids.h"
#include "stats/value/stat_league.h"

namespace stat_script_fields_local {

// A zeroed context whose subject pair is {kind, object}.
int32_t MakeContext(SCRIPT_VALUE* result, int32_t kind, const void* object) {
  Stats_InitContext(&result->value.context);
  result->value.context.kind = kind;
  result->value.context.object = object;
  return object ? 1 : 0;
}

int32_t InUnits(const SCRIPT_VALUE* source, SCRIPT_VALUE* result, int32_t unit) {
  if (!Script_CopyValueWithType(result, source, 0)) return 0;
  result->value.context.window_unit = unit;
  return 1;
}

}  // namespace stat_script_fields_local
namespace SSF = stat_script_fields_local;

int32_t Stats_ScriptContextOfPlayer(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!source || !result) return 0;
  return SSF::MakeContext(result, 1, Script_GetValueObject(source, 1));
}

int32_t Stats_ScriptContextOfTeam(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!source || !result) return 0;
  return SSF::MakeContext(result, 2, Script_GetValueObject(source));
}

int32_t Stats_ScriptContextOfTeamGame(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!source || !result) return 0;
  const void* game = Script_GetValueObject(source);
  const int32_t ok = SSF::MakeContext(result, 2, Script_GetValueObject(source, 1));
  result->value.context.fixed_game = static_cast<const SCHEDULE_GAME*>(game);
  result->value.context.combine = 1;
  result->value.context.selection = 1;
  return ok;
}

int32_t Stats_ScriptContextInGames(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  return SSF::InUnits(source, result, 1);
}
int32_t Stats_ScriptContextInDays(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  return SSF::InUnits(source, result, 2);
}
int32_t Stats_ScriptContextInWeeks(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  return SSF::InUnits(source, result, 3);
}

int32_t Stats_ScriptSelectPlayer(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!result || !source || !Script_GetValueObject(source)) return 0;
  STAT_SELECTOR& s = result->value.selector;
  s = {static_cast<const PLAYERDATA*>(Script_GetValueObject(source)), nullptr, s.index, 0, 0};
  return 1;
}

int32_t Stats_ScriptSelectTeam(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!result || !source || !Script_GetValueObject(source)) return 0;
  STAT_SELECTOR& s = result->value.selector;
  s = {nullptr, static_cast<const TEAMDATA*>(Script_GetValueObject(source)), s.index, 0, 0};
  return 1;
}

// The index is a number value (the window kind); a zero word 0 is no index.
int32_t Stats_ScriptSelectIndex(const SCRIPT_VALUE* source, SCRIPT_VALUE* result) {
  if (!result || !source || source->value.words[0] == 0) return 0;
  result->value.selector = {nullptr, nullptr, Stats_SaturateToInt(Script_GetValueNumber(source)), 0, 0};
  return 1;
}

const SCRIPT_ACCESSOR Stats_ScriptScopeSetters[STATS_SCRIPT_SCOPE_SETTERS] = {
    Stats_ScriptScopeGame,     Stats_ScriptScope19,       Stats_ScriptScope21,       Stats_ScriptScope24,
    Stats_ScriptScope12,       Stats_ScriptScope13,       Stats_ScriptScope14,       Stats_ScriptScopeQuarter1,
    Stats_ScriptScopeQuarter2, Stats_ScriptScopeQuarter3, Stats_ScriptScopeQuarter4, Stats_ScriptScopeLive5,
    Stats_ScriptScopeLive6,    Stats_ScriptScopeLive7,    Stats_ScriptScopeLive8,    Stats_ScriptScopeLive9,
    Stats_ScriptScopeLive10,   Stats_ScriptScopeLive11,
};

namespace stat_script_fields_local {

constexpr std::array<int16_t, STATS_SCRIPT_LEAGUE_AVERAGES> kAverageOrder = {
    0,   185, 1,   2,   3,   4,   5,   6,   7,   8,   101, 102, 13,  14,  15,  16,  17,  18,  19,  29,
    30,  31,  32,  33,  34,  22,  23,  24,  25,  26,  27,  28,  38,  39,  40,  41,  42,  43,  44,  45,
    46,  47,  48,  49,  50,  51,  52,  53,  35,  36,  37,  54,  110, 109, 111, 112, 173, 172, 55,  171,
    108, 117, 121, 131, 59,  60,  61,  62,  63,  64,  65,  66,  9,   10,  11,  12,  70,  71,  174, 99,
    100, 67,  130, 69,  115, 93,  192, 193, 194, 122, 114, 125, 143, 170, 186, 187, 74,  75,  156, 157,
    188, 164, 162, 163, 158, 159, 160, 161, 148, 183, 184, 195, 189, 190,
};

template <std::size_t... I>
constexpr std::array<SCRIPT_INDEXED_ACCESSOR, STATS_SCRIPT_LEAGUE_AVERAGES> MakeAverages(std::index_sequence<I...>) {
  return {&Stats_ScriptLeagueAverage<kAverageOrder[I]>...};
}

}  // namespace stat_script_fields_local

const std::array<int16_t, STATS_SCRIPT_LEAGUE_AVERAGES> Stats_ScriptLeagueAverageOrder = SSF::kAverageOrder;

template <int32_t N>
int32_t Stats_ScriptLeagueAverage(SCRIPT_VALUE* result, uint32_t) {
  if (!result) return 0;
  return Script_SetFloatValue(result, 0, Stats_GetLeagueAverage(N, 20, 0));
}

const std::array<SCRIPT_INDEXED_ACCESSOR, STATS_SCRIPT_LEAGUE_AVERAGES> Stats_ScriptLeagueAverages =
    SSF::MakeAverages(std::make_index_sequence<STATS_SCRIPT_LEAGUE_AVERAGES>{});
