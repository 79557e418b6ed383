/*
 * Turns signed channel points into a score around 75, places a score within its grade band, and
 * tests court positions against a small zone table. The grade fraction takes its lower bound from
 * the score mapping, so a change to the rates can move both. The zone table starts zeroed, and the
 * zone test answers 0 until Rules_ResetChannelZones has filled it.
 */
#include "gameplay/rules/player_channels.h"

#include <cmath>

const float RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS] = {60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97};

namespace player_channels_local {
struct ZONE {
  int32_t kind;  // 0 rectangle, 1 ellipse
  float cx, cz, hx, hz;
};
constexpr int32_t kZones = 4;
ZONE zones[kZones] = {};
constexpr float kTop = 100.0f;
}  // namespace player_channels_local

namespace PCHL = player_channels_local;

float Rules_MapChannelPointsToScore(float points) {
  float left = std::fabs(points);
  const struct {
    float span, rate;
  } rates[] = {{5.0f, 1.0f}, {10.0f, 0.75f}};
  // Each step takes what is left up to its span: 12 points spend 5 x 1 + 7 x 0.75 = 10.25, giving
  // 85.25, or 64.75 for -12.
  float spent = 0.0f;
  for (const auto& r : rates) {
    const float take = left < r.span ? left : r.span;
    spent += take * r.rate;
    left -= take;
  }
  spent += left * 0.5f;
  return 75.0f + (points < 0.0f ? -spent : spent);
}

float Rules_GetMinimumPerformanceScore() { return Rules_MapChannelPointsToScore(RULES_CHANNEL_SCORE_FLOOR); }

float Rules_GetGradeFraction(float score) {
  float b = RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS - 1], a = PCHL::kTop;
  for (int32_t i = 0; i + 1 < RULES_GRADE_THRESHOLDS; ++i)
    if (RULES_GRADE_THRESHOLD[i + 1] > score) {
      b = RULES_GRADE_THRESHOLD[i];
      a = RULES_GRADE_THRESHOLD[i + 1];
      break;
    }
  const float least = Rules_GetMinimumPerformanceScore();
  if (least > b) b = least;
  const float f = (score - b) / (a - b);
  // A score of 85.25 lies in the band 83..87 and gives 0.5625; one below 60 uses the first band
  // and clamps to 0.
  return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

void Rules_ResetChannelZones() {
  PCHL::zones[0] = {0, 0.0f, 1365.885f, 670.56f, 121.92f};
  PCHL::zones[1] = {0, -670.56f, 1335.405f, 137.16f, 152.4f};
  PCHL::zones[2] = {0, 670.56f, 1335.405f, 137.16f, 152.4f};
  PCHL::zones[3] = {1, 0.0f, 1099.12f, 213.36f, 213.36f};
}

int32_t Rules_IsInChannelZone(int32_t direction, float x, float z) {
  const float dz = static_cast<float>(direction) * z;
  for (const PCHL::ZONE& zone : PCHL::zones) {
    // Skips unfilled zones, which also keeps the ellipse test from dividing by zero.
    if (!(zone.hx > 0.0f) || !(zone.hz > 0.0f)) continue;
    const float u = x - zone.cx, v = dz - zone.cz;
    if (zone.kind == 0 ? std::fabs(u) < zone.hx && std::fabs(v) < zone.hz
                       : u * u / (zone.hx * zone.hx) + v * v / (zone.hz * zone.hz) < 1.0f)
      return 1;
  }
  return 0;
}
