// Stat ids and scopes: the number spaces every stat request uses. The
// numbers are stored in rule databases, UI bindings and constant tables, so
// none may be renumbered.
//
// Ids: 0 the empty stat; 1..106 stored counters; 107 reserved (derived, no
// formula); 108..203 derived; 204..212 player season-record stats; 213 and
// 217 invalid; 214..216 made-attempted texts; 218..223 aliases resolved
// first (one level). Scopes 0..38 name the range of play a value covers.
#pragma once
#include <array>
#include <cstdint>

constexpr int32_t STATS_ID_COUNT = 224;
constexpr int32_t STATS_SCOPE_COUNT = 39;
constexpr int32_t STATS_FIRST_DERIVED_ID = 107;
constexpr int32_t STATS_LAST_DERIVED_ID = 203;
constexpr int32_t STATS_FIRST_INVALID_ID = 213;  // every entry point answers 0 from here on
constexpr int32_t STATS_SCRIPT_ALIAS_ID = 218;
constexpr int32_t STATS_FIRST_FEATURED_ALIAS_ID = 219;
constexpr int32_t STATS_FEATURED_COUNT = 5;
constexpr int32_t STATS_LEADER_CATEGORY_COUNT = 40;
constexpr int32_t STATS_SCOPE_CHOICE_COUNT = 9;

enum STATS_ID : int32_t {
  STAT_FREE_THROWS_MADE = 1,
  STAT_FREE_THROWS_ATTEMPTED = 2,
  STAT_FIELD_GOALS_MADE = 3,
  STAT_FIELD_GOALS_ATTEMPTED = 4,
  STAT_THREES_MADE = 7,
  STAT_THREES_ATTEMPTED = 8,
  STAT_OFFENSIVE_REBOUNDS = 13,
  STAT_DEFENSIVE_REBOUNDS = 14,
  STAT_STEALS = 15,
  STAT_BLOCKS = 16,
  STAT_PERSONAL_FOULS = 17,
  STAT_ASSISTS = 18,
  STAT_TURNOVERS = 19,
  STAT_POINTS = 55,
  STAT_GAMES_PLAYED = 70,
  STAT_WINS = 74,
  STAT_LOSSES = 75,
  STAT_POINTS_ALLOWED = 76,
  STAT_REBOUNDS = 108,
  STAT_MINUTES = 174,
};

// How a value is packed for ranking and printed: 0 count, 1 two decimals,
// 2 per-game three decimals, 3 fraction.
enum STATS_VALUE_TYPE : int32_t {
  STATS_VALUE_COUNT = 0,
  STATS_VALUE_TWO_DECIMALS = 1,
  STATS_VALUE_THREE_DECIMALS = 2,
  STATS_VALUE_FRACTION = 3,
};

struct STATS_LEADER_CATEGORY {
  int32_t stat_id;
  int32_t lower_is_better;
};

extern const STATS_LEADER_CATEGORY Stats_LeaderCategories[STATS_LEADER_CATEGORY_COUNT];
extern const int32_t Stats_ScopeChoices[STATS_SCOPE_CHOICE_COUNT];
extern const std::array<uint8_t, STATS_ID_COUNT> StatValueType;

// What the presentation and the featured stat list lend the aliases; the
// shell fills it. An empty entry answers 0.
struct STATS_ALIAS_SERVICES {
  int32_t (*script_stat)();                 // the stat scripts chose for presentation (alias 218)
  int32_t (*featured_stat)(int32_t index);  // entry 0..4 of the commentary stat leaders, 0 while unsorted (219..223)
};
void Stats_SetAliasServices(const STATS_ALIAS_SERVICES* services);
const STATS_ALIAS_SERVICES& Stats_GetAliasServices();

// Ids below 218 are their own; asked first on every stat read.
int32_t Stats_ResolveAliasId(int32_t stat_id);
inline int32_t Stats_ResolveAlias(int32_t stat_id) {
  return stat_id < STATS_SCRIPT_ALIAS_ID ? stat_id : Stats_ResolveAliasId(stat_id);
}
// The class (value type) of the id after alias resolution; ids outside
// 0..223 count.
int32_t Stats_GetValueType(int32_t stat_id);
// The ranking integer of a value: counts truncated, types 1 and 2 clamped
// to 524287 then scaled by 100 or 1000, fractions scaled by 16384; scaled
// values round half away from zero.
int32_t Stats_PackRankValue(int32_t stat_id, float value);
// Every float-to-integer step of the engine: NaN gives 0, a value beyond
// the 32-bit range the nearest bound, any other value truncated toward 0.
int32_t Stats_SaturateToInt(double value);
