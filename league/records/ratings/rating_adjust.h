// Adjusted ratings: the rating a player brings into a computation that
// reflects his condition. Outside a match the franchise's player and team
// modifiers are added; an injured player then loses the share
// severity x weight of the value, the weight read from the injury kind's
// table at the rating's in-match slot row; the result is truncated and
// clamped to 25..99. Single precision throughout.
#pragma once
#include <cstdint>

#include "league/records/ratings/rating_scheme.h"

struct PLAYERDATA;
struct TEAMDATA;

struct RATING_INJURY_ROW {
  float severity;
  int32_t kind;  // 1..3
};
struct RATING_INJURY_WEIGHT {
  float match_weight;   // read by the in-match injury code
  float rating_weight;  // read by the adjustment
};
constexpr int32_t RATING_INJURY_WEIGHT_ROWS = 68;

extern const RATING_INJURY_ROW RATING_INJURY_TABLE[80];
// One table per injury kind 1..3 (index kind - 1).
extern const RATING_INJURY_WEIGHT RATING_INJURY_WEIGHTS[3][RATING_INJURY_WEIGHT_ROWS];
// The weight row that each rating index 0..56 reads.
extern const uint8_t RATING_INJURY_ROW_OF_INDEX[57];

// Rating index 0..56; team and opponent may be null.
int32_t RosterRecord_AdjustRating(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                  const TEAMDATA* opponent, int32_t value);
// 0..56 adjusted without opponent, 57..148 unchanged, 149, 150 and an
// invalid index give 0.
int32_t RosterRecord_AdjustRatingByIndex(const PLAYERDATA* player, int32_t index, const TEAMDATA* team, int32_t value);
// The injury factor 0..1 of a rating index (1 for no injury).
float RosterRecord_GetInjuryFactor(const PLAYERDATA* player, int32_t index);

#define KZ_ADJUST_RATING(NN)                                                                                \
  inline int32_t RosterRecord_AdjustRating##NN(const PLAYERDATA* p, const TEAMDATA* team, const TEAMDATA* opp, \
                                               int32_t value) {                                             \
    return RosterRecord_AdjustRating(p, 1##NN - 100, team, opp, value);                                     \
  }
KZ_RATING_INDEX_LIST(KZ_ADJUST_RATING)
KZ_LEVEL_INDEX_LIST(KZ_ADJUST_RATING)
#define KZ_ADJUSTED_RATING(NN)                                                                                   \
  inline int32_t RosterRecord_GetAdjustedRating##NN(const PLAYERDATA* p, const TEAMDATA* team, const TEAMDATA* opp) { \
    return RosterRecord_AdjustRating(p, 1##NN - 100, team, opp, RosterRecord_ComputeRating(p, 1##NN - 100));       \
  }
KZ_ADJUSTED_RATING(01)
KZ_ADJUSTED_RATING(02)
KZ_ADJUSTED_RATING(03)
KZ_ADJUSTED_RATING(04)
KZ_ADJUSTED_RATING(06)
KZ_ADJUSTED_RATING(07)
