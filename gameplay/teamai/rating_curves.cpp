#include "gameplay/teamai/rating_curves.h"

const TEAMAI_RATING_CURVE_ROW TeamAI_RatingCurveTable[TEAMAI_RATING_CURVE_ROWS] = {
    {},
    {},
    {},
    {{60.0f, 80.0f, 99.0f, 1.0f, 1.0f, 1.0f}, {60.0f, 80.0f, 99.0f, 0.55f, 0.6f, 0.65f}, {}},
};

int32_t TeamAI_GetRatingCurvePercent(int32_t row, float rating) {
  if (row < 0 || row >= TEAMAI_RATING_CURVE_ROWS) return 0;
  const TEAMAI_RATING_CURVE_ROW& r = TeamAI_RatingCurveTable[row];
  // A row left empty has no knots to interpolate between.
  if (!(r.first.x0 < r.first.x2) || !(r.second.x0 < r.second.x2)) return 0;
  float p = (TeamAI_EvalCurve3(&r.first, rating) + TeamAI_EvalCurve3(&r.second, rating)) * 0.5f * 100.0f;
  p = p >= 0.0f ? p + 0.5f : p - 0.5f;
  return static_cast<int32_t>(p);
}
