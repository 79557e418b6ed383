#include "gameplay/teamai/team_curves.h"

#include <algorithm>

namespace team_curves_local {
float Piece(float x0, float y0, float x1, float y1, float x) {
  const float y = x1 == x0 ? y1 : y0 + (x - x0) * (y1 - y0) / (x1 - x0);
  return std::clamp(y, std::min(y0, y1), std::max(y0, y1));
}
}  // namespace team_curves_local

float TeamAI_EvalCurve3(const TEAMAI_CURVE3& c, float x) {
  if (x < c.x[1]) return team_curves_local::Piece(c.x[0], c.y[0], c.x[1], c.y[1], x);
  return team_curves_local::Piece(c.x[1], c.y[1], c.x[2], c.y[2], x);
}
