#include "stats/value/stat_formulas.h"

#include <array>

#include "stats/value/stat_value.h"

namespace stat_formulas_local {

// Minutes: the regular and the overtime playing time.
float PlayerMinutes(const PLAYERDATA* p, int32_t scope, int32_t extra) {
  return Stats_GetPlayerValue(p, 72, scope, extra) + Stats_GetPlayerValue(p, 73, scope, extra);
}
float TeamMinutes(const TEAMDATA* t, int32_t scope, int32_t extra) {
  return Stats_GetTeamValue(t, 72, scope, extra) + Stats_GetTeamValue(t, 73, scope, extra);
}

// Rebounds, and rebounds per game (0 without games).
float PlayerRebounds(const PLAYERDATA* p, int32_t scope, int32_t extra) {
  return Stats_GetPlayerValue(p, 13, scope, extra) + Stats_GetPlayerValue(p, 14, scope, extra);
}
float TeamRebounds(const TEAMDATA* t, int32_t scope, int32_t extra) {
  return Stats_GetTeamValue(t, 13, scope, extra) + Stats_GetTeamValue(t, 14, scope, extra);
}
float Quotient(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
float PlayerReboundsPerGame(const PLAYERDATA* p, int32_t scope, int32_t extra) {
  return Quotient(Stats_GetPlayerValue(p, 108, scope, extra), Stats_GetPlayerValue(p, 70, scope, extra));
}
float TeamReboundsPerGame(const TEAMDATA* t, int32_t scope, int32_t extra) {
  return Quotient(Stats_GetTeamValue(t, 108, scope, extra), Stats_GetTeamValue(t, 70, scope, extra));
}

constexpr int32_t Row(int32_t id) { return id - STATS_FIRST_FORMULA_ID; }

constexpr std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> BuildFormulas() {
  std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> t{};
  t[Row(108)] = {PlayerRebounds, TeamRebounds};
  t[Row(121)] = t[Row(126)] = {PlayerReboundsPerGame, TeamReboundsPerGame};
  t[Row(174)] = {PlayerMinutes, TeamMinutes};
  return t;
}

}  // namespace stat_formulas_local

namespace SFL = stat_formulas_local;

const std::array<STAT_FORMULA_PAIR, STATS_FORMULA_COUNT> Stats_FormulaTable = SFL::BuildFormulas();

float Stats_EvaluatePlayerFormula(int32_t stat_id, int32_t scope, const PLAYERDATA* player, int32_t extra) {
  if (!player && (scope < 15 || scope > 17)) return 0.0f;
  if (stat_id < STATS_FIRST_FORMULA_ID || stat_id >= STATS_FIRST_FORMULA_ID + STATS_FORMULA_COUNT) return 0.0f;
  const STAT_PLAYER_FORMULA f = Stats_FormulaTable[SFL::Row(stat_id)].player;
  return f ? f(player, scope, extra) : 0.0f;
}

float Stats_EvaluateTeamFormula(int32_t stat_id, int32_t scope, const TEAMDATA* team, int32_t extra) {
  if (!team && scope != 16 && scope != 17) return 0.0f;
  if (stat_id < STATS_FIRST_FORMULA_ID || stat_id >= STATS_FIRST_FORMULA_ID + STATS_FORMULA_COUNT) return 0.0f;
  const STAT_TEAM_FORMULA f = Stats_FormulaTable[SFL::Row(stat_id)].team;
  return f ? f(team, scope, extra) : 0.0f;
}
