// The team AI's three-knot curve: two line pieces through
// (x0, y0)-(x1, y1) and (x1, y1)-(x2, y2), each clamped to the range of its
// two y values, so the curve holds its end values outside the knots.
#pragma once

struct TEAMAI_CURVE3 {
  float x[3];
  float y[3];
};

float TeamAI_EvalCurve3(const TEAMAI_CURVE3& curve, float x);
