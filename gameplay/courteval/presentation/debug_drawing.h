// Development-view drawing of court points: a point marker of six coloured
// segments, a floor circle, a sphere of three circles and a grid of
// circles, written as line primitives into the debug command buffer that
// the renderer hands in. It changes no gameplay state; without a buffer
// nothing is drawn. Main thread only.
#pragma once
#include <cstdint>

// One line primitive: two points (x, height, z) and a colour word.
using COURTEVAL_DEBUG_LINE_FN = void (*)(const float a[3], const float b[3], uint32_t colour);
// Null: nothing is drawn.
void CourtEval_SetDebugLineBuffer(COURTEVAL_DEBUG_LINE_FN line);

void CourtEval_DrawPointMarker(const float point[4], float size);
// In the floor plane at the centre's height, in 16 segments.
void CourtEval_DrawCircle(const float centre[4], float radius, uint32_t colour);
void CourtEval_DrawSphere(const float centre[4], float radius, uint32_t colour);
// rows x columns circles `spacing` apart from the origin along +x and +z.
void CourtEval_DrawCircleGrid(const float origin[4], int32_t rows, int32_t columns, float spacing, float radius,
                              uint32_t colour);
