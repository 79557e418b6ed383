// The team AI's rating tuning curves: rows of two three-knot curves (and a
// third the rating percentages do not read) that turn a rating into a
// factor; the percentage is the mean of the row's two curves at the
// rating. Only row 3 carries values; rows 0..2 are tuning left empty and
// read 0. Constant, so safe from any thread.
#pragma once
#include <cstdint>

#include "gameplay/teamai/team_ai_geometry.h"

struct TEAMAI_RATING_CURVE_ROW {
  TEAMAI_CURVE3 first;
  TEAMAI_CURVE3 second;
  TEAMAI_CURVE3 third;
};
static_assert(sizeof(TEAMAI_RATING_CURVE_ROW) == 72, "72-byte tuning row");

constexpr int32_t TEAMAI_RATING_CURVE_ROWS = 4;
extern const TEAMAI_RATING_CURVE_ROW TeamAI_RatingCurveTable[TEAMAI_RATING_CURVE_ROWS];

// round(100 x (first(r) + second(r)) / 2), halves away from zero; 0 for a
// row outside the table.
int32_t TeamAI_GetRatingCurvePercent(int32_t row, float rating);
