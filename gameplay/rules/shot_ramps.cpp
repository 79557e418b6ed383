#include "gameplay/rules/shot_ramps.h"

#include <algorithm>

#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/match_clock.h"

namespace shot_ramps_local {
// Past this gate the kind is 2 or 3, so the choices below can treat anything but 2 as a three.
int32_t Ramped(int32_t kind) {
  return (kind == 2 || kind == 3) && GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE ? 1 : 0;
}
}  // namespace shot_ramps_local

float Rules_RampShotValueUp(int32_t kind, float value) {
  if (!shot_ramps_local::Ramped(kind)) return 0.0f;
  const float lo = kind == 2 ? 0.45f : 0.35f, hi = kind == 2 ? 0.6f : 0.4f;
  if (value < lo) return 0.0f;
  if (value >= hi) return 1.0f;
  // A two of value 0.525 gives 0.075 / 0.15, or 0.5.
  return (value - lo) / (hi - lo);
}

float Rules_RampShotValueDown(int32_t kind, float value, float distance) {
  if (!shot_ramps_local::Ramped(kind)) return 0.0f;
  const float bound = kind == 2 ? 0.3f : 0.1333f;
  const float limit = kind == 2 ? 5.0f : 6.0f;
  float left = Rules_GetGameClock();
  if (Rules_IsShotClockActive()) left = std::min(left, Rules_GetShotClock());
  // With 10 s on the game clock and 4 s on an active shot clock, left is 4 and a two gives 0.
  if (value > bound || left < limit || distance <= 198.12f) return 0.0f;
  return value <= 0.0f ? 1.0f : 1.0f - value / bound;
}
