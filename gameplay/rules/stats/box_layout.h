// Where the rules' recorders keep each counter of a player's box record
// (BoxScoreBlock), in the statistics engine's numbering (its counter k is
// row counter k + 1): row counters 0 and 1 are the points; the pairs are
// the offensive and defensive rebounds; the group counters hold steals,
// blocks, fouls, assists, turnovers and the signed plus-minus. Every write
// goes to the period's row (min(period, 5)) and to row 0, except the made
// free throws per period (period_totals_b), which have no game entry.
#pragma once
#include <cstdint>

enum RULES_BOX_ROW_COUNTER : int32_t {
  BOX_FREE_THROWS_MADE = 2,
  BOX_FREE_THROW_ATTEMPTS,
  BOX_TWO_MADE,
  BOX_TWO_ATTEMPTS,
  BOX_THREE_MADE,
  BOX_THREE_ATTEMPTS,
  BOX_KIND5_MADE,
  BOX_KIND5_ATTEMPTS,
  BOX_LANE_ATTEMPTS,  // context 1: attempts, made, points
  BOX_LANE_MADE,
  BOX_LANE_POINTS,
  BOX_CONTEXT2_POINTS,  // context 2 stands in the order points, made, attempts
  BOX_CONTEXT2_MADE,
  BOX_CONTEXT2_ATTEMPTS,
  BOX_MARKED_POINTS,
  BOX_MID_RANGE_MADE,
  BOX_MID_RANGE_ATTEMPTS,
  BOX_CONTEXT0_ATTEMPTS,  // context 0: attempts, made, points
  // Four counters the recorders do not write, then contexts 3..7:
  // attempts, made, points each.
  BOX_CONTEXT3_ATTEMPTS = BOX_CONTEXT0_ATTEMPTS + 7,
  BOX_AND_ONES = BOX_CONTEXT3_ATTEMPTS + 15,
  BOX_FAST_BREAK_FREE_THROWS,
  BOX_SECOND_CHANCE_FREE_THROWS,
};
static_assert(BOX_SECOND_CHANCE_FREE_THROWS == 43, "the row counters fill the row");

// The context triple (attempts, made, points) of shot-context flag f.
constexpr int32_t Rules_BoxContextAttempts(int32_t flag) {
  return flag == 1 ? BOX_LANE_ATTEMPTS
         : flag == 2 ? BOX_CONTEXT2_ATTEMPTS
         : flag == 0 ? BOX_CONTEXT0_ATTEMPTS
                     : BOX_CONTEXT3_ATTEMPTS + 3 * (flag - 3);
}
constexpr int32_t Rules_BoxContextMade(int32_t flag) {
  return flag == 2 ? BOX_CONTEXT2_MADE : Rules_BoxContextAttempts(flag) + 1;
}
constexpr int32_t Rules_BoxContextPoints(int32_t flag) {
  return flag == 2 ? BOX_CONTEXT2_POINTS : Rules_BoxContextAttempts(flag) + 2;
}

enum RULES_BOX_PAIR : int32_t { BOX_PAIR_OFFENSIVE_REBOUNDS = 0, BOX_PAIR_DEFENSIVE_REBOUNDS = 1 };

enum RULES_BOX_GROUP : int32_t {
  BOX_GROUP_STEALS = 0,
  BOX_GROUP_BLOCKS = 1,
  BOX_GROUP_FOULS = 2,
  BOX_GROUP_ASSISTS = 4,
  BOX_GROUP_TURNOVERS = 5,
  BOX_GROUP_PASS_STEALS = 7,
  BOX_GROUP_CREDITS = 8,
  BOX_GROUP_PLUS_MINUS = 12,  // signed
};
