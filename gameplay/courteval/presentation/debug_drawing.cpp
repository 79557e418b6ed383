#include "gameplay/courteval/presentation/debug_drawing.h"

#include <cmath>

namespace debug_drawing_local {
constexpr int32_t kSegments = 16;
constexpr float kTurn = 6.28318530718f;
constexpr uint32_t kMarkerColours[6] = {0xff00u, 0xffff00u, 0xff0000u, 0xffffu, 0xffffffu, 0xffff00u};
COURTEVAL_DEBUG_LINE_FN line = nullptr;

// A ring around the centre in the plane of axes u and v (0 x, 1 height, 2 z).
void Ring(const float c[4], float r, int32_t u, int32_t v, uint32_t colour) {
  float prev[3] = {c[0], c[1], c[2]};
  prev[u] += r;
  for (int32_t i = 1; i <= kSegments; ++i) {
    const float t = kTurn * static_cast<float>(i) / kSegments;
    float next[3] = {c[0], c[1], c[2]};
    next[u] += r * std::cos(t);
    next[v] += r * std::sin(t);
    line(prev, next, colour);
    for (int32_t k = 0; k < 3; ++k) prev[k] = next[k];
  }
}
}  // namespace debug_drawing_local

namespace DDL = debug_drawing_local;

void CourtEval_SetDebugLineBuffer(COURTEVAL_DEBUG_LINE_FN line) { DDL::line = line; }

void CourtEval_DrawPointMarker(const float p[4], float size) {
  if (!DDL::line || !p) return;
  // Out and back along each axis, one colour a segment.
  for (int32_t axis = 0; axis < 3; ++axis)
    for (int32_t sign = 0; sign < 2; ++sign) {
      float end[3] = {p[0], p[1], p[2]};
      end[axis] += sign ? -size : size;
      DDL::line(p, end, DDL::kMarkerColours[axis * 2 + sign]);
    }
}

void CourtEval_DrawCircle(const float c[4], float r, uint32_t colour) {
  if (DDL::line && c) DDL::Ring(c, r, 0, 2, colour);
}

void CourtEval_DrawSphere(const float c[4], float r, uint32_t colour) {
  if (!DDL::line || !c) return;
  DDL::Ring(c, r, 0, 2, colour);
  DDL::Ring(c, r, 0, 1, colour);
  DDL::Ring(c, r, 1, 2, colour);
}

void CourtEval_DrawCircleGrid(const float o[4], int32_t rows, int32_t columns, float spacing, float r,
                              uint32_t colour) {
  if (!DDL::line || !o) return;
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) {
      const float c[4] = {o[0] + spacing * static_cast<float>(j), o[1], o[2] + spacing * static_cast<float>(i), 1.0f};
      DDL::Ring(c, r, 0, 2, colour);
    }
}
