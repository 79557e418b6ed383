/*
 * Scores a shot value between 0 and 1 from fixed ramps and from the time left and the distance,
 * giving 0 outside live play.
 */
#include "gameplay/rules/stats/shot_ramps.h"

#include <algorithm>
#include <cfloat>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"

namespace shot_ramps_local {
struct RAMP {
  float start, full;
};
// In rows with equal start and full, a value is either below the start or already full, so the
// zero width is never divided by.
constexpr RAMP kRamps[RULES_SITUATION_RAMPS] = {{FLT_MAX, FLT_MAX}, {FLT_MAX, FLT_MAX}, {0.45f, 0.6f},
                                                 {0.35f, 0.4f},     {-FLT_MAX, -FLT_MAX}, {-FLT_MAX, -FLT_MAX},
                                                 {0.0f, 0.3f},      {0.0f, 0.1333f}};
int32_t Ramped(int32_t kind) {
  return (kind == 2 || kind == 3) && GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 1 : 0;
}
}  // namespace shot_ramps_local

float Rules_GetSituationRamp(int32_t index, float value) {
  if (index < 0 || index >= RULES_SITUATION_RAMPS) return 0.0f;
  const shot_ramps_local::RAMP& r = shot_ramps_local::kRamps[index];
  if (value < r.start || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0.0f;
  if (value >= r.full) return 1.0f;
  // For index 2, a value of 0.5 gives 0.05 / 0.15, about 0.33.
  return std::clamp((value - r.start) / (r.full - r.start), 0.0f, 1.0f);
}

float Rules_GetShotSelectionStrength(int32_t kind, float value, float distance) {
  if (!shot_ramps_local::Ramped(kind)) return 0.0f;
  const float bound = kind == 2 ? 0.3f : 0.1333f;
  const float limit = kind == 2 ? 5.0f : 6.0f;
  float left = Rules_GetGameClock();
  if (Rules_IsShotClockActive()) left = std::min(left, Rules_GetShotClock());
  if (value > bound || left < limit || distance <= 198.12f) return 0.0f;
  // For kind 2, a value of 0.1 gives 1 - 0.1 / 0.3, about 0.67.
  return value <= 0.0f ? 1.0f : 1.0f - value / bound;
}
