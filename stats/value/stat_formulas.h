// The formula dispatch of the derived stats 108..203: one row per id, a
// player and a team formula, either of which may be empty. A formula reads
// its inputs through the value entry points in the same scope, so they come
// from whatever the scope reads (the live game, one packed record, a range).
#pragma once
#include <array>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

using STAT_PLAYER_FORMULA = float (*)(const PLAYERDATA* player, int32_t scope, int32_t extra);
using STAT_TEAM_FORMULA = float (*)(const TEAMDATA* team, int32_t scope, int32_t extra);

struct STAT_FORMULA_PAIR {
  STAT_PLAYER_FORMULA player;
  STAT_TEAM_FORMULA team;
};
constexpr int32_t STATS_FIRST_FORMULA_ID = 108;
constexpr int32_t STATS_FORMULA_COUNT = 96;  // ids 108..203
extern const std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> Stats_FormulaTable;

// The formulas' quotient: 0 for a divisor of exactly zero (either sign),
// any other divisor divides (a negative, tiny or NaN one too).
float Stats_GuardedQuotient(float a, float b);

// 0 for a null record outside scopes 15..17 (teams: 16, 17), an id outside
// 108..203, or an empty formula.
float Stats_EvaluatePlayerFormula(int32_t stat_id, int32_t scope, const PLAYERDATA* player, int32_t extra);
float Stats_EvaluateTeamFormula(int32_t stat_id, int32_t scope, const TEAMDATA* team, int32_t extra);

// The text-only stats 214..216 have writers, not formulas (stats/text/stat_text.h).
