// The performance score's scale and the court zones of the event
// channels: channel points turned into a score around 75 (a letter-grade
// scale from 60 to 100, lowest 57.5 at the -25 floor), how far a score is
// through its grade band, and the four zones an off-ball channel tests.
// Main thread only.
#pragma once
#include <cstdint>

// The letter-grade band thresholds (the bands end at 100).
constexpr int32_t RULES_GRADE_THRESHOLDS = 12;
extern const float RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS];
// The running score's floor.
constexpr float RULES_CHANNEL_SCORE_FLOOR = -25.0f;

// 75 + sign x the points spent over the rate table: the first 5 at 1, the
// next 10 at 0.75, the rest at 0.5.
float Rules_MapChannelPointsToScore(float points);
// The score of the floor: 57.5.
float Rules_GetMinimumPerformanceScore();
// (score - b) / (a - b) clamped to 0..1 for the first band [b, a) of the
// thresholds whose upper bound exceeds the score, else [97, 100]; b is
// raised to the minimum score when that is higher.
float Rules_GetGradeFraction(float score);

// The four zones, cm, z toward the attacked basket: the baseline strip
// (rectangle at (0, 1365.885), half-extents 670.56 x 121.92), the two
// corners (rectangles at (-+670.56, 1335.405), 137.16 x 152.4) and the
// ellipse at (0, 1099.12) with radii 213.36.
void Rules_ResetChannelZones();
// 1 when (x, direction x z) lies inside a zone, tried in order.
int32_t Rules_IsInChannelZone(int32_t direction, float x, float z);
